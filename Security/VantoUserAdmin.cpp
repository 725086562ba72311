/*
 * Carries out an administrator's user changes on the server and one database. A new login name
 * must not be empty, must not be reserved, and must not match an existing login in any letter case
 * before the login is created and made a database user. A password change is refused for the
 * auditor login and for an unknown login. AddDatabaseUser sets up the database's roles when the
 * gate role is missing. ListUsers joins the server role securityadmin with each user's database
 * roles.
 */
#include "Security/VantoUserAdmin.h"

#include "Data/VantoConnection.h"
#include "Data/VantoDatabaseRoles.h"
#include "Data/VantoServerAdmin.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivFormat.h"
#include "Security/VantoSecurityVerifier.h"
#include "Security/VantoWorkstationConfigurator.h"

#include <QObject>

void CheckNewLoginName(TVantoServerAdmin &server, const QString &login)
{
  if (login.isEmpty())
    throw EKivError(QObject::tr("You must supply a username and password."));
  if (TVantoWorkstationConfigurator::IsPrivilegedLogin(login))
    throw EKivError(KivFormat(QObject::tr("The name \"%s\" is reserved for the server and the program."), {login}));
  // The comparison ignores letter case, so with an existing "Anna" the name "ANNA" is refused, and
  // the message shows the stored spelling "Anna".
  for (const QString &existing : server.ListLogins())
    if (existing.compare(login, Qt::CaseInsensitive) == 0)
      throw EKivError(KivFormat(QObject::tr("The login \"%s\" already exists."), {existing}));
}

void AddUser(TVantoServerAdmin &server, TVantoConnection &database, const QString &login, const QString &password)
{
  // The name is checked before the password, so a reserved or duplicate name fails before anything
  // is created on the server.
  CheckNewLoginName(server, login);
  if (password.isEmpty())
    throw EKivError(QObject::tr("You must supply a username and password."));
  server.CreateLogin(login, password);
  AddDatabaseUser(database, login);
}

void AddDatabaseUser(TVantoConnection &database, const QString &login)
{
  TVantoDatabaseRoles roles(database);
  // A database without the gate role has its roles created here, with no report views or objects,
  // so that CreateDatabaseUser has them to use.
  if (!roles.RoleExists(TVantoDatabaseRoles::GateRole))
    VerifyDatabaseRoles(database, {}, {});
  roles.CreateDatabaseUser(login);
}

void SetUserPassword(TVantoServerAdmin &server, const QString &login, const QString &password)
{
  if (VantoSettings::IsAuditorLogin(login))
    throw EKivError(KivFormat(QObject::tr("The password of \"%s\" is kept by the program and cannot be changed here."), {login}));
  if (!server.LoginExists(login))
    throw EKivError(KivFormat(QObject::tr("The login \"%s\" does not exist."), {login}));
  server.SetLoginPassword(login, password);
}

QList<TVantoUserInfo> ListUsers(TVantoServerAdmin &server, TVantoConnection &database)
{
  TVantoDatabaseRoles roles(database);
  QList<TVantoUserInfo> users;
  for (const QString &login : roles.ListDatabaseUsers()) {
    TVantoUserInfo user{login, {}};
    if (server.IsServerRoleMember(login, TServerRole::SecurityAdmin))
      user.Roles << QStringLiteral("securityadmin");
    for (const QString &role : roles.RolesOf(login))
      if (role != TVantoDatabaseRoles::GateRole)
        user.Roles << role;
    users << user;
  }
  return users;
}
