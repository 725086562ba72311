/*
 * Drives the new-batch dialog as a user would. Page 0 holds the description, date and period, page
 * 1 holds the payment-type totals, and the final Next saves and sets ModalResult. The fixture
 * gives each test a database with currencies, one general RC and COA, and the suspense pair, so
 * that the dialog's set-up checks pass. Other tests reopen a saved batch through a locked
 * TVantoBatchTable to edit it, to let the lock lapse, or to view a correction. RecordingUi gathers
 * the errors that the checks compare.
 */
#include "Accounting/VantoPeriods.h"
#include "Data/VantoConnection.h"
#include "Donation/VantoDonationSave.h"
#include "Donation/VantoTable_Batch.h"
#include "Donation/Widgets/VantoNewBatchFrm.h"
#include "KivVCL/KivQuery.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UserEvents.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A database ready for batches: USD as base currency, EUR at 1.1, a general RC and COA and
// the suspense pair.
class NewBatchHeader : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db.Open(connection);
    connection.ExecuteCommand("INSERT INTO Currency (CurrencyID, Code, Description, LocalExchangeRate, DecimalPlaces) VALUES "
                              "(1, 'USD', 'Dollar', 1, 2), (2, 'EUR', 'Euro', 1.1, 2)");
    connection.ExecuteCommand("INSERT INTO Rc (RcID, Code, Description, IsGeneral) VALUES (1, 'R1', 'General', true)");
    connection.ExecuteCommand("INSERT INTO Coa (CoaID, Code, Description, IsGeneral) VALUES (1, 'C1', 'Gifts', true)");
    // Makes C1 with R1 a valid pair, which the donation saved in the edit test depends on.
    connection.ExecuteCommand("INSERT INTO ValidRcCoa VALUES (1, 'C1', 'R1')");
    connection.SetStrProp(vpBaseCurrency, "USD");
    connection.SetStrProp(vpSuspenseRc, "R1");
    connection.SetStrProp(vpSuspenseCoa, "C1");
  }
  // The currency is set only when one is given. Otherwise the box keeps its current entry, so
  // repeated calls hit the same pair of payment type and currency.
  void AddTotal(TNewBatchHeaderForm &form, const QString &type, const QString &total, const QString &currency = {})
  {
    form.PaymentTypeBox()->setCurrentText(type);
    if (!currency.isEmpty())
      form.CurrencyBox()->setCurrentText(currency);
    form.TotalEdit()->setText(total);
    ClickThroughEvents(form.AddBtn());
  }
  // Makes a committed batch with a single CASH total and no description, for the tests that only
  // need one to exist.
  int CreateBatch(const QString &total)
  {
    TNewBatchHeaderForm form(&connection, nullptr);
    ClickThroughEvents(form.NextBtn());
    AddTotal(form, "CASH", total);
    ClickThroughEvents(form.NextBtn());
    return form.BatchID();
  }
  QVariant BatchValue(int batchID, const char *column)
  {
    // The column name is pasted into the SQL text, so only literal column names are passed. The
    // batch ID is bound as $1.
    return QueryOptionalValue(connection, QStringLiteral("SELECT %1 FROM Batch WHERE BatchID = $1").arg(QLatin1String(column)), {},
                              {batchID});
  }

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  RecordingUi ui;
};

