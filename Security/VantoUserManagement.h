#pragma once

#include "Data/VantoConnection.h"
#include "Data/VantoServerAdmin.h"

#include <QList>
#include <QStringList>
#include <optional>

class TScreenInfoTable;
class TVantoSecurityManager;

// The rules behind the Manage Users screen: the users of the workstation's database, the
// known roles with their members, and every change of them. The work is done as the auditor
// login, on a connection to the database and one to its server that live as long as the
// object. "securityadmin" is a server role (a property of the login); every other known
// role is a role of the database (a property of the database user).
class TVantoUserManagement
{
public:
  // Connects as the auditor to the manager's server and database.
  explicit TVantoUserManagement(TVantoSecurityManager &manager);

  TVantoSecurityManager &Manager() { return fManager; }
  TVantoConnection &AuditorConnection() { return fConnection; }
  TVantoServerAdmin &AuditorServer() { return fServer; }
  // Whether Login is the user logged in on this workstation (letter case ignored).
  bool IsCurrentUser(const QString &login) const;

  // The users of the database, without its owner.
  QStringList ListDatabaseUsers();
  // The members of a known role: logins for "securityadmin", else users of the database.
  QStringList ListRoleMembers(const QString &role);
  struct TRoleMembers {
    QString Role;
    QStringList Members; // by name
  };
  // Every known role by name with its members.
  QList<TRoleMembers> RoleTree();

  bool LoginExists(const QString &login);
  // Refuses a name that cannot become a new login (before its password is asked for).
  void CheckNewLogin(const QString &login);
  // Makes Login a user of the database. Without a password the login must exist; with
  // one it is created first, under the rules of a new login.
  void AddUser(const QString &login, const std::optional<QString> &password);
  // Refuses to remove the current user.
  void CheckMayRemove(const QString &login);
  // Removes the user of the database, its login (unless the server keeps it, for example
  // for another database, or it is a server administrator) and its screen overrides.
  void RemoveUser(const QString &login);
  // Not for a server administrator's login.
  void SetPassword(const QString &login, const QString &password);

  // The roles of Login in the order screen rights take them.
  QStringList GetUserRoles(const QString &login);
  void AddRoleMember(const QString &login, const QString &role);
  // The current user cannot leave "securityadmin".
  void DropRoleMember(const QString &login, const QString &role);
  // Drops the roles of Login that Roles lacks, then adds those it lacks.
  void SetUserRoles(const QStringList &roles, const QString &login);

  // Table gets every screen with the rights of Login.
  void ComputeUserScreenRights(TScreenInfoTable &table, const QString &login);
  // Stores the overrides of Edited that differ from Login's rights as stored now.
  void SaveUserScreens(const TScreenInfoTable &edited, const QString &login);
  // After a change of Login's rights: when Login is the current user, the session's
  // screens follow.
  void RefreshIfCurrent(const QString &login);

private:
  TVantoSecurityManager &fManager;
  TVantoServerAdmin fServer;
  TVantoConnection fConnection;
};
