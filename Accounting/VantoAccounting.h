#pragma once

#include "Accounting/VantoPeriodClosing.h"
#include "Shell/VantoDeclaredModule.h"

#include <QList>
#include <functional>
#include <memory>

class TSetupWizardCondition;

// The Accounting module: RC and COA codes, currencies, payment types, assessments and
// periods. Other modules register their period-closing requirements and fiscal-period
// notifiers here while they are connected.
class TVantoAccountingModule : public TVantoDeclaredModule
{
public:
  TVantoAccountingModule();
  ~TVantoAccountingModule() override;

  void UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash) override;
  // Forgets the temporarily opened period and adds the three set-up tasks.
  void Connect(TVantoConnection *connection) override;
  void Disconnect() override;

  // The registered requirements in registration order (not owned).
  void AddClosingRequirement(TVANTOPeriodClosingRequirement *requirement);
  void RemoveClosingRequirement(TVANTOPeriodClosingRequirement *requirement);
  const QList<TVANTOPeriodClosingRequirement *> &ClosingRequirements() const { return fClosingRequirements; }
  void AddFiscalPeriodNotifier(TFiscalPeriodPreChangeNotifier *notifier);
  void RemoveFiscalPeriodNotifier(TFiscalPeriodPreChangeNotifier *notifier);
  // Asks every notifier, the last registered first; one that throws vetoes.
  void NotifyFiscalPeriodChange(int newFiscalPeriod);

  // Starts the fiscal period from the open one when it was not set yet.
  void OpenPeriodStarted();
  // Whether the open period is started and every requirement is met (only testing them).
  bool CanClosePeriod();
  // Closes the open period OpenPeriod: asks every requirement applying (one may abandon by
  // EKivAbort), then moves the open period on by one unless another user moved it since it
  // was read, and starts the fiscal period if needed.
  void ClosePeriod(int openPeriod);
  // Starts the first open period by hand; it must not lie after today's.
  void StartFirstPeriod(int period);
  // Moves the fiscal period by Delta (one that is 0 stays 0) once the notifiers agreed.
  void MoveFiscalPeriod(int delta);

  // The temporarily opened period of this session: 0 when none was chosen, -1 once used.
  int TempOpenPeriod() const { return fTempOpenPeriod; }
  // Checks whether a period may be chosen now; fails with the message of the first rule broken.
  void CheckTempOpenAllowed();
  // Makes Period, which must be closed, the session's temporarily opened period.
  void SetTempOpenPeriod(int period);
  // Lets the user pick a closed period through the period picker and opens it for this session.
  void PromptToSelectTempVANTOOpenPeriod();
  // The new batch took the temporarily opened period: marks it used and tells the windows.
  void UseTempOpenPeriod();

  // The period picker of the widgets layer: Initial (0: today's) and, with Limit, the latest
  // allowed; answers whether OK was pressed, with the choice in Chosen.
  std::function<bool(int initial, bool limit, int &chosen)> PickPeriod;

protected:
  TVantoModuleDeclaration Declare() override;

private:
  TVantoConnection &SessionConnection() const;

  QList<TVANTOPeriodClosingRequirement *> fClosingRequirements;
  QList<TFiscalPeriodPreChangeNotifier *> fFiscalPeriodNotifiers;
  TNoFuturePeriodClosingRequirement fNoFutureRequirement{*this};
  std::vector<std::unique_ptr<TSetupWizardCondition>> fSetupConditions;
  int fTempOpenPeriod = 0;
};