TEST_F(NewBatchHeader, TheFirstBatchOpensThePeriodOfItsDateWithItsTotals)
{
  const QDate today = QDate::currentDate();
  TNewBatchHeaderForm form(&connection, nullptr, today);
  // With no period open yet, the first-period label is shown, and the period box names the period
  // of the date as not open.
  EXPECT_FALSE(form.FirstPeriodLbl()->isHidden());
  EXPECT_EQ(form.PeriodCombo()->currentText(), "Not Open - " + PeriodName(PeriodOfDate(today)));
  EXPECT_EQ(form.Calendar()->maximumDate(), today);
  EXPECT_FALSE(form.PrevBtn()->isEnabled());

  form.DescriptionEdit()->setText("Sunday offering");
  ClickThroughEvents(form.NextBtn());
  EXPECT_EQ(form.Wizard()->currentIndex(), 1);
  EXPECT_EQ(form.NextBtn()->text(), "OK");
  AddTotal(form, "CASH", "100");
  AddTotal(form, "CHECK", "25.5");
  EXPECT_EQ(ui.errors, QStringList());
  EXPECT_EQ(form.Header().RecordCount(), 2);
  ClickThroughEvents(form.NextBtn());

  ASSERT_GT(form.BatchID(), 0);
  EXPECT_EQ(form.ModalResult(), mrOk);
  // Saving the first batch opens the period of its date.
  EXPECT_EQ(connection.GetIntProp(vpVANTOOpenPeriod), PeriodOfDate(today));
  EXPECT_EQ(BatchValue(form.BatchID(), "Description").toString(), "Sunday offering");
  EXPECT_EQ(BatchValue(form.BatchID(), "TransactionDate").toDate(), today);
  EXPECT_EQ(BatchValue(form.BatchID(), "BatchStatusID").toInt(), 1);
  // 100 + 25.5 from the two totals added above.
  EXPECT_EQ(BatchValue(form.BatchID(), "Amount").toString().toDouble(), 125.5);
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT COUNT(*) FROM BatchPaymentType WHERE BatchID = $1", 0, {form.BatchID()}).toInt(), 2);
}

TEST_F(NewBatchHeader, RefusedTotalsAreShownAndLeaveTheHeaderAsItWas)
{
  TNewBatchHeaderForm form(&connection, nullptr);
  ClickThroughEvents(form.NextBtn());
  AddTotal(form, "CASH", "0");
  AddTotal(form, "CASH", "-5");
  // "0" and "-5" are refused with the first two errors. "10" is accepted, and "20" is refused
  // because CASH in the base currency is already there.
  AddTotal(form, "CASH", "10");
  AddTotal(form, "CASH", "20");
  EXPECT_EQ(ui.errors, QStringList({"You must supply a total.", "You must supply a positive total.",
                                    "This would create a duplicate combination of Payment Type and Currency."}));
  EXPECT_EQ(form.Header().RecordCount(), 1);
  // Delete acts on the grid's current row, so the row is made current first.
  form.Grid()->setCurrentIndex(form.Grid()->model()->index(0, 0));
  ClickThroughEvents(form.DeleteBtn());
  EXPECT_EQ(form.Header().RecordCount(), 0);
  ClickThroughEvents(form.PrevBtn());
  EXPECT_EQ(form.Wizard()->currentIndex(), 0);
  ClickThroughEvents(form.CancelBtn());
  EXPECT_EQ(form.ModalResult(), mrCancel);
  // Nothing reaches the Batch table until the final Next, so cancelling leaves it empty.
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT COUNT(*) FROM Batch", 0).toInt(), 0);
}

TEST_F(NewBatchHeader, AForeignCurrencyTotalTakesTheAutoSuppliedRate)
{
  connection.SetBoolProp(vpAutoSupplyExchangeRate, true);
  TNewBatchHeaderForm form(&connection, nullptr);
  EXPECT_TRUE(form.AutoExchangeRate()->isChecked());
  form.MultiCurrencyCheckBox()->setChecked(true);
  ClickThroughEvents(form.NextBtn());
  AddTotal(form, "CASH", "100", "EUR");
  EXPECT_EQ(ui.errors, QStringList());
  ASSERT_EQ(form.Header().RecordCount(), 1);
  form.Header().First();
  // EUR has a rate of 1.1, so 100 tendered becomes 110 in the base currency.
  EXPECT_EQ(form.Header().GetAmount(), TMoney::FromText("110"));
  EXPECT_EQ(form.AutoRateBox()->count(), 1);
}

