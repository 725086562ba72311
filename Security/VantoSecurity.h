#pragma once

#include "Shell/SystemSetupCondition.h"
#include "Shell/VantoModuleRegistry.h"
#include "Shell/VantoSecurityManager.h"

class TVantoConnection;

// The security manager: the module registry that the program filled, the workstation
// settings (server, database, last user), screen rights and the set-up conditions.
// Logging in to a database is not part of this version yet: Login ends without a session
// and leaves every screen closed.
class TVantoSecurityManager : public IVantoSecurityManager
{
public:
  explicit TVantoSecurityManager(TVantoModuleRegistry &registry);
  ~TVantoSecurityManager() override;

  TVantoModuleRegistry &Registry() { return fRegistry; }

  void Login() override;
  void ReconfigureAndLogin() override;
  void Logout() override;
  bool IsLoggedIn() override { return fLoggedIn; }
  void ChangePassword() override;
  void ShowAuditForm() override;
  TScreenInfoArray GetAllowedScreens() override;
  void OpenScreen(const QString &screenName) override;
  QString ServerName() override { return fServerName; }
  QString DatabaseName() override { return fDatabaseName; }
  QString LastUser() override { return fLastUser; }
  int SetupConditionCount() override { return fRegistry.SetupConditionCount(); }
  TSetupWizardCondition *GetSetupCondition(int index) override { return fRegistry.GetSetupCondition(index); }

  bool IsScreenAllowed(const QString &screenName);
  // Appends an entry to the log on Connection (see VantoLogWriter.h).
  void WriteLogEntry(TVantoConnection &connection, int severity, const QString &description, const QString &subCategory,
                     const QString &category, const QString &userName);
  void CheckScreenAllowed(const QString &screenName);

private:
  void ReadWorkstationSettings();
  void WriteWorkstationSettings();

  TVantoModuleRegistry &fRegistry;
  TSystemSetupCondition fSystemSetupCondition;
  bool fLoggedIn = false;
  QString fServerName, fDatabaseName, fLastUser;
};
