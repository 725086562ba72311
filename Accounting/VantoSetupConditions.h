#pragma once

#include "Accounting/VantoAccountingScreens.h"
#include "Shell/VantoModule.h"

// The Accounting module's set-up tasks: each is done once its table holds a row, and
// opens the screen where the rows are made (through the security manager, so the user's
// rights apply).
class TAccountingSetupCondition : public TSetupWizardCondition
{
public:
  TAccountingSetupCondition(const TVantoModule &module, QString screenName) : fModule(module), fScreenName(std::move(screenName)) {}
  void Execute() override;

protected:
  // Whether every one of Tables holds at least one row.
  bool TablesHaveRows(const QStringList &tables) const;

private:
  const TVantoModule &fModule;
  QString fScreenName;
};

class TSetupWizardCondition_Currency : public TAccountingSetupCondition
{
public:
  explicit TSetupWizardCondition_Currency(const TVantoModule &module)
      : TAccountingSetupCondition(module, VantoAccountingScreens::ManageCurrencies)
  {}
  QString GetCaption() override;
  bool IsSatisfied() override { return TablesHaveRows({QStringLiteral("Currency")}); }
};

class TSetupWizardCondition_RcsAndCoas : public TAccountingSetupCondition
{
public:
  explicit TSetupWizardCondition_RcsAndCoas(const TVantoModule &module)
      : TAccountingSetupCondition(module, VantoAccountingScreens::ManageRcCoas)
  {}
  QString GetCaption() override;
  bool IsSatisfied() override { return TablesHaveRows({QStringLiteral("Rc"), QStringLiteral("Coa")}); }
};

class TSetupWizardCondition_AsmtScheme : public TAccountingSetupCondition
{
public:
  explicit TSetupWizardCondition_AsmtScheme(const TVantoModule &module)
      : TAccountingSetupCondition(module, VantoAccountingScreens::ManageAssessments)
  {}
  QString GetCaption() override;
  bool IsSatisfied() override { return TablesHaveRows({QStringLiteral("AssessmentScheme")}); }
};
