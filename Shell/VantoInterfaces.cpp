/*
 * Helpers that append screen and role-grant records, and the fixed role list, built once on first
 * use as function-local statics.
 */
#include "Shell/VantoInterfaces.h"

void AddScreenInfo(TScreenInfoArray &screens, const QString &screenName, const QString &screenDesc, const QString &screenCat,
                   const QString &screenHint, bool visible, bool menuItem)
{
  screens.append({screenName, screenDesc, screenCat, screenHint, visible, menuItem});
}

void AddRoleScreenInfo(TRoleScreenInfoArray &roleScreens, const QString &roleName, const QString &screenName)
{
  roleScreens.append({roleName, screenName});
}

const QString &SecurityAdminRole()
{
  // A function-local static, so callers may keep the returned reference for the life of the
  // process.
  static const QString role = QStringLiteral("securityadmin");
  return role;
}

const QStringList &KnownRoles()
{
  // SecurityAdminRole stays first; RegisterModule rejects a grant to any role that is not in this
  // list, compared case-sensitively.
  static const QStringList roles{SecurityAdminRole(),      QStringLiteral("db_backupoperator"),
                                 QStringLiteral("report-writer"),      QStringLiteral("research"),
                                 QStringLiteral("contact-data-entry"), QStringLiteral("accountant"),
                                 QStringLiteral("supervisor")};
  return roles;
}
