#pragma once

#include "Shell/SecurityManagerLink.h"
#include "Shell/VantoModule.h"
#include "Shell/VantoSecurityManager.h"

#include <QStringList>
#include <functional>
#include <memory>

// A set-up task with a fixed caption whose state a test sets.
class FakeCondition : public TSetupWizardCondition
{
public:
  explicit FakeCondition(QString caption) : Caption(std::move(caption)) {}
  QString GetCaption() override { return Caption; }
  bool IsSatisfied() override { return Satisfied; }
  void Execute() override { ++Executed; }
  QString Caption;
  bool Satisfied = false;
  int Executed = 0;
};

// A security manager whose session, screens and conditions a test sets; it installs
// itself as the process's manager for its lifetime.
class FakeSecurityManager : public IVantoSecurityManager
{
public:
  FakeSecurityManager() { SetSecurityManager(this); }
  ~FakeSecurityManager() override { SetSecurityManager(nullptr); }

  void Login() override
  {
    LoggedIn = true;
    TSecurityManagerLink::FireLoginChange(this);
  }
  void ReconfigureAndLogin() override { Login(); }
  void Logout() override
  {
    if (!LoggedIn)
      return;
    TSecurityManagerLink::FireBeforeLogout(this);
    LoggedIn = false;
    TSecurityManagerLink::FireLoginChange(this);
  }
  bool IsLoggedIn() override { return LoggedIn; }
  void ChangePassword() override {}
  void ShowAuditForm() override {}
  TScreenInfoArray GetAllowedScreens() override { return LoggedIn ? Screens : TScreenInfoArray(); }
  void OpenScreen(const QString &screenName) override { Opened << screenName; }
  QString ServerName() override { return QStringLiteral("(local)"); }
  QString DatabaseName() override { return QStringLiteral("Charity"); }
  QString LastUser() override { return User; }
  int SetupConditionCount() override { return LoggedIn ? int(Conditions.size()) : 0; }
  TSetupWizardCondition *GetSetupCondition(int index) override { return Conditions.at(index).get(); }

  bool LoggedIn = false;
  QString User = QStringLiteral("anna");
  TScreenInfoArray Screens;
  std::vector<std::unique_ptr<FakeCondition>> Conditions;
  QStringList Opened;
};
