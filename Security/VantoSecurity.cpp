/*
 * Runs logging in and out and decides what the logged-in user may see. DoLogin asks for
 * credentials or a workstation configuration, then connects to the server under the auditor login,
 * repairing that login through sa when needed. An auditor tool file may swap the user for the
 * auditor login. DoLogin then opens the user's session and, over a separate auditor connection,
 * installs modules, verifies security, checks password expiry and applies screen rights.
 * EndSession undoes the registry hooks and clears screen rights; Logout, the destructor and a
 * failed activation all go through it. A set fSession is what the other methods take as logged in.
 */
#include "Security/VantoSecurity.h"

#include "Data/VantoConnection.h"
#include "Data/VantoDatabaseRoles.h"
#include "Data/VantoServerAdmin.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/KivWorkstationSettings.h"
#include "Security/VantoAuditorTool.h"
#include "Security/VantoCipher.h"
#include "Security/VantoLogWriter.h"
#include "Security/VantoLoginPrompt.h"
#include "Security/VantoScreenRights.h"
#include "Security/VantoSecurityScreens.h"
#include "Security/VantoSecurityVerifier.h"
#include "Security/VantoUserRecords.h"
#include "Security/VantoWorkstationConfigurator.h"
#include "Shell/SecurityManagerLink.h"
#include "Shell/VantoSchemaInstaller.h"

#include <QObject>

namespace {


// Compares case-insensitively with the auditor login; a database owned by any other login is
// refused at login.
bool IsVantoDatabaseOwner(const QString &owner) { return owner.compare(VantoSettings::AuditorLogin(), Qt::CaseInsensitive) == 0; }

} // namespace

namespace {

// Connects Server as "sa": first without a password, then with the passwords the user types
// until one is accepted; cancelling aborts.
void ConnectAsServerAdmin(TVantoServerAdmin &server, const QString &serverName)
{
  const QString sa = VantoSettings::ServerAdminLogin();
  QString password;
  // Loops until a connection succeeds or the prompt is cancelled; the first try uses an empty
  // password.
  for (;;) {
    try {
      server.Connect(serverName, sa, password);
      return;
    } catch (const EPgConnectionError &) {
      // Asked for below.
    }
    // The prompt shows sa as a fixed user name, so only the password can change.
    QString user = sa;
    if (!VantoLoginPrompt().AskLogin(serverName, user, true, password))
      throw EKivAbort();
  }
}

} // namespace

// Returns at once when the auditor login connects with superuser rights. If the connection fails
// for a remote server that does not answer, it throws. Otherwise it connects as sa, creates the
// auditor login or resets its password, grants it superuser rights and connects again.
void AuditorConnect(TVantoServerAdmin &server, const QString &serverName)
{
  try {
    server.ConnectAsAuditor(serverName);
    if (server.IsSysAdmin())
      return;
  } catch (const EPgConnectionError &) {
    // A local server is not probed; only a remote one that does not answer ends with the
    // availability error.
    if (!VantoSettings::IsLocalServer(serverName) && !ServerAnswers(serverName))
      throw EKivError(KivFormat(QObject::tr("Server %s not available."), {serverName}));
  }
  // The server's administrator gives the program's login its password and rights again.
  ConnectAsServerAdmin(server, serverName);
  Check(server.IsSysAdmin(), QStringLiteral("Internal Error: server not logged in as sysadmin."));
  const QString auditor = VantoSettings::AuditorLogin();
  const QString password = VantoSettings::AuditorPasswordFor(serverName);
  if (server.LoginExists(auditor))
    server.SetLoginPassword(auditor, password);
  else
    server.CreateLogin(auditor, password);
  // New or existing, the login is made a superuser again before reconnecting.
  server.AddServerRoleMember(auditor, TServerRole::SysAdmin);
  server.ConnectAsAuditor(serverName);
  // This second check catches a login that still lacks superuser rights after the repair.
  Check(server.IsSysAdmin(), QStringLiteral("Internal Error: server not logged in as sysadmin."));
}

QString TUserSetupCondition::GetCaption() { return QObject::tr("Manage Users"); }

// Satisfied only while logged in and while the session's vpManageUserScreenShown is set.
bool TUserSetupCondition::IsSatisfied() { return fManager.IsLoggedIn() && fManager.Session()->GetBoolProp(vpManageUserScreenShown); }

void TUserSetupCondition::Execute() { fManager.OpenScreen(VantoSecurityScreens::ManageUsers); }