TEST_F(NewBatchHeader, ChoosingAPeriodMovesTheDateAndTheFiscalPeriodLabelFollows)
{
  const QDate today(2026, 3, 15);
  connection.SetIntProp(vpVANTOOpenPeriod, PeriodIndex(2, 2026));
  connection.SetIntProp(vpNumberFuturePeriodsAllowed, 1);
  connection.SetIntProp(vpFiscalPeriodDiff, 6);
  TNewBatchHeaderForm form(&connection, nullptr, today);
  EXPECT_TRUE(form.FirstPeriodLbl()->isHidden());
  ASSERT_EQ(form.PeriodCombo()->count(), 2);
  // The period box offers the open period (February) and the one allowed future period. The date
  // starts in the open period with the day kept, so March 15 becomes February 15.
  EXPECT_EQ(form.Calendar()->selectedDate(), QDate(2026, 2, 15));
  // A fiscal difference of 6 maps calendar month 2 to fiscal period 08.
  EXPECT_EQ(form.FiscalPeriodLbl()->text(), "Fiscal Period: 2026-08");
  form.PeriodCombo()->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
  // is emitted by hand to run the dialog's handler.
  Q_EMIT form.PeriodCombo()->activated(1);
  EXPECT_EQ(form.Calendar()->selectedDate(), today);
  EXPECT_EQ(form.FiscalPeriodLbl()->text(), "Fiscal Period: 2026-09");
  // Clicking a date in February moves the period box back to its first entry.
  Q_EMIT form.Calendar()->clicked(QDate(2026, 2, 3));
  EXPECT_EQ(form.PeriodCombo()->currentIndex(), 0);
  EXPECT_EQ(form.Calendar()->selectedDate(), QDate(2026, 2, 3));
}

