#pragma once

#include "Shell/SystemSetupCondition.h"
#include "Shell/VantoModuleRegistry.h"
#include "Shell/VantoSecurityManager.h"

#include <functional>
#include <memory>

class TVantoConnection;
class TVantoServerAdmin;
class TVantoSecurityManager;
struct TVantoAuditorToolInfo;

// "Manage Users": satisfied once the manage-users screen has been opened in this database.
// Offered only while logged in.
class TUserSetupCondition : public TSetupWizardCondition
{
public:
  explicit TUserSetupCondition(TVantoSecurityManager &manager) : fManager(manager) {}
  QString GetCaption() override;
  bool IsSatisfied() override;
  void Execute() override;

private:
  TVantoSecurityManager &fManager;
};

// The security manager: the module registry that the program filled, the workstation
// settings (server, database, last user), the session, screen rights and the set-up
// conditions. A session is a connection opened as the person's own login, acting as the
// application role (SET ROLE); the administrative work of a login (schema upgrades, the
// users' records, verifications) runs on a temporary connection as the auditor login.
class TVantoSecurityManager : public IVantoSecurityManager
{
public:
  explicit TVantoSecurityManager(TVantoModuleRegistry &registry);
  ~TVantoSecurityManager() override;

  TVantoModuleRegistry &Registry() { return fRegistry; }

  void Login() override;
  void ReconfigureAndLogin() override;
  void Logout() override;
  bool IsLoggedIn() override { return fSession != nullptr; }
  void ChangePassword() override;
  void ShowAuditForm() override;
  TScreenInfoArray GetAllowedScreens() override;
  void OpenScreen(const QString &screenName) override;
  QString ServerName() override { return fServerName; }
  QString DatabaseName() override { return fDatabaseName; }
  QString LastUser() override { return fLastUser; }
  int SetupConditionCount() override { return fRegistry.SetupConditionCount(); }
  TSetupWizardCondition *GetSetupCondition(int index) override { return fRegistry.GetSetupCondition(index); }

  // Recomputes the current user's screens and fires OnLoginChange; nothing when logged out.
  void RefreshScreenRights();
  // Fails with an internal error for a screen that no module declared.
  bool IsScreenAllowed(const QString &screenName) override;
  void CheckScreenAllowed(const QString &screenName);
  // Fills Table with the manager's screens carrying the rights of UserName (not the current
  // user's): Server connected as a superuser, Database the session's database as the auditor.
  void ComputeUserScreenRights(TVantoConnection &database, TVantoServerAdmin &server, TScreenInfoTable &table, const QString &userName);
  // The roles that grant ScreenName.
  QStringList GetScreenRoles(const QString &screenName);
  // Appends an entry to the log on Connection (see VantoLogWriter.h).
  void WriteLogEntry(TVantoConnection &connection, int severity, const QString &description, const QString &subCategory,
                     const QString &category, const QString &userName);

  // The session connection; nullptr while logged out.
  TVantoConnection *Session() const { return fSession.get(); }
  // Whether the session was opened through the auditor tool file.
  bool IsAuditor() const { return fAuditor; }
  // Where the auditor tool file is looked for (beside the program unless set).
  void SetAuditorToolPath(const QString &path) { fAuditorToolPath = path; }
  const QString &AuditorToolPath() const { return fAuditorToolPath; }
  // How the audit form is shown on the session connection; the widgets layer supplies it.
  std::function<void(TVantoConnection &session)> ShowAuditFormOn;

private:
  void DoLogin(bool configure);
  // Applies the auditor tool file to the typed credentials.
  void CheckAuditorTool(QString &password);
  void CheckLastAuditor(TVantoConnection &admin);
  void ShowExpiryMessage(int status);
  // Frees the session and resets everything that belongs to it (no BeforeLogout).
  void EndSession();
  void ReadWorkstationSettings();
  void WriteWorkstationSettings();

  TVantoModuleRegistry &fRegistry;
  std::unique_ptr<TVantoConnection> fSession;
  QString fServerName, fDatabaseName, fLastUser;
  bool fAuditor = false;
  bool fPasswordExpired = false;
  QString fAuditorOrganisation;
  QString fAuditorToolPath;
  TUserSetupCondition fUserSetupCondition;
  TSystemSetupCondition fSystemSetupCondition;
};

// Connects Server to the server as the auditor login with superuser rights; "Server %s not
// available." when no server answers there. When the auditor login is refused or is no
// superuser, "sa" (without a password, else with the one the user types in the login dialog)
// gives it this workstation's auditor password and the superuser right again.
void AuditorConnect(TVantoServerAdmin &server, const QString &serverName);
