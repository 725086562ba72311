/*
 * Walks a workstation through choosing a server, logging in as an administrator, optionally
 * creating a personal login, and choosing a database. ChooseServer must come first, since every
 * later step uses fServer. LoginToServer connects fAdmin, makes sure the auditor login exists and
 * returns the next page. Later steps open their own auditor connections through ConnectAuditor. It
 * uses the stored auditor password and, for a remote server that answers, keeps asking the prompt
 * until a password works or the user cancels. Recent servers are kept in the workstation settings.
 */
#include "Security/VantoWorkstationConfigurator.h"

#include "Data/VantoAuditorLogin.h"
#include "Data/VantoDatabaseRoles.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivLocalServer.h"
#include "KivVCL/KivSqlServerConnection.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/KivWorkstationSettings.h"
#include "Security/VantoSecurityVerifier.h"
#include "Security/VantoUserAdmin.h"

#include <QObject>

namespace {

const QString RecentServersKey = QStringLiteral("Workstation/RecentServers");

// ServerProgramFolder throwing EKivError is taken to mean no local server is installed.
bool LocalServerInstalled()
{
  try {
    KivLocalServer::ServerProgramFolder();
    return true;
  } catch (const EKivError &) {
    return false;
  }
}

} // namespace

bool ServerAnswers(const QString &server)
{
  PgConnectOptions options = TKivSqlServerConnection::ServerAddressOptions(server);
  // The maintenance database "postgres" and a five-second timeout let Ping answer quickly, with
  // true or false, for a server that is down or unknown.
  options.append({QStringLiteral("dbname"), QStringLiteral("postgres")});
  options.append({QStringLiteral("connect_timeout"), QStringLiteral("5")});
  return PgConnection::Ping(options);
}

TVantoWorkstationConfigurator::TVantoWorkstationConfigurator(IWorkstationConfigurationPrompt &prompt, QStringList reportViews,
                                                             QStringList reportObjects)
    : fPrompt(prompt), fReportViews(std::move(reportViews)), fReportObjects(std::move(reportObjects))
{}

QStringList TVantoWorkstationConfigurator::KnownServers()
{
  QStringList servers;
  // The local server comes first, then the recent servers, then the configured server. Empty names
  // are skipped, and so are duplicates in any letter case.
  if (LocalServerInstalled())
    servers << LocalServerName;
  const TKivWorkstationSettings settings;
  for (const QString &server :
       settings->value(RecentServersKey).toStringList() + QStringList{settings->value(QStringLiteral("Workstation/ServerName")).toString()})
    if (!server.isEmpty() && !servers.contains(server, Qt::CaseInsensitive))
      servers << server;
  return servers;
}

void TVantoWorkstationConfigurator::RememberServer(const QString &server)
{
  TKivWorkstationSettings settings;
  QStringList recent = settings->value(RecentServersKey).toStringList();
  // Empty names, the local server and names already listed in any case are not stored, so the list
  // holds only remote servers.
  if (server.isEmpty() || VantoSettings::IsLocalServer(server) || recent.contains(server, Qt::CaseInsensitive))
    return;
  recent << server;
  settings->setValue(RecentServersKey, recent);
}

bool TVantoWorkstationConfigurator::IsPrivilegedLogin(const QString &login)
{
  // Unlike IsPrivilegedLoginName, this test ignores letter case, so "SA" counts as privileged
  // here.
  return login.compare(VantoSettings::ServerAdminLogin(), Qt::CaseInsensitive) == 0
         || login.compare(VantoSettings::AuditorLogin(), Qt::CaseInsensitive) == 0;
}

void TVantoWorkstationConfigurator::ChooseServer(const QString &server)
{
  if (server.trimmed().isEmpty())
    throw EKivError(QObject::tr("You must specify a server."));
  // The trimmed name is kept, so " db1 " and "db1" name the same server.
  fServer = server.trimmed();
}

