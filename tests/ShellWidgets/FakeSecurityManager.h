#pragma once

#include "Shell/SecurityManagerLink.h"
#include "Shell/VantoModule.h"
#include "tests/support/TestSecurityManager.h"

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

// A security manager whose session, screens and conditions a test sets; it fires the
// links at login and logout like the real one and starts logged out.
class FakeSecurityManager : public TestSecurityManager
{
public:
  FakeSecurityManager() { LoggedIn = false; }

  void Login() override
  {
    LoggedIn = true;
    TSecurityManagerLink::FireLoginChange(this);
  }
  void Logout() override
  {
    if (!LoggedIn)
      return;
    TSecurityManagerLink::FireBeforeLogout(this);
    LoggedIn = false;
    TSecurityManagerLink::FireLoginChange(this);
  }
  TScreenInfoArray GetAllowedScreens() override { return LoggedIn ? Screens : TScreenInfoArray(); }
  void OpenScreen(const QString &screenName) override { Opened << screenName; }
  int SetupConditionCount() override { return LoggedIn ? int(Conditions.size()) : 0; }
  TSetupWizardCondition *GetSetupCondition(int index) override { return Conditions.at(index).get(); }

  TScreenInfoArray Screens;
  std::vector<std::unique_ptr<FakeCondition>> Conditions;
  QStringList Opened;
};
