/*
 * Loads and saves the Accounting set-up values, all of which are stored as connection properties.
 * Save writes every value under one transaction. Both Load and Save clamp the number of future
 * periods to 0 to 2, so a stored 5 reads as 2.
 */
#include "Accounting/VantoAccountingSettings.h"

#include "Accounting/VantoTable_Currency.h"
#include "Data/VantoConnection.h"
#include "KivVCL/PgTransaction.h"

namespace VantoAccountingSettings {

TAccountingSettings Load(TVantoConnection &connection)
{
  TAccountingSettings settings;
  settings.FiscalYear = FiscalYearChoiceOf(connection.GetIntProp(vpFiscalPeriodDiff));
  settings.FuturePeriodsAllowed = qBound(0, connection.GetIntProp(vpNumberFuturePeriodsAllowed), 2);
  settings.BaseCurrency = connection.GetStrProp(vpBaseCurrency);
  settings.AutoSupplyExchangeRate = connection.GetBoolProp(vpAutoSupplyExchangeRate);
  settings.EnforceValidRcCoa = connection.GetBoolProp(vpEnforceValidRcCoa);
  settings.AccountingAllowsBackPost = connection.GetBoolProp(vpAccountingAllowsBackPost);
  return settings;
}

void Save(TVantoConnection &connection, TVantoCurrencyTable &currencies, const TAccountingSettings &settings)
{
  PgTransaction transaction(connection.Pg());
  connection.SetIntProp(vpFiscalPeriodDiff, FiscalPeriodDiff(settings.FiscalYear));
  connection.SetIntProp(vpNumberFuturePeriodsAllowed, qBound(0, settings.FuturePeriodsAllowed, 2));
  // Only a changed base currency touches the currency table, so saving unchanged settings does not
  // reset that currency's rate.
  if (settings.BaseCurrency != connection.GetStrProp(vpBaseCurrency)) {
    if (!settings.BaseCurrency.isEmpty()) {
      currencies.Refresh();
      currencies.FindCodeOrFail(settings.BaseCurrency);
      currencies.Edit();
      // The base currency's rate against itself is 1, so amounts in it convert unchanged.
      currencies.SetLocalExchangeRate(1.0);
      currencies.PostOrCancel();
    }
    connection.SetStrProp(vpBaseCurrency, settings.BaseCurrency);
  }
  connection.SetBoolProp(vpAutoSupplyExchangeRate, settings.AutoSupplyExchangeRate);
  connection.SetBoolProp(vpEnforceValidRcCoa, settings.EnforceValidRcCoa);
  connection.SetBoolProp(vpAccountingAllowsBackPost, settings.AccountingAllowsBackPost);
  // Commit is the only commit, and it is reached only after every property has been written.
  transaction.Commit();
}

bool IsSetupComplete(TVantoConnection &connection, TVantoCurrencyTable &currencies)
{
  currencies.Refresh();
  const QString base = connection.GetStrProp(vpBaseCurrency);
  // An empty base fails without a lookup. A base code whose currency row no longer exists also
  // fails.
  return !base.isEmpty() && currencies.FindCode(base);
}

} // namespace VantoAccountingSettings
