#pragma once

#include "Accounting/VantoPeriods.h"

#include <QString>

class TVantoConnection;
class TVantoCurrencyTable;

// What the Accounting page of the System Setup dialog shows and stores.
struct TAccountingSettings {
  TFiscalYearChoice FiscalYear;
  int FuturePeriodsAllowed = 0; // 0..2
  QString BaseCurrency;
  bool AutoSupplyExchangeRate = false;
  bool EnforceValidRcCoa = false;
  bool AccountingAllowsBackPost = false;
};

namespace VantoAccountingSettings {

TAccountingSettings Load(TVantoConnection &connection);
// Stores Settings in one transaction. A newly chosen base currency is found in Currencies
// (it must exist) and gets the rate 1.0 first; an empty choice clears the setting.
void Save(TVantoConnection &connection, TVantoCurrencyTable &currencies, const TAccountingSettings &settings);
// Set-up is complete when the base currency names a currency (Currencies is read again).
bool IsSetupComplete(TVantoConnection &connection, TVantoCurrencyTable &currencies);

} // namespace VantoAccountingSettings
