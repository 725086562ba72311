#pragma once

#include "Data/VantoConnection.h"

#include <QStringList>

// The server roles of the program: sysadmin is a superuser, securityadmin a role that may
// create roles (CREATEROLE).
enum class TServerRole { SysAdmin, SecurityAdmin };

// Administration of one database server on a connection to its maintenance database, as
// the login given: logins, their passwords (sent only as SCRAM verifiers), server roles
// and the Vanto databases. Every name reaches SQL through format('%I').
class TVantoServerAdmin
{
public:
  // Connects to Server ("(local)", "host[:port]", a socket folder) as Login.
  void Connect(const QString &server, const QString &login, const QString &password);
  void ConnectAsAuditor(const QString &server);

  TVantoConnection &Connection() { return fConnection; }
  const QString &Server() const { return fConnection.Server(); }
  // The login this object is connected as.
  const QString &Login() const { return fConnection.UserName(); }
  // Whether the connected login is a superuser.
  bool IsSysAdmin();

  bool LoginExists(const QString &login);
  QStringList ListLogins();
  void CreateLogin(const QString &login, const QString &password);
  void SetLoginPassword(const QString &login, const QString &password);
  void DropLogin(const QString &login);

  bool IsServerRoleMember(const QString &login, TServerRole role);
  void AddServerRoleMember(const QString &login, TServerRole role);
  void DropServerRoleMember(const QString &login, TServerRole role);
  // Every role holding the server role, logins and others, by name.
  QStringList ServerRoleMembers(TServerRole role);
  // The role that created the cluster: the server will not take its superuser right.
  QString BootstrapSuperuser();

  // The databases owned by the auditor login, by name.
  QStringList ListVantoDatabases();
  // An empty database owned by the auditor login; the server's message when it fails.
  void CreateDatabase(const QString &name);
  // The owner of database Name, or a null text when there is none.
  QString DatabaseOwner(const QString &name);

private:
  TVantoConnection fConnection;
};
