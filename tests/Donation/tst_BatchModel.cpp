/*
 * Exercises the batch lifecycle against a test database: building a batch from a payment header,
 * saving donations into it, checking balances, moving it through statuses, deleting and
 * revalidating it, and the setup and period checks around closing. The BatchModel fixture seeds
 * currencies, RCs, COAs and their valid pairs in SetUp. NewBatch, Donation, Status and Balances
 * then build and inspect batches through that same connection, so each test starts from the seed
 * and adds its own rows. Several tests edit Batch, Donation or Gift rows with raw SQL to reach
 * states the public calls would refuse, then check the exact messages the model reports. One test
 * runs two connections on threads to check that concurrent saves don't collide.
 */
#include "Accounting/VantoPeriods.h"
#include "Donation/VantoBatchHeader.h"
#include "Donation/VantoBatchLock.h"
#include "Donation/VantoBatchOperations.h"
#include "Donation/VantoBatchStatus.h"
#include "Donation/VantoDonation.h"
#include "Donation/VantoDonationSave.h"
#include "Donation/VantoTable_Batch.h"
#include "KivVCL/KivQuery.h"
#include "tests/Donation/DonationTestSupport.h"
#include "tests/Accounting/MoneyText.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestSecurityManager.h"

#include <gtest/gtest.h>
#include <latch>
#include <thread>

namespace {

// A database set up for batches: base currency USD, a general RC and COA that combine, the
// suspense pair, and a helper that enters donations through the save path.
class BatchModel : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Opens the fixture's test database on this connection, which every insert and property below
    // goes through, so it must come first.
    db.Open(connection);
    // Two currencies: USD as the base with rate 1, and EUR at 1.1, which the header test reads
    // back as its exchange rate.
    connection.ExecuteCommand("INSERT INTO Currency (CurrencyID, Code, Description, LocalExchangeRate, DecimalPlaces) VALUES "
                              "(1, 'USD', 'Dollar', 1, 2), (2, 'EUR', 'Euro', 1.1, 2)");
    // R1 is general and RS is the suspense RC. The setup-check test turns IsGeneral off to reach
    // its "no general" messages.
    connection.ExecuteCommand(
        "INSERT INTO Rc (RcID, Code, Description, IsGeneral) VALUES (1, 'R1', 'General', true), (2, 'RS', 'Suspense', false)");
    connection.ExecuteCommand(
        "INSERT INTO Coa (CoaID, Code, Description, IsGeneral) VALUES (1, 'C1', 'Gifts', true), (2, 'CS', 'Suspense', false)");
    // The valid pairs are the general C1/R1 and the suspense CS/RS. Removing R1's pair is what
    // sends a batch to Error during revalidation.
    connection.ExecuteCommand("INSERT INTO ValidRcCoa VALUES (1, 'C1', 'R1'), (2, 'CS', 'RS')");
    // The base currency and the suspense codes are system properties. CheckBaseCurrency fails once
    // vpBaseCurrency is blank.
    connection.SetStrProp(vpBaseCurrency, "USD");
    connection.SetStrProp(vpSuspenseRc, "RS");
    connection.SetStrProp(vpSuspenseCoa, "CS");
  }

  // A batch with a header of one row per (type, currency, tendered, base) and Amount their sum.
  int NewBatch(const QList<std::tuple<const char *, const char *, const char *, const char *>> &rows,
               const QDate &date = QDate::currentDate())
  {
    // SetConnection must precede Open: the header test shows that Open throws "Connection not
    // assigned." otherwise.
    TBatchPmtHeader header;
    header.SetConnection(&connection);
    header.Open();
    // Each tuple becomes one appended and posted row. The amounts are given as text and parsed by
    // the fields.
    for (const auto &[type, currency, tendered, base] : rows) {
      header.Append();
      header.FieldByName("PaymentTypeCode").SetValue(QString::fromLatin1(type));
      header.FieldByName("TenderedCurrencyCode").SetValue(QString::fromLatin1(currency));
      header.FieldByName("TenderedAmount").SetValue(QString::fromLatin1(tendered));
      header.FieldByName("Amount").SetValue(QString::fromLatin1(base));
      header.Post();
    }
    // Returns the new BatchID. The first batch of a fresh database gets 1001.
    return VantoBatches::CreateBatch(connection, {QStringLiteral("Gifts of the week"), date}, header);
  }
  // A donation from the anonymous donor split into gifts to the general designee on R1/C1.
  static TDonationEntry Donation(const char *type, const char *currency, const QList<std::pair<const char *, const char *>> &gifts)
  {
    TDonationEntry d;
    // Donor 1 is used as both the entered and the resolved donor.
    d.EnteredDonorID = d.DonorID = 1;
    d.PaymentTypeCode = QString::fromLatin1(type);
    d.TenderedCurrencyCode = QString::fromLatin1(currency);
    d.ReceivedDate = QDate::currentDate();
    // The donation totals are summed from its gifts, so each built donation balances them. For
    // example, gifts of 60 and 25 give 85 tendered and 85 base.
    for (const auto &[tendered, base] : gifts) {
      TGiftEntry g;
      // Every gift goes to designee 3 on R1/C1, the valid general pair from SetUp.
      g.EnteredDesigneeID = g.DesigneeID = 3;
      g.RcCode = "R1";
      g.CoaCode = "C1";
      g.TenderedAmount = M(tendered);
      g.Amount = M(base);
      d.TenderedAmount = d.TenderedAmount + g.TenderedAmount;
      d.Amount = d.Amount + g.Amount;
      d.Gifts << g;
    }
    return d;
  }
  int Status(int batchID)
  {
    // Reads the raw status column. A missing batch yields 0.
    return QueryOptionalValue(connection, "SELECT BatchStatusID FROM Batch WHERE BatchID = $1", 0, {batchID}).toInt();
  }
  QString Balances(int batchID)
  {
    TVantoBatchTable batch;
    batch.OpenBatch(&connection, batchID);
    // Opens the batch afresh and runs the balance check. It returns the thrown message, or "(no
    // error)" when the check passes, which is what the tests compare against.
    return ErrorOf([&] { batch.CheckBatchBalances(); });
  }

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
};

