/*
 * Checks the currency window's exchange-rate line and the description edit. The line follows the
 * current row and the base-currency property and is recomputed when either changes. Text typed
 * into the description edit goes to the current row.
 */
#include "Accounting/Widgets/VantoManageCurrencyFrm.h"
#include "KivVCL/Widgets/KivDBEdit.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

TEST(ManageCurrencies, TheExchangeRateLineFollowsTheRowAndTheBaseCurrency)
{
  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  db.Open(connection);
  TVantoManageCurrencyForm empty(&connection);
  // With no currency rows the line is empty.
  EXPECT_EQ(empty.ExchangeRateLbl()->text(), "");
  connection.ExecuteCommand("INSERT INTO Currency (CurrencyID, Code, Description, LocalExchangeRate) VALUES "
                            "(1, 'EUR', 'Euro', 1.25), (2, 'XXX', 'None', 0)");
  TVantoManageCurrencyForm form(&connection);
  // With rows but no base currency set, the line says so. Setting the property updates the already
  // open form.
  EXPECT_EQ(form.ExchangeRateLbl()->text(), "(no base currency)");
  connection.SetStrProp(vpBaseCurrency, "USD");
  // The inverse rate is 1 / 1.25 = 0.800. XXX's stored rate of 0 shows as 1.000.
  EXPECT_EQ(form.ExchangeRateLbl()->text(), "USD = 1 EUR, 1 USD = 0.800 EUR");
  EXPECT_EQ(form.DescriptionEdit()->text(), "Euro");
  form.Currencies().Next();
  EXPECT_EQ(form.ExchangeRateLbl()->text(), "USD = 1 XXX, 1 USD = 1.000 XXX");
  EXPECT_EQ(form.DescriptionEdit()->text(), "None");
  // Typing into the edit box edits the current row.
  form.DescriptionEdit()->setText("No currency");
  form.DescriptionEdit()->setModified(true);
  form.DescriptionEdit()->UpdateRecord();
  EXPECT_TRUE(form.Currencies().IsEditing());
  EXPECT_EQ(form.Currencies().GetDescription(), "No currency");
  form.Currencies().Edit();
  form.Currencies().SetLocalExchangeRate(2);
  // Changing the rate to 2 while editing gives 1 / 2 = 0.500 at once.
  EXPECT_EQ(form.ExchangeRateLbl()->text(), "USD = 1 XXX, 1 USD = 0.500 XXX");
  form.SaveChanges();
  // SaveChanges posts the pending edit, so the table leaves edit mode and still holds both rows.
  EXPECT_FALSE(form.Currencies().IsEditing());
  EXPECT_EQ(form.Grid()->model()->rowCount(), 2);
}

} // namespace