TVantoSecurityManager::TVantoSecurityManager(TVantoModuleRegistry &registry)
    : fRegistry(registry), fAuditorToolPath(VantoAuditorTool::DefaultPath()), fUserSetupCondition(*this), fSystemSetupCondition(registry)
{
  // Settings are loaded before any login, and every screen starts not allowed.
  ReadWorkstationSettings();
  ClearScreenRights(fRegistry.ScreenTable());
}

TVantoSecurityManager::~TVantoSecurityManager()
{
  // Ends any session first, then saves the server, database and last user.
  EndSession();
  WriteWorkstationSettings();
}

void TVantoSecurityManager::ReadWorkstationSettings()
{
  const TKivWorkstationSettings settings;
  fServerName = settings->value(QStringLiteral("Workstation/ServerName")).toString();
  fDatabaseName = settings->value(QStringLiteral("Workstation/DatabaseName")).toString();
  fLastUser = settings->value(QStringLiteral("Workstation/LastUser")).toString();
}

void TVantoSecurityManager::WriteWorkstationSettings()
{
  TKivWorkstationSettings settings;
  settings->setValue(QStringLiteral("Workstation/ServerName"), fServerName);
  settings->setValue(QStringLiteral("Workstation/DatabaseName"), fDatabaseName);
  settings->setValue(QStringLiteral("Workstation/LastUser"), fLastUser);
  TVantoWorkstationConfigurator::RememberServer(fServerName);
}

void TVantoSecurityManager::Login() { DoLogin(false); }

void TVantoSecurityManager::ReconfigureAndLogin() { DoLogin(true); }

void TVantoSecurityManager::DoLogin(bool configure)
{
  const KivBusyCursor busy;
  fRegistry.OrderModules();
  // Without a saved server or database, the configuration dialog is forced.
  if (fServerName.isEmpty() || fDatabaseName.isEmpty())
    configure = true;
  QString password;
  if (!configure) {
    QString user = fLastUser;
    // Cancelling here returns before Logout, so the current session stays open.
    if (!VantoLoginPrompt().AskLogin(fServerName + QStringLiteral(" - ") + fDatabaseName, user, false, password))
      return;
    fLastUser = user;
    // An empty user name throws before the current session is ended.
    if (user.isEmpty())
      throw EKivError(QObject::tr("You must supply a username and password."));
  }
  // The previous session ends only once new credentials are in hand; failures from here on leave
  // the user logged out.
  Logout();
  fAuditor = false;
  fPasswordExpired = false;

  TVantoServerAdmin server;
  if (!configure) {
    AuditorConnect(server, fServerName);
    // A database not owned by the auditor login falls through to the configuration dialog.
    if (!IsVantoDatabaseOwner(server.DatabaseOwner(fDatabaseName))) {
      KivUi().ShowMessage(QString(), QObject::tr("This is not a VANTO Database.  Please select one that is."));
      configure = true;
    }
  }
  if (configure) {
    QString serverName = fServerName, databaseName = fDatabaseName, user = fLastUser;
    if (!VantoLoginPrompt().ConfigureWorkstation(serverName, databaseName, user, password))
      throw EKivAbort();
    fServerName = serverName;
    fDatabaseName = databaseName;
    fLastUser = user;
    WriteWorkstationSettings();
    // Connects again, since the server may have changed in the dialog.
    AuditorConnect(server, fServerName);
  }
  // May replace fLastUser and the password with the auditor's, and everything below then uses
  // them.
  CheckAuditorTool(password);

  // The server checks the password before anything is written for the user.
  auto session = std::make_unique<TVantoConnection>();
  session->OpenAs(fServerName, fDatabaseName, password, fLastUser);

  // CheckPasswordAndExpiry's result. 0 means expired with no logins left, and no screen rights are
  // applied. Above 0 means expired with status - 1 logins left. Below 0 shows no message.
  int status = -1;
  {
    // This auditor connection is scoped to the block and closes before the session is installed.
    TVantoConnection admin;
    admin.OpenAsAuditor(fServerName, fDatabaseName);
    InstallModules(fRegistry, admin);
    // Runs only when the tool file turned this login into the auditor.
    if (fAuditor)
      CheckLastAuditor(admin);
    VerifySecurity(server, admin, fRegistry.ReportViews(), fRegistry.ReportObjects());
    status = CheckPasswordAndExpiry(admin, fLastUser, password);
    fPasswordExpired = status == 0;
    if (!fPasswordExpired)
      ApplyScreenRights(fRegistry.ScreenTable(), fRegistry.RoleScreenTable(), ReadUserRights(server, admin, fLastUser));
  }

  // Until this move, the session is held locally, so any exception above leaves fSession empty.
  fSession = std::move(session);
  // Any failure while activating the session ends it and announces the change before rethrowing.
  try {
    fSession->SetAppRole(TVantoDatabaseRoles(*fSession).RealName(TVantoDatabaseRoles::ApplicationRole));
    // The user condition is added before ConnectModules and the system condition after it;
    // EndSession removes both.
    fRegistry.AddSetupCondition(&fUserSetupCondition);
    fRegistry.ConnectModules(fSession.get());
    fRegistry.AddSetupCondition(&fSystemSetupCondition);
  } catch (...) {
    EndSession();
    TSecurityManagerLink::FireLoginChange(this);
    throw;
  }
  // Expiry messages appear only after the session is fully installed.
  ShowExpiryMessage(status);
  TSecurityManagerLink::FireLoginChange(this);
}

