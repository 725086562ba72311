/*
 * Carries out the Manage Users screen's changes on two auditor connections opened in the
 * constructor, one to the database and one to its server. Each role operation first checks that
 * the role is known. It then sends "securityadmin" to the server and every other role to the
 * database. SetUserRoles and SaveUserScreens read the stored state and change only what differs
 * from the wanted state. RefreshIfCurrent lets the session's screens follow when the edited user
 * is the one logged in.
 */
#include "Security/VantoUserManagement.h"

#include "Data/VantoDatabaseRoles.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/PgError.h"
#include "Security/VantoScreenRights.h"
#include "Security/VantoSecurity.h"
#include "Security/VantoUserAdmin.h"
#include "Security/VantoUserRecords.h"
#include "Shell/RegistryTables.h"
#include "Shell/VantoInterfaces.h"

#include <QObject>
#include <algorithm>

namespace {

// The server refuses to drop a role that still holds rights elsewhere (another database).
const QString DependentObjectsStillExist = QStringLiteral("2BP01");

void CheckKnownRole(const QString &role)
{
  // Check fails with this internal error for any name outside KnownRoles, so an arbitrary role
  // name never reaches the server or the database.
  Check(KnownRoles().contains(role), QStringLiteral("Internal Error: Role (%1) not allowed.").arg(role));
}

QStringList SortedByName(QStringList names)
{
  // The order ignores letter case, so "admin", "Billing" and "reports" keep that order instead of
  // putting "Billing" first.
  std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return names;
}

} // namespace

TVantoUserManagement::TVantoUserManagement(TVantoSecurityManager &manager) : fManager(manager)
{
  // Both connections take the manager's server and database names, so the manager must know them
  // before this object is built.
  fConnection.OpenAsAuditor(fManager.ServerName(), fManager.DatabaseName());
  AuditorConnect(fServer, fManager.ServerName());
}

bool TVantoUserManagement::IsCurrentUser(const QString &login) const
{
  return login.compare(fManager.LastUser(), Qt::CaseInsensitive) == 0;
}

QStringList TVantoUserManagement::ListDatabaseUsers() { return TVantoDatabaseRoles(fConnection).ListDatabaseUsers(); }

QStringList TVantoUserManagement::ListRoleMembers(const QString &role)
{
  CheckKnownRole(role);
  if (role != SecurityAdminRole())
    return TVantoDatabaseRoles(fConnection).RoleMembers(role);
  // Only members of the server role that also appear in the server's login list are returned.
  const QStringList logins = fServer.ListLogins();
  QStringList members;
  for (const QString &member : fServer.ServerRoleMembers(TServerRole::SecurityAdmin))
    if (logins.contains(member))
      members << member;
  return members;
}

QList<TVantoUserManagement::TRoleMembers> TVantoUserManagement::RoleTree()
{
  QList<TRoleMembers> tree;
  for (const QString &role : SortedByName(KnownRoles()))
    tree.append({role, SortedByName(ListRoleMembers(role))});
  return tree;
}

bool TVantoUserManagement::LoginExists(const QString &login) { return fServer.LoginExists(login); }

void TVantoUserManagement::CheckNewLogin(const QString &login) { CheckNewLoginName(fServer, login); }

void TVantoUserManagement::AddUser(const QString &login, const std::optional<QString> &password)
{
  if (password) {
    ::AddUser(fServer, fConnection, login, *password);
    return;
  }
  // Without a password no login is created, so an unknown name is refused here instead of failing
  // later in the database.
  if (!fServer.LoginExists(login))
    throw EKivError(KivFormat(QObject::tr("The login \"%s\" does not exist."), {login}));
  AddDatabaseUser(fConnection, login);
}

void TVantoUserManagement::CheckMayRemove(const QString &login)
{
  if (IsCurrentUser(login))
    throw EKivError(QObject::tr("You can't remove yourself."));
}

