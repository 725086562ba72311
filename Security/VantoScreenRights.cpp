/*
 * Computes which screens a user may open. ReadUserRights gathers rights from the server and the
 * session database. ApplyScreenRights writes them into the screen table in passes, each
 * overwriting the last, so denial beats grant, grant beats role, and role beats the default.
 * ClearScreenRights resets every row to not allowed.
 */
#include "Security/VantoScreenRights.h"

#include "Data/VantoDatabaseRoles.h"
#include "Data/VantoServerAdmin.h"
#include "KivVCL/KivError.h"
#include "Security/VantoUserRecords.h"
#include "Shell/RegistryTables.h"
#include "Shell/VantoInterfaces.h"

#include <algorithm>

namespace {

// The values stored in ScreenPermission.
enum TScreenPermission { Granted = 0, Denied = 1, Inherited = 2 };


void SetScreen(TScreenInfoTable &screens, const QString &screenName, bool allow, int permission)
{
  // Screen names missing from the table are ignored.
  if (TScreenInfoRow *row = screens.Find({screenName})) {
    row->Allow = allow;
    row->ScreenPermission = permission;
  }
}

} // namespace

void ClearScreenRights(TScreenInfoTable &screens)
{
  for (TScreenInfoRow &row : screens.Rows()) {
    row.Allow = false;
    row.ScreenPermission = Inherited;
  }
}

void ApplyScreenRights(TScreenInfoTable &screens, const TRoleScreenInfoTable &roleScreens, const TUserRights &rights)
{
  for (TScreenInfoRow &row : screens.Rows()) {
    // Every row starts at the default: allowed only for a privileged user, with permission
    // Inherited.
    row.Allow = rights.Privileged;
    row.ScreenPermission = Inherited;
  }
  // A privileged user keeps every screen allowed, and no role, grant or denial is applied.
  if (rights.Privileged)
    return;
  // Role grants allow a screen but keep its permission Inherited; only explicit entries change it.
  for (const QString &role : rights.Roles)
    for (const TRoleScreenInfoRow &grant : roleScreens.Rows())
      if (grant.RoleName == role)
        SetScreen(screens, grant.ScreenName, true, Inherited);
  for (const QString &screen : rights.Granted)
    SetScreen(screens, screen, true, Granted);
  // Denials run last, so a screen both granted and denied ends up denied.
  for (const QString &screen : rights.Denied)
    SetScreen(screens, screen, false, Denied);
}

QStringList ReadUserRoles(TVantoServerAdmin &server, TVantoConnection &database, const QString &login)
{
  Check(server.IsSysAdmin(), QStringLiteral("Internal Error: server not logged in as sysadmin."));
  QStringList roles;
  TVantoDatabaseRoles databaseRoles(database);
  if (databaseRoles.IsDatabaseUser(login)) {
    QStringList own = databaseRoles.RolesOf(login);
    // Reversed so the database's last role comes first.
    std::reverse(own.begin(), own.end());
    for (const QString &role : own)
      if (KnownRoles().contains(role) && role != SecurityAdminRole())
        roles << role;
  }
  if (server.IsServerRoleMember(login, TServerRole::SecurityAdmin))
    roles.prepend(SecurityAdminRole());
  return roles;
}

TUserRights ReadUserRights(TVantoServerAdmin &server, TVantoConnection &database, const QString &login)
{
  Check(server.IsSysAdmin(), QStringLiteral("Internal Error: server not logged in as sysadmin."));
  TUserRights rights;
  // Only the login that really is the privileged superuser gets every screen.
  rights.Privileged = IsPrivilegedLoginName(login) && server.IsServerRoleMember(login, TServerRole::SysAdmin);
  // A privileged login returns with Roles, Granted and Denied empty.
  if (rights.Privileged)
    return rights;
  rights.Roles = ReadUserRoles(server, database, login);
  rights.Granted = LoadUserScreens(database, login, true);
  rights.Denied = LoadUserScreens(database, login, false);
  return rights;
}
