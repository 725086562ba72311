#pragma once

#include "Accounting/VantoTable_Currency.h"
#include "Donation/VantoPaymentHeaderRules.h"
#include "KivVCL/KivVarArrayDataSet.h"

#include <QStringList>
#include <functional>

class TVantoConnection;

// The payment header: the declared totals of a batch per payment type and tendered currency,
// held in memory while the batch screens edit them. Rows keep rate and base amount consistent
// as they are typed (VantoPaymentHeaderRules); the reversal entries of a correction batch are
// left out of the totals shown and added back on saving.
class TBatchPmtHeader : public TKivVarArrayDataSet
{
public:
  TBatchPmtHeader();

  void SetConnection(TVantoConnection *connection) { fConnection = connection; }
  TVantoConnection *Connection() const { return fConnection; }
  bool AutoExchangeRate() const { return fAutoExchangeRate; }
  void SetAutoExchangeRate(bool value) { fAutoExchangeRate = value; }
  // Told when a row's rate was supplied from its currency.
  std::function<void(TBatchPmtHeader &)> OnAutoRate;

  int BatchID() const { return fBatchID; }
  void LoadFromBatch(int batchID);
  // Replaces the batch's stored totals with the header's in one transaction.
  void SaveToBatch(int batchID);
  bool IsMultiCurrency();
  bool IsReversalOnlyCorrection();
  QStringList PaymentTypeCodes(const QString &currency = {});
  QStringList CurrencyCodes(const QString &paymentType = {});
  // Finds the row of a pair, without regard to case; both must be given.
  bool LocatePair(const QString &paymentType, const QString &currency);
  // The sum of the base amounts of all rows.
  TMoney TotalAmount();

  TMoney GetTenderedAmount() const;
  TMoney GetAmount() const;
  QString GetPaymentTypeCode() const;
  QString GetTenderedCurrencyCode() const;
  double GetRate() const;
  // The currency table the header rounds with (open while the header is).
  TVantoCurrencyTable &Currencies() { return fCurrencies; }

protected:
  void FieldsCreated() override;
  void DoEvent(TKivDataSetEvent event) override;

private:
  TVantoConnection &CheckedConnection() const;
  TPmtHeaderCurrencies CurrencyRules();
  QString BaseCurrency() const;
  QString CurrentKey() const;
  void FieldChanged(TPmtHeaderField field);
  void RebuildKeys();
  // The sum of Column over the batch's reversal donations of a pair.
  TMoney ReversalSum(const QString &column, const QString &paymentType, const QString &currency);

  TVantoConnection *fConnection = nullptr;
  TVantoCurrencyTable fCurrencies;
  bool fAutoExchangeRate = false;
  int fBatchID = 0;
  QString fLastCurrency;
  QStringList fKeys; // sorted
  bool fApplyingRules = false;
  bool fLoading = false;
  bool fEditingStored = false;
};