void TVantoSecurityManager::CheckAuditorTool(QString &password)
{
  const std::optional<TVantoAuditorToolInfo> tool = VantoAuditorTool::Read(fAuditorToolPath);
  // The tool applies only when both its user name and its password equal what was entered;
  // otherwise the credentials stay as typed.
  if (!tool || tool->UserName != fLastUser || tool->Password != password)
    return;
  fLastUser = VantoSettings::AuditorLogin();
  // Replaces the caller's password, so the session opens with the auditor's password.
  password = VantoSettings::AuditorPasswordFor(fServerName);
  fAuditor = true;
  fAuditorOrganisation = tool->Organisation;
}

void TVantoSecurityManager::CheckLastAuditor(TVantoConnection &admin)
{
  // An empty property deciphers to an empty text, which is taken as a sign of tampering.
  const QString last = Decrypt(admin.GetStrProp(vpLastAudOrg), TVantoCipherKey::Organisation);
  QString warning;
  if (last.isEmpty())
    warning = QObject::tr("The record of who was the last auditor may have been tampered with.");
  else if (last != fAuditorOrganisation && last != QLatin1String("None"))
    warning = KivFormat(QObject::tr("A different auditor (%s) has been in this database."), {last});
  if (!warning.isEmpty()) {
    ::WriteLogEntry(admin, 10, warning, QStringLiteral("Severe"), QStringLiteral("Warning"), fLastUser);
    KivUi().ShowMessage(QString(), warning);
  }
  // Recorded whether or not a warning was raised, so the next auditor is compared with this one.
  admin.SetStrProp(vpLastAudOrg, Encrypt(fAuditorOrganisation, TVantoCipherKey::Organisation));
}

void TVantoSecurityManager::ShowExpiryMessage(int status)
{
  // For example, status 3 tells the user 2 more logins remain.
  if (status > 0)
    KivUi().ShowMessage(QString(), QObject::tr("Your password has expired.") + QLatin1Char('\n')
                                       + KivFormat(QObject::tr("You may login %d more times."), {status - 1}) + QLatin1Char('\n')
                                       + QObject::tr("Please change your password immediately."));
  else if (status == 0)
    KivUi().ShowMessage(QString(), QObject::tr("Your password has expired.") + QLatin1Char('\n')
                                       + QObject::tr("Please change your password immediately."));
}

void TVantoSecurityManager::Logout()
{
  // FireBeforeLogout fires only when a session exists; FireLoginChange fires either way.
  if (fSession) {
    TSecurityManagerLink::FireBeforeLogout(this);
    EndSession();
  }
  TSecurityManagerLink::FireLoginChange(this);
}

void TVantoSecurityManager::EndSession()
{
  // Moving the session out first clears fSession before modules disconnect. Their errors are
  // swallowed so the rest of the cleanup still runs.
  std::unique_ptr<TVantoConnection> session = std::move(fSession);
  // The system condition is removed even when no session existed.
  fRegistry.RemoveSetupCondition(&fSystemSetupCondition);
  if (session) {
    try {
      fRegistry.DisconnectModules();
    } catch (...) {
      // The session ends all the same.
    }
  }
  fRegistry.RemoveSetupCondition(&fUserSetupCondition);
  ClearScreenRights(fRegistry.ScreenTable());
  fAuditor = false;
  fPasswordExpired = false;
}

void TVantoSecurityManager::RefreshScreenRights()
{
  if (!fSession)
    return;
  TVantoServerAdmin server;
  AuditorConnect(server, fServerName);
  TVantoConnection admin;
  admin.OpenAsAuditor(fServerName, fDatabaseName);
  // An expired password keeps every screen closed, as at login.
  if (fPasswordExpired)
    ClearScreenRights(fRegistry.ScreenTable());
  else
    ApplyScreenRights(fRegistry.ScreenTable(), fRegistry.RoleScreenTable(), ReadUserRights(server, admin, fLastUser));
  TSecurityManagerLink::FireLoginChange(this);
}

