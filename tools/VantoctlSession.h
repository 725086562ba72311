#pragma once

#include "Shell/VantoSecurityManager.h"

// The session vantoctl works in, as the process's security manager while it lives: the
// administrator's superuser login (the auditor's unless PGUSER names another) on one
// database. Like the auditor in the program, it may use every screen and permission. The
// tool has no windows: it shows no screen and asks for no login.
class TVantoctlSession : public IVantoSecurityManager
{
public:
  TVantoctlSession(QString server, QString database, QString login);
  ~TVantoctlSession() override;
  TVantoctlSession(const TVantoctlSession &) = delete;
  TVantoctlSession &operator=(const TVantoctlSession &) = delete;

  void Login() override { NoWindows(); }
  void ReconfigureAndLogin() override { NoWindows(); }
  void Logout() override { NoWindows(); }
  bool IsLoggedIn() override { return true; }
  void ChangePassword() override { NoWindows(); }
  void ShowAuditForm() override { NoWindows(); }
  // No screen is visible in a tool without windows.
  TScreenInfoArray GetAllowedScreens() override { return {}; }
  bool IsScreenAllowed(const QString &) override { return true; }
  void OpenScreen(const QString &) override { NoWindows(); }
  QString ServerName() override { return fServer; }
  QString DatabaseName() override { return fDatabase; }
  QString LastUser() override { return fLogin; }
  int SetupConditionCount() override { return 0; }
  TSetupWizardCondition *GetSetupCondition(int) override { return nullptr; }

private:
  [[noreturn]] static void NoWindows();

  QString fServer, fDatabase, fLogin;
  IVantoSecurityManager *fPrevious;
};