void TVantoUserManagement::RemoveUser(const QString &login)
{
  CheckMayRemove(login);
  // The database user is dropped first, and the login is dropped afterwards only when it is
  // neither a privileged name nor a sysadmin member.
  TVantoDatabaseRoles(fConnection).DropDatabaseUser(login);
  // The server's administrators stay, as the server keeps a login that still has rights in
  // another database.
  if (!IsPrivilegedLoginName(login) && !fServer.IsServerRoleMember(login, TServerRole::SysAdmin)) {
    try {
      fServer.DropLogin(login);
    } catch (const EPgError &error) {
      // Any other server error propagates. With "2BP01" the login stays and the removal goes on to
      // the screen overrides.
      if (error.SqlState() != DependentObjectsStillExist)
        throw;
    }
  }
  // The screen overrides are removed even when the server keeps the login.
  RemoveUserScreens(fConnection, login);
}

void TVantoUserManagement::SetPassword(const QString &login, const QString &password)
{
  // The work is done as the auditor: without this a security administrator could take over
  // a server administrator's login.
  if (fServer.IsServerRoleMember(login, TServerRole::SysAdmin) && !VantoSettings::IsAuditorLogin(login))
    throw EKivError(KivFormat(QObject::tr("The password of the server administrator \"%s\" cannot be changed here."), {login}));
  SetUserPassword(fServer, login, password);
}

QStringList TVantoUserManagement::GetUserRoles(const QString &login) { return ReadUserRoles(fServer, fConnection, login); }

void TVantoUserManagement::AddRoleMember(const QString &login, const QString &role)
{
  CheckKnownRole(role);
  if (role == SecurityAdminRole())
    fServer.AddServerRoleMember(login, TServerRole::SecurityAdmin);
  else
    TVantoDatabaseRoles(fConnection).AddRoleMember(role, login);
}

void TVantoUserManagement::DropRoleMember(const QString &login, const QString &role)
{
  CheckKnownRole(role);
  if (role != SecurityAdminRole()) {
    TVantoDatabaseRoles(fConnection).DropRoleMember(role, login);
    return;
  }
  if (IsCurrentUser(login))
    throw EKivError(KivFormat(QObject::tr("You can not drop yourself from \"%s\"."), {role}));
  fServer.DropServerRoleMember(login, TServerRole::SecurityAdmin);
}

void TVantoUserManagement::SetUserRoles(const QStringList &roles, const QString &login)
{
  // Drops come before adds, and roles in both lists are left alone. For example, current {a, b}
  // and wanted {b, c} drop a and add c.
  const QStringList current = GetUserRoles(login);
  for (const QString &role : current)
    if (!roles.contains(role))
      DropRoleMember(login, role);
  for (const QString &role : roles)
    if (!current.contains(role))
      AddRoleMember(login, role);
}

void TVantoUserManagement::ComputeUserScreenRights(TScreenInfoTable &table, const QString &login)
{
  fManager.ComputeUserScreenRights(fConnection, fServer, table, login);
}

void TVantoUserManagement::SaveUserScreens(const TScreenInfoTable &edited, const QString &login)
{
  TScreenInfoTable stored;
  // The stored rights are computed fresh, so only screens whose permission differs from the
  // database are written. Screens missing from Edited keep their stored override.
  ComputeUserScreenRights(stored, login);
  for (const TScreenInfoRow &row : stored.Rows()) {
    const TScreenInfoRow *wanted = edited.Find({row.ScreenName});
    if (wanted && wanted->ScreenPermission != row.ScreenPermission)
      SetUserScreen(fConnection, login, row.ScreenName, wanted->ScreenPermission);
  }
}

void TVantoUserManagement::RefreshIfCurrent(const QString &login)
{
  // Only the logged-in user's session is refreshed; another user's changes take effect at that
  // user's next login.
  if (IsCurrentUser(login))
    fManager.RefreshScreenRights();
}
