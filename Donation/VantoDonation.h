#pragma once

#include "Donation/VantoBatchOperations.h"
#include "Donation/VantoDonationClosing.h"
#include "KivVCL/KivDataChangeNotifier.h"
#include "Shell/VantoDeclaredModule.h"

#include <functional>

class TVantoAccountingModule;

// The Donation module: batches, donations, gifts, journals and receipts. While connected it
// keeps approved and posted batches in step with the RC/COA set-up (revalidating when the
// codes or the settings change), takes part in period closing ("No unposted batches") and
// may veto a change of the fiscal period.
class TVantoDonationModule : public TVantoDeclaredModule
{
public:
  TVantoDonationModule();
  ~TVantoDonationModule() override;

  void UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash) override;
  void Connect(TVantoConnection *connection) override;
  void Disconnect() override;

  TVantoAccountingModule *AccountingModule();

  // Asks a Yes/No/Cancel question; true only for Yes. Unset: the answer is No.
  void SetConfirm(std::function<bool(const QString &question)> confirm) { fConfirm = std::move(confirm); }
  bool Confirm(const QString &question);

  // The batch operations of the screens, each after the session's screen right.
  void ApproveBatch(int batchID);
  void ConfirmBatch(int batchID, const QString &journalPostCode);
  // Deletes only when Typed is exactly "DELETE"; answers whether it deleted.
  bool DeleteBatch(int batchID, const QString &typed);
  VantoBatches::TRevalidation RevalidateBatches();
  // Before posting: with forced receipting every batch (or once a week), approved donations
  // must have their receipts first; otherwise it opens the unreceipted donations and
  // abandons silently.
  void CheckForcedReceipting();

  TUnpostedBatchesClosingRequirement &UnpostedBatchesRequirement() { return fUnpostedBatches; }
  TDonationModuleFiscalPeriodNotify &FiscalPeriodNotify() { return fFiscalPeriodNotify; }

protected:
  TVantoModuleDeclaration Declare() override;

private:
  void SettingsChanged();
  void CodesChanged(bool validCombinations);

  TKivDataChangeNotifier fSettingsNotifier, fRcNotifier, fCoaNotifier, fValidRcCoaNotifier;
  TUnpostedBatchesClosingRequirement fUnpostedBatches{*this};
  TDonationModuleFiscalPeriodNotify fFiscalPeriodNotify{*this};
  std::function<bool(const QString &)> fConfirm;
  // The settings revalidation depends on, as last seen.
  int fFiscalPeriod = 0;
  bool fAllowsBackPost = false;
  bool fEnforceValidRcCoa = false;
  bool fRevalidating = false;
};
