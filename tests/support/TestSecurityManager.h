#pragma once

#include "Shell/VantoSecurityManager.h"

#include <QSet>
#include <QString>

// A security manager for tests: a logged-in session whose user may use exactly the screens
// and permissions in Allowed. It is the process's manager while it lives and then puts back
// the manager installed before it.
class TestSecurityManager : public IVantoSecurityManager
{
public:
  explicit TestSecurityManager(QSet<QString> allowed = {}) : Allowed(std::move(allowed)), fPrevious(SecurityManager())
  {
    SetSecurityManager(this);
  }
  ~TestSecurityManager() override { SetSecurityManager(fPrevious); }
  TestSecurityManager(const TestSecurityManager &) = delete;
  TestSecurityManager &operator=(const TestSecurityManager &) = delete;

  void Login() override { LoggedIn = true; }
  void ReconfigureAndLogin() override { Login(); }
  void Logout() override { LoggedIn = false; }
  bool IsLoggedIn() override { return LoggedIn; }
  void ChangePassword() override {}
  void ShowAuditForm() override {}
  TScreenInfoArray GetAllowedScreens() override { return {}; }
  bool IsScreenAllowed(const QString &screenName) override { return LoggedIn && Allowed.contains(screenName); }
  void OpenScreen(const QString &) override {}
  QString ServerName() override { return QStringLiteral("(local)"); }
  QString DatabaseName() override { return QStringLiteral("Charity"); }
  QString LastUser() override { return User; }
  int SetupConditionCount() override { return 0; }
  TSetupWizardCondition *GetSetupCondition(int) override { return nullptr; }

  bool LoggedIn = true;
  QString User = QStringLiteral("anna");
  QSet<QString> Allowed;

private:
  IVantoSecurityManager *fPrevious;
};