TVantoWorkstationConfigurator::TNextPage TVantoWorkstationConfigurator::LoginToServer(const QString &login, const QString &password)
{
  if (login.isEmpty())
    throw EKivError(QObject::tr("You must supply a username and password."));
  const KivBusyCursor busy;
  fAdmin.Connect(fServer, login, password);
  const bool sysAdmin = fAdmin.IsServerRoleMember(login, TServerRole::SysAdmin);
  // The login must be a member of sysadmin or of securityadmin to go on.
  if (!sysAdmin && !fAdmin.IsServerRoleMember(login, TServerRole::SecurityAdmin))
    throw EKivError(KivFormat(QObject::tr("\"%s\" doesn't have permission to configure a workstation on this server."), {login}));
  const TAuditorLoginResult auditor = EnsureAuditorLogin(fAdmin);
  // A non-empty NewPassword is shown to the user through the prompt before the next page.
  if (!auditor.NewPassword.isEmpty())
    fPrompt.ShowAuditorPassword(AuditorPasswordInstructions(fServer, auditor.NewPassword));
  // Privileged logins go on to create a personal login. Other logins get securityadmin if they
  // lack it, which a sysadmin may, and go to the database page.
  if (IsPrivilegedLogin(login))
    return CreateLoginPage;
  if (!fAdmin.IsServerRoleMember(login, TServerRole::SecurityAdmin))
    fAdmin.AddServerRoleMember(login, TServerRole::SecurityAdmin);
  return DatabasePage;
}

bool TVantoWorkstationConfigurator::CreatePersonalLogin(const QString &user, const QString &password, const QString &retyped)
{
  if (user.isEmpty() || password.isEmpty())
    throw EKivError(QObject::tr("You must supply a username and password."));
  if (password != retyped)
    throw EKivError(QObject::tr("You must retype the password exactly the same way."));
  // The server compares login names exactly; these two are never a person's in any case.
  if (IsPrivilegedLogin(user))
    return false;
  const KivBusyCursor busy;
  TVantoServerAdmin auditor;
  ConnectAuditor(auditor);
  // An existing login only gets the new password; a new one must first pass CheckNewLoginName.
  if (auditor.LoginExists(user)) {
    auditor.SetLoginPassword(user, password);
  } else {
    // Another spelling of an existing login would be a second person to the server.
    CheckNewLoginName(auditor, user);
    auditor.CreateLogin(user, password);
  }
  auditor.AddServerRoleMember(user, TServerRole::SecurityAdmin);
  // fAdmin is reconnected as the personal login, so later steps run as that user.
  fAdmin.Connect(fServer, user, password);
  return true;
}

QStringList TVantoWorkstationConfigurator::VantoDatabases() { return fAdmin.ListVantoDatabases(); }

void TVantoWorkstationConfigurator::ChooseDatabase(const QString &name, bool create, const QString &user)
{
  if (name.isEmpty())
    throw EKivError(QObject::tr("You must specify a database."));
  const KivBusyCursor busy;
  TVantoServerAdmin auditor;
  const QString auditorPassword = ConnectAuditor(auditor);
  // The database is created only when asked, then opened as the auditor so its roles can be
  // verified with the report views and objects.
  if (create)
    auditor.CreateDatabase(name);
  TVantoConnection database;
  database.OpenAs(fServer, name, auditorPassword, VantoSettings::AuditorLogin());
  VerifyDatabaseRoles(database, fReportViews, fReportObjects);
  TVantoDatabaseRoles roles(database);
  // The user is added only when not already a database user, so choosing an existing database
  // again does not fail.
  if (!roles.IsDatabaseUser(user))
    roles.CreateDatabaseUser(user);
}

QString TVantoWorkstationConfigurator::ConnectAuditor(TVantoServerAdmin &admin)
{
  try {
    admin.ConnectAsAuditor(fServer);
    return VantoSettings::AuditorPasswordFor(fServer);
  } catch (const EPgConnectionError &) {
    // For a local server, or one that does not answer, the error propagates, since asking for a
    // password cannot help.
    if (VantoSettings::IsLocalServer(fServer) || !ServerAnswers(fServer))
      throw;
  }
  // The loop ends only on success, which stores the password for the next time, or on cancel,
  // which throws EKivAbort.
  for (;;) {
    QString password;
    if (!fPrompt.AskAuditorPassword(fServer, password))
      throw EKivAbort();
    try {
      admin.Connect(fServer, VantoSettings::AuditorLogin(), password);
      VantoSettings::StoreAuditorPassword(fServer, password);
      return password;
    } catch (const EPgConnectionError &) {
      // Asked again.
    }
  }
}