// A first-of-month batch with USD 100 and EUR 50 (base 55) totals 155. It starts in Edit and
// unlocked, stamped with the current login as creator and editor, and its date opens the first
// fiscal period.
TEST_F(BatchModel, ANewBatchTakesItsPeriodTotalsAndStamps)
{
  const QDate date(QDate::currentDate().year(), QDate::currentDate().month(), 1);
  const int id = NewBatch({{"CASH", "USD", "100", "100"}, {"CHECK", "EUR", "50", "55"}}, date);
  EXPECT_EQ(id, 1001);
  TVantoBatchTable batch;
  batch.OpenBatch(&connection, id);
  EXPECT_EQ(batch.GetBatchStatusID(), bsEdit);
  EXPECT_EQ(batch.GetAmount(), M("155"));
  EXPECT_EQ(batch.GetTransactionDate(), date);
  EXPECT_EQ(batch.GetLockUser(), "");
  EXPECT_EQ(batch.GetEditor(), batch.CurrentLogin());
  EXPECT_EQ(batch.GetCreator(), batch.CurrentLogin());
  // The first batch opened the first period from its date.
  EXPECT_EQ(connection.GetIntProp(vpVANTOOpenPeriod), PeriodOfDate(date));
  // The stored period and year convert back to the same index as the date's period.
  EXPECT_EQ(TBatchFiscalPeriod({batch.GetFiscalPeriod(), batch.GetFiscalYear()}).Index(), PeriodOfDate(date));
}

