#pragma once

#include "Shell/RegistryTables.h"

#include <QSet>
#include <QStringList>

class TVantoUserManagement;

// Where a screen right of a user comes from: granted or denied to the user explicitly, or
// based on the user's roles.
enum TScreenPermission { spInclude = 0, spExclude = 1, spBasedOnRole = 2 };

// The texts of the permissions as the permission dialog lists them: "Based on Role",
// "Include", "Exclude".
QStringList ScreenPermissionTexts();
QString ScreenPermissionText(int permission);
int ScreenPermissionOfText(const QString &text);

// What the permission dialog edits for one user: the roles ticked for the user and every
// screen with whether the user may open it and why. Nothing reaches the database until Save.
class TVantoUserPermissions
{
public:
  TVantoUserPermissions(TVantoUserManagement &users, QString userName);

  const QString &UserName() const { return fUserName; }
  // Reads the user's rights and roles as stored; the changed flag is cleared.
  void Load();
  bool Changed() const { return fChanged; }

  // The known roles by name.
  QStringList Roles() const;
  bool IsRoleTicked(const QString &role) const { return fTicked.contains(role); }
  // Nobody takes "securityadmin" away from themself here.
  bool IsRoleEnabled(const QString &role) const;
  // A screen based on roles is allowed exactly when a ticked role grants it.
  void SetRoleTicked(const QString &role, bool ticked);

  // Only the screens the filter role grants are listed; an empty role lists them all.
  const QString &FilterRole() const { return fFilterRole; }
  void SetFilterRole(const QString &role) { fFilterRole = role; }

  struct TRow {
    QString ScreenName;
    QString ScreenDesc;
    bool Allow = false;
    int Permission = spBasedOnRole;
    QStringList OtherRoles; // the roles granting the screen, without the filter role
  };
  // The listed screens in ScreenName order.
  QList<TRow> Rows() const;
  const TScreenInfoTable &ScreenTable() const { return fScreens; }

  // Sets the permission of ScreenName. The current user cannot include or exclude
  // "Security.ManageUsers" for themself.
  void SetPermission(const QString &screenName, int permission);

  // Stores the ticked roles and the overrides; the current user's screens follow.
  void Save();

private:
  bool AnyTickedRoleGrants(const QString &screenName) const;

  TVantoUserManagement &fUsers;
  QString fUserName;
  TScreenInfoTable fScreens;
  QSet<QString> fTicked;
  QString fFilterRole;
  bool fChanged = false;
};