TEST_F(NewBatchHeader, EditingABatchShowsItsHeaderKeepsTotalsInUseAndSavesUnderItsLock)
{
  int batchID = 0;
  {
    TNewBatchHeaderForm form(&connection, nullptr);
    form.DescriptionEdit()->setText("First");
    ClickThroughEvents(form.NextBtn());
    AddTotal(form, "CASH", "10");
    AddTotal(form, "CHECK", "5");
    ClickThroughEvents(form.NextBtn());
    batchID = form.BatchID();
  }
  ASSERT_GT(batchID, 0);
  TDonationEntry donation;
  donation.EnteredDonorID = donation.DonorID = 1;
  donation.PaymentTypeCode = "CASH";
  donation.TenderedCurrencyCode = "USD";
  donation.ReceivedDate = QDate::currentDate();
  donation.TenderedAmount = donation.Amount = TMoney::FromText("10");
  TGiftEntry gift;
  gift.EnteredDesigneeID = gift.DesigneeID = 3;
  gift.RcCode = "R1";
  gift.CoaCode = "C1";
  gift.TenderedAmount = gift.Amount = TMoney::FromText("10");
  donation.Gifts << gift;
  // A saved CASH donation puts the CASH total in use, so that total cannot be deleted.
  VantoDonationSave::SaveDonations(connection, batchID, {donation});

  TVantoBatchTable batch;
  batch.OpenBatch(&connection, batchID);
  batch.LockBatchAfresh();
  TNewBatchHeaderForm form(batch);
  EXPECT_EQ(form.windowTitle(), "Edit Batch: " + QString::number(batchID));
  EXPECT_EQ(form.DescriptionEdit()->text(), "First");
  EXPECT_FALSE(form.MultiCurrencyCheckBox()->isChecked());
  EXPECT_TRUE(form.InactivityTimer()->isActive());
  // An edit form starts its inactivity timer at 600000 ms, that is ten minutes.
  EXPECT_EQ(form.InactivityTimer()->interval(), 600000);
  ASSERT_EQ(form.Header().RecordCount(), 2);
  // The grid edits amounts, never the pair of a total.
  EXPECT_FALSE(form.Grid()->model()->flags(form.Grid()->model()->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(form.Grid()->model()->flags(form.Grid()->model()->index(0, 1)) & Qt::ItemIsEditable);

  ClickThroughEvents(form.NextBtn());
  // Rows are deleted from the bottom up, so row 0 still names the first record after row 1 goes.
  // CHECK is deleted, and CASH is refused because a donation uses it.
  for (int row = 1; row >= 0; --row) {
    form.Grid()->setCurrentIndex(form.Grid()->model()->index(row, 0));
    ClickThroughEvents(form.DeleteBtn());
  }
  EXPECT_EQ(ui.errors, QStringList({"There are donations of this type in the batch."}));
  ASSERT_EQ(form.Header().RecordCount(), 1);
  form.Header().First();
  EXPECT_EQ(form.Header().GetPaymentTypeCode(), "CASH");
  ASSERT_TRUE(form.Grid()->model()->setData(form.Grid()->model()->index(0, 1), "12"));
  form.DescriptionEdit()->setText("First, corrected");
  // The first Next above only moved to page 1. This one saves, under the lock taken before the
  // form was built.
  ClickThroughEvents(form.NextBtn());
  EXPECT_EQ(form.ModalResult(), mrOk);
  EXPECT_EQ(BatchValue(batchID, "Description").toString(), "First, corrected");
  EXPECT_EQ(BatchValue(batchID, "Amount").toString().toDouble(), 12.0);
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT COUNT(*) FROM BatchPaymentType WHERE BatchID = $1", 0, {batchID}).toInt(), 1);
}

TEST_F(NewBatchHeader, AnIdleDialogReleasesTheLockAndOkTakesItAgain)
{
  const int batchID = CreateBatch("10");
  TVantoBatchTable batch;
  batch.OpenBatch(&connection, batchID);
  batch.LockBatchAfresh();
  TNewBatchHeaderForm form(batch);
  EXPECT_FALSE(BatchValue(batchID, "LockUser").toString().isEmpty());
  // A 1 ms interval makes the idle release happen at once. RunEventsUntil keeps processing events
  // until LockUser is cleared, and the timer does not restart afterwards.
  form.InactivityTimer()->start(1);
  EXPECT_TRUE(RunEventsUntil([&] { return BatchValue(batchID, "LockUser").toString().isEmpty(); }));
  EXPECT_FALSE(form.InactivityTimer()->isActive());
  form.DescriptionEdit()->setText("Saved after a pause");
  ClickThroughEvents(form.NextBtn());
  // The lock has lapsed, yet saving succeeds with no error, which shows that OK takes the lock
  // again.
  ClickThroughEvents(form.NextBtn());
  EXPECT_EQ(ui.errors, QStringList());
  EXPECT_EQ(BatchValue(batchID, "Description").toString(), "Saved after a pause");
}

TEST_F(NewBatchHeader, AReversalOnlyCorrectionBatchShowsItsTotalsReadOnly)
{
  const int batchID = CreateBatch("10");
  // The flag is set straight in the table, which makes this a correction batch.
  connection.ExecuteCommand(QStringLiteral("UPDATE Batch SET IsCorrection = true WHERE BatchID = %1").arg(batchID));
  TVantoBatchTable batch;
  batch.OpenBatch(&connection, batchID);
  batch.LockBatchAfresh();
  TNewBatchHeaderForm form(batch);
  ASSERT_EQ(form.Header().RecordCount(), 1);
  EXPECT_FALSE(form.AddBtn()->isEnabled());
  EXPECT_FALSE(form.DeleteBtn()->isEnabled());
  // Add and Delete are disabled, and even the amount column, editable in an ordinary batch, is
  // read-only here.
  EXPECT_FALSE(form.Grid()->model()->flags(form.Grid()->model()->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(NewBatchHeader, NewBatchChecksTheSetUpBeforeTheDialogShows)
{
  connection.SetStrProp(vpBaseCurrency, "");
  // NewBatch checks the base currency before the suspense COA, and fails before any dialog is
  // built.
  EXPECT_EQ(ErrorOf([&] { NewBatch(connection, nullptr); }), "You must specify a base currency in system setup.");
  connection.SetStrProp(vpBaseCurrency, "USD");
  connection.SetStrProp(vpSuspenseCoa, "");
  EXPECT_EQ(ErrorOf([&] { NewBatch(connection, nullptr); }), "Suspense COA is not defined.");
}

} // namespace