TEST_F(BatchModel, BalanceChecksWithTheirMessages)
{
  // A CASH/USD 100 header fails with no donations, then balances once donations of 85 and 15 are
  // saved.
  const int id = NewBatch({{"CASH", "USD", "100", "100"}});
  EXPECT_EQ(Balances(id), "Internal Error:  This donations in this batch do not balance the batch payment header.");
  VantoDonationSave::SaveDonations(connection, id,
                                   {Donation("CASH", "USD", {{"60", "60"}, {"25", "25"}}), Donation("CASH", "USD", {{"15", "15"}})});
  EXPECT_EQ(Balances(id), "(no error)");
  // Each case breaks one invariant with raw SQL, checks the message that names it, then undoes the
  // change and checks that the batch balances again. This way every case starts from a balanced
  // batch.
  struct Case {
    const char *breaks;
    const char *undoes;
    const char *message;
  } cases[] = {
      {"UPDATE Gift SET Amount = Amount + 1 WHERE TenderedAmount = 25", "UPDATE Gift SET Amount = Amount - 1 WHERE TenderedAmount = 25",
       "Internal Error:  A donation in this batch is not balanced by its gifts."},
      {"UPDATE Donation SET PaymentTypeCode = 'CHECK' WHERE TenderedAmount = 15; UPDATE Gift SET Amount = Amount WHERE false",
       "UPDATE Donation SET PaymentTypeCode = 'CASH' WHERE TenderedAmount = 15",
       "Internal Error:  This donations in this batch do not balance the batch payment header."},
      {"UPDATE Batch SET Amount = 99", "UPDATE Batch SET Amount = 100",
       "Internal Error: The total batch payment header amount is not equal to the total batch amount."},
      {"UPDATE Gift SET DonorID = 2 WHERE TenderedAmount = 15", "UPDATE Gift SET DonorID = 1",
       "Internal Error: some denormalized gift attributes don't match their parent donation attributes."},
  };
  // The cases in turn: adding 1 to one gift's base unbalances its donation; moving the 15 donation
  // to CHECK leaves the CASH header row short; setting Batch.Amount to 99 mismatches the header
  // total of 100; changing a gift's DonorID to 2 disagrees with its donation's donor 1.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.breaks);
    connection.ExecuteCommand(c.breaks);
    EXPECT_EQ(Balances(id), c.message);
    // The undo must restore the exact prior state, or every later case would see the wrong
    // message.
    connection.ExecuteCommand(c.undoes);
    EXPECT_EQ(Balances(id), "(no error)");
  }
}

// Walks one batch through Edit, Completed, Approved, Unconfirmed Post and Posted, then deletes a
// second batch through the module.
TEST_F(BatchModel, StatusMovesAndDeleting)
{
  const int id = NewBatch({{"CASH", "USD", "10", "10"}});
  VantoDonationSave::SaveDonations(connection, id, {Donation("CASH", "USD", {{"10", "10"}})});
  TVantoBatchTable batch;
  // BeginEditing returns false both for this Edit batch and, below, for a Completed one, which it
  // moves back to Edit.
  EXPECT_FALSE(VantoBatches::BeginEditing(connection, batch, id));
  VantoBatches::MarkComplete(batch);
  EXPECT_EQ(Status(id), bsCompleted);
  EXPECT_FALSE(VantoBatches::BeginEditing(connection, batch, id)); // a completed batch goes back to Edit
  EXPECT_EQ(Status(id), bsEdit);
  // Approval requires Completed, so from Edit the message names status 1.
  EXPECT_EQ(ErrorOf([&] { VantoBatches::ApproveBatch(connection, id); }), "Internal Error: Batch status was 1");
  VantoBatches::MarkComplete(batch);
  // Unlocks the batch before approving it by ID.
  batch.UnlockBatch();
  VantoBatches::ApproveBatch(connection, id);
  EXPECT_EQ(Status(id), bsApproved);
  // The approver is stamped as the database session user.
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT Approver = session_user FROM Batch WHERE BatchID = $1", false, {id}).toBool(), true);
  // An Approved batch (status 3) can no longer be edited or deleted.
  EXPECT_EQ(ErrorOf([&] { VantoBatches::BeginEditing(connection, batch, id); }), "Internal Error: Batch Status (3) can not be edited.");
  EXPECT_EQ(ErrorOf([&] { VantoBatches::DeleteBatch(connection, id); }), "Internal Error: Batch status was 3");
  // Forces Unconfirmed Post (status 5) directly, then confirms with journal code J-77 to reach
  // Posted.
  connection.ExecuteCommand("UPDATE Batch SET BatchStatusID = 5 WHERE BatchID = $1", {id});
  VantoBatches::ConfirmBatch(connection, id, "J-77");
  EXPECT_EQ(Status(id), bsPosted);

  const int other = NewBatch({{"CASH", "USD", "10", "10"}});
  VantoDonationSave::SaveDonations(connection, other, {Donation("CASH", "USD", {{"10", "10"}})});
  // Grants the delete-batch permission for the module calls below.
  const TestSecurityManager session({"Donation.DeleteBatch"});
  TVantoDonationModule module;
  // With the module not yet connected and the word "delete" in lowercase, the deletion is refused
  // and the batch stays in Edit.
  EXPECT_FALSE(module.DeleteBatch(other, "delete"));
  EXPECT_EQ(Status(other), bsEdit);
  module.Connect(&connection);
  // Once connected and given "DELETE", the deletion succeeds.
  EXPECT_TRUE(module.DeleteBatch(other, "DELETE"));
  module.Disconnect();
  // Deleting keeps the batch row as Deleted (status 7), removes its donations and zeroes its
  // amount. A second delete is then refused with status 7.
  EXPECT_EQ(Status(other), bsDeleted);
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT COUNT(*) FROM Donation WHERE BatchID = $1", -1, {other}).toInt(), 0);
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT Amount FROM Batch WHERE BatchID = $1", "", {other}).toString(), "0.0000");
  EXPECT_EQ(ErrorOf([&] { VantoBatches::DeleteBatch(connection, other); }), "Internal Error: Batch status was 7");
}

