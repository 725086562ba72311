#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One screen a module offers. ScreenName is the module's name, a point and a name
// ("Contact.Search"); a screen that is not Visible still exists as a right.
struct TScreenInfoRec {
  QString ScreenName;
  QString ScreenDesc;
  QString ScreenCat;
  QString ScreenHint;
  bool Visible = true;
  bool MenuItem = false;  // a File-menu command instead of a tree node
};
using TScreenInfoArray = QList<TScreenInfoRec>;

// Members of the database role RoleName may open ScreenName.
struct TRoleScreenInfoRec {
  QString RoleName;
  QString ScreenName;
};
using TRoleScreenInfoArray = QList<TRoleScreenInfoRec>;

void AddScreenInfo(TScreenInfoArray &screens, const QString &screenName, const QString &screenDesc, const QString &screenCat,
                   const QString &screenHint, bool visible, bool menuItem);
void AddRoleScreenInfo(TRoleScreenInfoArray &roleScreens, const QString &roleName, const QString &screenName);

// The role names the program knows, in their fixed order.
const QStringList &KnownRoles();
// The first of them: a server role (a property of the login), the others are database roles.
const QString &SecurityAdminRole();
