/*
 * Drives the accounting module's settings page. It loads a stored fiscal offset and enables the
 * beginning-year box only for a non-January start. It previews the current fiscal period and saves
 * the offset, base currency and valid RC/COA flag to connection properties.
 */
#include "Accounting/VantoAccounting.h"
#include "Accounting/VantoPeriods.h"
#include "Accounting/Widgets/VantoAccountingModulePropFrm.h"
#include "KivVCL/KivQuery.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(AccountingPropForm, LoadsAndStoresTheSettingsWithANewBaseCurrencyAtRateOne)
{
  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  db.Open(connection);
  connection.ExecuteCommand("INSERT INTO Currency (CurrencyID, Code, Description, LocalExchangeRate) VALUES "
                            "(1, 'USD', 'Dollar', 1), (2, 'EUR', 'Euro', 1.25)");
  // An offset of 12 is outside the accepted range, so the month box loads at index 0 and the check
  // box is disabled.
  connection.SetIntProp(vpFiscalPeriodDiff, 12); // out of range: January
  TVantoAccountingModule module;
  module.SetConnection(&connection);
  TVantoAccountingModulePropForm page(&module);
  page.LoadSettings();
  EXPECT_EQ(page.FiscalYearMonthBox()->currentIndex(), 0);
  EXPECT_FALSE(page.UsesBeginningCalendarYearBox()->isEnabled());
  EXPECT_FALSE(page.IsSetupComplete());
  // The first entry is the empty choice, and currencies follow ordered by code as "Code;
  // Description".
  EXPECT_EQ(page.BaseCurrencyBox()->count(), 3); // none, then "EUR; Euro", "USD; Dollar"
  EXPECT_EQ(page.BaseCurrencyBox()->itemText(1), "EUR; Euro");

  page.FiscalYearMonthBox()->setCurrentIndex(9);
  EXPECT_TRUE(page.UsesBeginningCalendarYearBox()->isEnabled());
  const int today = PeriodOfDate(QDate::currentDate());
  // Index 9 is October, an offset of 3, so the label shows today's period moved three months
  // ahead.
  EXPECT_EQ(page.FiscalPeriodLbl()->text(), PeriodCode(today + 3));
  page.BaseCurrencyBox()->setCurrentIndex(1);
  page.EnforceValidRcCoa()->setChecked(false);
  page.SaveSettings();
  EXPECT_EQ(connection.GetIntProp(vpFiscalPeriodDiff), 3);
  EXPECT_EQ(connection.GetStrProp(vpBaseCurrency), "EUR");
  EXPECT_FALSE(connection.GetBoolProp(vpEnforceValidRcCoa));
  // Choosing EUR as base currency resets its stored rate from 1.25 to 1.
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT LocalExchangeRate FROM Currency WHERE Code = 'EUR'", 0).toDouble(), 1.0);
  EXPECT_TRUE(page.IsSetupComplete());
}

} // namespace