void TVantoSecurityManager::ChangePassword()
{
  if (!fSession)
    throw EKivError(QObject::tr("You must first log in."));
  // The auditor login is refused because its password comes from VantoSettings.
  if (VantoSettings::IsAuditorLogin(fLastUser))
    throw EKivError(KivFormat(QObject::tr("The password of \"%s\" is kept by the program and cannot be changed here."), {fLastUser}));
  QString password;
  if (!VantoLoginPrompt().AskPassword(QObject::tr("Enter New Password"),
                                      KivFormat(QObject::tr("Enter the new password for %s."), {fLastUser}), password))
    return;
  QString retyped;
  if (!VantoLoginPrompt().AskPassword(QObject::tr("Retype New Password"),
                                      KivFormat(QObject::tr("Retype the new password for %s."), {fLastUser}), retyped))
    return;
  // A mismatch throws only after both prompts; cancelling either one returns silently.
  if (password != retyped)
    throw EKivError(QObject::tr("You didn't retype the password correctly."));
  TVantoServerAdmin server;
  // The password is set over a server connection as the auditor, not through the user's session.
  AuditorConnect(server, fServerName);
  server.SetLoginPassword(fLastUser, password);
  KivUi().ShowMessage(QString(), QObject::tr("Password has been changed."));
}

void TVantoSecurityManager::ShowAuditForm()
{
  Check(fSession != nullptr, QStringLiteral("Internal Error: Must be connected to show audit form."));
  Check(VantoSettings::IsAuditorLogin(fLastUser),
        QStringLiteral("Internal Error: User must be \"%1\".").arg(VantoSettings::AuditorLogin()));
  // Without an installed ShowAuditFormOn, nothing is shown.
  if (ShowAuditFormOn)
    ShowAuditFormOn(*fSession);
}

TScreenInfoArray TVantoSecurityManager::GetAllowedScreens()
{
  TScreenInfoArray screens;
  for (const TScreenInfoRow &row : fRegistry.ScreenTable().Rows())
    if (row.Allow && row.Visible)
      screens.append({row.ScreenName, row.ScreenDesc, row.ScreenCat, row.ScreenHint, row.Visible, row.MenuItem});
  return screens;
}

void TVantoSecurityManager::ComputeUserScreenRights(TVantoConnection &database, TVantoServerAdmin &server, TScreenInfoTable &table,
                                                    const QString &userName)
{
  // Works on a copy of the registry's screen table, so the live rights of the current user are
  // untouched.
  table = fRegistry.ScreenTable();
  ApplyScreenRights(table, fRegistry.RoleScreenTable(), ReadUserRights(server, database, userName));
}

QStringList TVantoSecurityManager::GetScreenRoles(const QString &screenName)
{
  QStringList roles;
  for (const TRoleScreenInfoRow &row : fRegistry.RoleScreenTable().Rows())
    if (row.ScreenName.compare(screenName, Qt::CaseInsensitive) == 0)
      roles << row.RoleName;
  return roles;
}

bool TVantoSecurityManager::IsScreenAllowed(const QString &screenName)
{
  // While logged out no screen is allowed, even before the name is looked up.
  if (!fSession)
    return false;
  const TScreenInfoRow *row = fRegistry.ScreenTable().Find({screenName});
  // An unknown name throws here, whereas ApplyScreenRights skips it.
  Check(row != nullptr, QStringLiteral("Internal Error: ScreenName (%1) does not exist.").arg(screenName));
  return row->Allow;
}

void TVantoSecurityManager::CheckScreenAllowed(const QString &screenName)
{
  if (!IsScreenAllowed(screenName))
    throw EKivError(KivFormat(QObject::tr("Screen (%s) not allowed for this user."), {screenName}));
}

void TVantoSecurityManager::OpenScreen(const QString &screenName)
{
  if (!fSession)
    throw EKivError(QObject::tr("You must first log in."));
  // The rights check comes before the registry opens anything.
  CheckScreenAllowed(screenName);
  fRegistry.OpenScreen(screenName);
}

// Passes on without a time, so the entry takes the workstation's current time.
void TVantoSecurityManager::WriteLogEntry(TVantoConnection &connection, int severity, const QString &description,
                                          const QString &subCategory, const QString &category, const QString &userName)
{
  ::WriteLogEntry(connection, severity, description, subCategory, category, userName);
}