// For both Approve (from Completed) and Confirm (from Unconfirmed Post), a failing balance check
// must leave status, lock user, lock version and journal code untouched, with no transaction left
// open.
TEST_F(BatchModel, AFailingApprovalOrConfirmationLeavesTheBatchUnlockedAsItWas)
{
  const int id = NewBatch({{"CASH", "USD", "10", "10"}});
  VantoDonationSave::SaveDonations(connection, id, {Donation("CASH", "USD", {{"10", "10"}})});
  // Joins the four columns into one string, so a single comparison detects a change to any of
  // them.
  const auto batchRow = [&] {
    return QueryOneValue(connection,
                         "SELECT BatchStatusID || '|' || LockUser || '|' || LockVersion || '|' || JournalPostCode FROM Batch "
                         "WHERE BatchID = $1",
                         {id})
        .toString();
  };
  struct Case {
    int status;
    std::function<void()> move;
  } cases[] = {
      {bsCompleted, [&] { VantoBatches::ApproveBatch(connection, id); }},
      {bsUnconfirmedPost, [&] { VantoBatches::ConfirmBatch(connection, id, "J-1"); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.status);
    // The balance check runs after the lock is taken: its failure must take the lock back too.
    connection.ExecuteCommand("UPDATE Batch SET BatchStatusID = $2, Amount = 99 WHERE BatchID = $1", {id, c.status});
    const QString before = batchRow();
    EXPECT_EQ(ErrorOf(c.move), "Internal Error: The total batch payment header amount is not equal to the total batch amount.");
    EXPECT_EQ(batchRow(), before);
    // No transaction may remain open after the failure.
    EXPECT_EQ(connection.Pg().TransactionDepth(), 0);
  }
}

// Builds a correction batch by hand. A source batch in status 6 (Posted) holds a 50 donation, and
// batch 2000 holds negated copies that point back to the originals, with a -50 header row.
TEST_F(BatchModel, DeletingACorrectionBatchUncorrectsItsSources)
{
  const int source = NewBatch({{"CASH", "USD", "50", "50"}});
  const int donationID = VantoDonationSave::SaveDonations(connection, source, {Donation("CASH", "USD", {{"50", "50"}})}).first();
  connection.ExecuteCommand("UPDATE Batch SET BatchStatusID = 6 WHERE BatchID = $1", {source});
  const int correction = InsertBatch(connection, 2000);
  connection.ExecuteCommand("UPDATE Batch SET IsCorrection = true, Amount = -50 WHERE BatchID = 2000");
  // Copies the donation, with negated amounts, into batch 2000 as DonationID 9000. The INSERT has
  // no column list, so it follows Donation's column order.
  connection.ExecuteCommand(
      "INSERT INTO Donation SELECT 9000, 2000, EnteredDonorID, EnteredDonorName, DonorID, DonorName, Memo, PaymentTypeCode, "
      "ReceivedDate, -TenderedAmount, TenderedCurrencyCode, -Amount, RootDonationID, DonationID, NULL, true, NULL "
      "FROM Donation WHERE DonationID = $1",
      {donationID});
  connection.ExecuteCommand(
      "INSERT INTO Gift SELECT 9001, 9000, 2000, DonorID, ReceivedDate, EnteredDesigneeID, EnteredDesigneeName, DesigneeID, "
      "DesigneeName, Memo, CoaCode, RcCode, -TenderedAmount, TenderedCurrencyCode, -Amount, RootGiftID, GiftID, NULL, true "
      "FROM Gift WHERE DonationID = $1",
      {donationID});
  // Marks the originals as corrected by the copies. Deleting the correction must clear these
  // links.
  connection.ExecuteCommand("UPDATE Donation SET CorrectedByDonationID = 9000 WHERE DonationID = $1", {donationID});
  connection.ExecuteCommand("UPDATE Gift SET CorrectedByGiftID = 9001 WHERE DonationID = $1", {donationID});
  connection.ExecuteCommand("INSERT INTO BatchPaymentType VALUES (1, 2000, 'CASH', -50, 'USD', -50)");

  // The header shows only new donations' totals and adds the reversals back on saving.
  TBatchPmtHeader header;
  header.SetConnection(&connection);
  header.LoadFromBatch(correction);
  ASSERT_EQ(header.RecordCount(), 1);
  EXPECT_EQ(header.GetTenderedAmount(), TMoney());
  EXPECT_EQ(header.GetAmount(), TMoney());
  EXPECT_TRUE(header.IsReversalOnlyCorrection());
  // Saving adds the -50 reversals back, so the stored row returns to -50/-50 and the batch still
  // balances.
  header.SaveToBatch(correction);
  EXPECT_EQ(
      QueryOptionalValue(connection, "SELECT TenderedAmount || '/' || Amount FROM BatchPaymentType WHERE BatchID = 2000", "").toString(),
      "-50.0000/-50.0000");
  EXPECT_EQ(Balances(correction), "(no error)");

  // Deleting clears the correction links on every source donation and gift, and marks the batch
  // Deleted.
  VantoBatches::DeleteBatch(connection, correction);
  EXPECT_TRUE(
      QueryOptionalValue(connection, "SELECT CorrectedByDonationID IS NULL FROM Donation WHERE DonationID = $1", false, {donationID})
          .toBool());
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT COUNT(*) FROM Gift WHERE CorrectedByGiftID IS NOT NULL", -1).toInt(), 0);
  EXPECT_EQ(Status(correction), bsDeleted);
}

// Header rows need a connection, default to the base currency, and must have a positive total.
// Each payment type and currency pair may appear only once, compared without regard to case.
TEST_F(BatchModel, HeaderRowsRefuseMissingNegativeAndDuplicateTotals)
{
  TBatchPmtHeader header;
  EXPECT_EQ(ErrorOf([&] { header.Open(); }), "Connection not assigned.");
  header.SetConnection(&connection);
  header.Open();
  header.Append();
  EXPECT_EQ(header.GetTenderedCurrencyCode(), "USD");
  header.FieldByName("PaymentTypeCode").SetValue("CASH");
  EXPECT_EQ(ErrorOf([&] { header.Post(); }), "You must supply a total.");
  header.FieldByName("TenderedAmount").SetValue("-5");
  EXPECT_EQ(ErrorOf([&] { header.Post(); }), "You must supply a positive total.");
  header.FieldByName("TenderedAmount").SetValue("12.345");
  EXPECT_EQ(header.GetTenderedAmount(), M("12.34")); // halves to even
  EXPECT_EQ(header.GetAmount(), M("12.34"));
  EXPECT_EQ(header.GetRate(), 1.0);
  header.Post();
  header.Append();
  // "cash" with USD duplicates the first row's CASH/USD, so the pair comparison ignores case.
  header.FieldByName("PaymentTypeCode").SetValue("cash");
  header.FieldByName("TenderedAmount").SetValue("1");
  EXPECT_EQ(ErrorOf([&] { header.Post(); }), "This would create a duplicate combination of Payment Type and Currency.");
  int supplied = 0;
  // Counts calls of the auto-rate hook. Switching to EUR with the auto rate on calls it once and
  // picks up the rate of 1.1.
  header.OnAutoRate = [&](TBatchPmtHeader &) { ++supplied; };
  header.SetAutoExchangeRate(true);
  header.FieldByName("TenderedCurrencyCode").SetValue("EUR");
  EXPECT_EQ(supplied, 1);
  EXPECT_EQ(header.GetRate(), 1.1);
  EXPECT_EQ(header.GetAmount(), M("1")); // a base amount already there stays until the total changes
  // Changing the total recomputes the base: 2 × 1.1 = 2.20.
  header.FieldByName("TenderedAmount").SetValue("2");
  EXPECT_EQ(header.GetAmount(), M("2.20"));
  header.Post();
  EXPECT_TRUE(header.IsMultiCurrency());
  // The total base is 12.34 + 2.20 = 14.54.
  EXPECT_EQ(header.TotalAmount(), M("14.54"));
  EXPECT_TRUE(header.LocatePair("CASH", "eur"));
}

// Revalidation moves an Approved batch to Error when its codes lose their valid pair, and back
// when the pair returns. A batch another user has locked is skipped.
TEST_F(BatchModel, RevalidationFollowsTheValidCombinations)
{
  const int id = NewBatch({{"CASH", "USD", "10", "10"}});
  VantoDonationSave::SaveDonations(connection, id, {Donation("CASH", "USD", {{"10", "10"}})});
  connection.ExecuteCommand("UPDATE Batch SET BatchStatusID = 3 WHERE BatchID = $1", {id});
  const int held = NewBatch({{"CASH", "USD", "10", "10"}});
  VantoDonationSave::SaveDonations(connection, held, {Donation("CASH", "USD", {{"10", "10"}})});
  connection.ExecuteCommand("UPDATE Batch SET BatchStatusID = 3 WHERE BatchID = $1", {held});
  // A second user's connection locks the held batch, so revalidation has to skip it.
  OtherUser clerk(db, "clerk");
  TVantoBatchTable theirs;
  theirs.OpenBatch(&clerk.Connection(), held);
  theirs.LockBatch();

  connection.ExecuteCommand("DELETE FROM ValidRcCoa WHERE RcCode = 'R1'");
  VantoBatches::TRevalidation result = VantoBatches::RevalidateBatches(connection);
  EXPECT_EQ(result.ToError, QList<int>{id});
  EXPECT_EQ(result.SkippedLocked, QList<int>{held}); // held by a live user: left for later
  EXPECT_EQ(Status(id), bsError);
  EXPECT_EQ(Status(held), bsApproved);

  connection.ExecuteCommand("INSERT INTO ValidRcCoa VALUES (1, 'C1', 'R1')");
  result = VantoBatches::RevalidateBatches(connection);
  EXPECT_EQ(result.BackToApproved, QList<int>{id});
  EXPECT_EQ(Status(id), bsApproved);

  // Without enforced combinations only unknown codes count.
  connection.ExecuteCommand("DELETE FROM ValidRcCoa WHERE RcCode = 'R1'");
  // With enforcement off, R1 and C1 still exist as codes, so no batch goes to Error.
  connection.SetBoolProp(vpEnforceValidRcCoa, false);
  EXPECT_TRUE(VantoBatches::RevalidateBatches(connection).ToError.isEmpty());
}

TEST_F(BatchModel, AccountingSetupRulesInOrder)
{
  // The seeded setup passes the check.
  EXPECT_EQ(ErrorOf([&] { VantoBatches::CheckAccountingSetup(connection, 0); }), "(no error)");
  // The changes build on each other. Each message shows which rule is reported first among those
  // failing at that point: for example, after all pairs are deleted and only the suspense pair is
  // restored, the general-pair rule is the one reported.
  struct Case {
    const char *change;
    const char *message;
  } cases[] = {
      {"DELETE FROM ValidRcCoa WHERE RcCode = 'RS'", "Suspense RC/COA combination is not valid."},
      {"DELETE FROM ValidRcCoa", "Suspense RC/COA combination is not valid."},
      {"INSERT INTO ValidRcCoa VALUES (2, 'CS', 'RS')", "There is no valid combination of a general RC and COA."},
      {"UPDATE Coa SET IsGeneral = false", "There are no COAs setup for general use."},
      {"UPDATE Rc SET IsGeneral = false", "There are no RCs setup for general use."},
      {"DELETE FROM ValidRcCoa; DELETE FROM Coa", "There are no COAs defined."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.change);
    connection.ExecuteCommand(c.change);
    EXPECT_EQ(ErrorOf([&] { VantoBatches::CheckAccountingSetup(connection, 0); }), c.message);
  }
  // A blank base currency fails the separate base-currency check.
  connection.SetStrProp(vpBaseCurrency, "");
  EXPECT_EQ(ErrorOf([&] { VantoBatches::CheckBaseCurrency(connection); }), "You must specify a base currency in system setup.");
}

// Two connections save into the same batch at once. Each runs 40 rounds of two donations holding
// three gifts, for 160 donations and 240 gifts in all, each with a distinct ID and no error.
TEST_F(BatchModel, TwoWorkstationsSavingDonationsAtOnce)
{
  const int id = NewBatch({{"CASH", "USD", "10", "10"}});
  TVantoConnection first, second;
  db.Open(first);
  db.Open(second);
  // The latch releases both threads only after both have arrived, so their saves overlap.
  std::latch start(2);
  QString failureA, failureB;
  const auto save = [&](TVantoConnection &c, QString &failure) {
    start.arrive_and_wait();
    // Each thread stores its own error text, which is checked after both have joined.
    failure = ErrorOf([&] {
      for (int i = 0; i < 40; ++i)
        VantoDonationSave::SaveDonations(c, id, {Donation("CASH", "USD", {{"1", "1"}, {"2", "2"}}), Donation("CASH", "USD", {{"3", "3"}})});
    });
  };
  std::thread a([&] { save(first, failureA); });
  std::thread b([&] { save(second, failureB); });
  a.join();
  b.join();
  EXPECT_EQ(failureA, "(no error)");
  EXPECT_EQ(failureB, "(no error)");
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT COUNT(DISTINCT DonationID) FROM Donation", 0).toInt(), 160);
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT COUNT(DISTINCT GiftID) FROM Gift", 0).toInt(), 240);
}

// Splits a base total by weights at two decimals so the parts sum exactly. 100 over three equal
// weights gives 33.33, 33.33 and 33.34 on the last, and 0.07 over 333/333/334 still sums to 0.07.
TEST(BaseAmounts, GiftsAddUpToTheirDonationExactly)
{
  const QList<TMoney> amounts = DistributeBaseAmount(M("100"), {M("1"), M("1"), M("1")}, 2);
  EXPECT_EQ(amounts, QList<TMoney>({M("33.33"), M("33.33"), M("33.34")}));
  const QList<TMoney> yen = DistributeBaseAmount(M("0.07"), {M("333"), M("333"), M("334")}, 2);
  EXPECT_EQ(yen.at(0) + yen.at(1) + yen.at(2), M("0.07"));
}

// The "no unposted batches" requirement for closing holds trivially until a period is open.
// Changing the fiscal period asks for confirmation before it would back-post unconfirmed batches.
TEST_F(BatchModel, ClosingWaitsForUnpostedBatchesAndTheFiscalPeriodAsks)
{
  TVantoDonationModule module;
  module.Connect(&connection);
  EXPECT_TRUE(module.UnpostedBatchesRequirement().IsSatisfied(false)); // no open period yet
  const QDate lastMonth = QDate::currentDate().addMonths(-1);
  const int id = NewBatch({{"CASH", "USD", "10", "10"}}, QDate(lastMonth.year(), lastMonth.month(), 1));
  EXPECT_EQ(module.UnpostedBatchesRequirement().GetCaption(), "No unposted batches");
  EXPECT_FALSE(module.UnpostedBatchesRequirement().IsSatisfied(false));
  // Posted (status 6) satisfies the requirement.
  connection.ExecuteCommand("UPDATE Batch SET BatchStatusID = 6 WHERE BatchID = $1", {id});
  EXPECT_TRUE(module.UnpostedBatchesRequirement().IsSatisfied(false));

  // In Unconfirmed Post (status 5) with back-posting disallowed, moving the period two past the
  // current month asks once. Refusing aborts with EKivAbort, and accepting lets the change
  // through.
  connection.ExecuteCommand("UPDATE Batch SET BatchStatusID = 5 WHERE BatchID = $1", {id});
  connection.SetBoolProp(vpAccountingAllowsBackPost, false);
  QStringList asked;
  module.SetConfirm([&](const QString &question) {
    asked << question;
    return false;
  });
  const int beyond = PeriodOfDate(QDate::currentDate()) + 2;
  EXPECT_THROW(module.FiscalPeriodNotify().PreChange(beyond), EKivAbort);
  EXPECT_EQ(asked, QStringList({"Changing the fiscal period like this would cause 1 unconfirmed batches to be back posted.  This would "
                                "require them to be reposted.  Would you like to continue?"}));
  module.SetConfirm([](const QString &) { return true; });
  EXPECT_NO_THROW(module.FiscalPeriodNotify().PreChange(beyond));
  module.Disconnect();
}

} // namespace
