#pragma once

#include "Accounting/VantoMoney.h"
#include "Data/VantoListCodeTable.h"

#include <QDateTime>

// The currencies (tiCurrency): the rate to the base currency and the decimals of amounts.
// Every post stamps LastUpdate and keeps the base currency's rate at 1.0 (telling the user
// when it had to); the base currency cannot be deleted; a rate must be a number of at
// least 0.
class TVantoCurrencyTable : public TVantoListCodeTable
{
public:
  TVantoCurrencyTable();

  double GetLocalExchangeRate() const;
  void SetLocalExchangeRate(double value);
  QDateTime GetLastUpdate() const;
  void SetLastUpdate(const QDateTime &value);
  int GetDecimalPlaces() const;
  void SetDecimalPlaces(int value);

  // Amount rounded half-even to the decimals of currency Code; unchanged for an unknown
  // code. Moves to the currency's row.
  TMoney RoundToCurrency(const QString &code, TMoney amount);
  // Amount in the workstation's number form with the currency's decimals, or the regional
  // currency digits for an unknown code. Moves to the currency's row.
  QString FormatAmount(const QString &code, TMoney amount, const QLocale &locale = QLocale());

protected:
  void DoEvent(TKivDataSetEvent event) override;

private:
  bool IsBaseCurrency();
  // Finds Code as the server compares codes: without regard to case.
  bool FindCurrency(const QString &code);
};

// The payment types (tiPaymentType).
class TVantoPaymentTypeTable : public TVantoListCodeTable
{
public:
  TVantoPaymentTypeTable() : TVantoListCodeTable(tiPaymentType) {}
};
