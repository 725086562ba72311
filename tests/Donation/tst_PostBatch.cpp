/*
 * Exercises posting against a database through the PostingDatabase fixture, whose helpers create
 * approved batches and read back journal lines, details, status and row counts. One batch is
 * posted and then confirmed, and a mixed batch is checked for grouping and balance. A table of
 * failures confirms that each leaves the journal row count, the status and the lock as they were.
 * The last tests go through the module's permission and revalidation path, a row lock held by
 * another connection, and two vantoctl processes posting the same batch at once.
 */
#include "Donation/VantoBatchOperations.h"
#include "Donation/VantoBatchStatus.h"
#include "Donation/VantoDonation.h"
#include "Donation/VantoPosting.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgTransaction.h"
#include "tests/Donation/PostingFixture.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestSecurityManager.h"
#include "tests/support/VantoctlRunner.h"

#include <gtest/gtest.h>

namespace {

using PostBatch = PostingDatabase;

TEST_F(PostBatch, WorkedExampleIsWrittenLineByLineAndWaitsForConfirmation)
{
  // The same worked example as the journal unit test: one gift of 100 from Smith to Jones.
  const int id = ApprovedBatch(1001, {{Smith, Jones, "100.00"}});
  // Generating writes the rows but leaves the batch unconfirmed; it is marked posted only by
  // ConfirmBatch.
  VantoPosting::GenerateJournal(connection, id);
  EXPECT_EQ(Journal(id), QStringList({"DN Clearing|CR|CC|100.0000|0.0000", "DON: Smith to Jones|R1|C1|0.0000|100.0000",
                                      "DON ASMT: STD 12.50%|R1|AC|12.5000|0.0000", "DN Assessment Distribution|R8|AC|0.0000|5.0000",
                                      "DN Assessment Distribution|R9|AC|0.0000|7.5000"}));
  EXPECT_EQ(Details(id), QStringList({"1|100101|DN Clearing|CR|CC|100.0000|0.0000|DN Clearing",
                                      "2|100101|DON: Smith to Jones|R1|C1|0.0000|100.0000|DON: Smith to Jones",
                                      "3|100101|DON ASMT: STD 12.50%|R1|AC|12.5000|0.0000|DON ASMT: STD 12.50%",
                                      "4|100101|DN Assessment Distribution|R8|AC|0.0000|5.0000|DN Assessment Distribution",
                                      "4|100101|DN Assessment Distribution|R9|AC|0.0000|7.5000|DN Assessment Distribution"}));
  EXPECT_EQ(Status(id), bsUnconfirmedPost);
  const PgResult batch = connection.Execute(
      "SELECT LockUser, FiscalPeriod > 0, BatchStatusLastUpdate > CreationDate - interval '1 second' FROM Batch WHERE BatchID = $1", {id});
  // The posting lock is released, so LockUser is back to empty.
  EXPECT_EQ(batch.Text(0, 0), "");
  EXPECT_TRUE(batch.Value(0, 1).toBool()); // the fiscal period was assigned
  // The status update time was set no earlier than a second before the batch's creation date.
  EXPECT_TRUE(batch.Value(0, 2).toBool());

  // Confirming keeps the journal and records accounting's journal ID.
  VantoBatches::ConfirmBatch(connection, id, "GJ-2041");
  EXPECT_EQ(Status(id), bsPosted);
  EXPECT_EQ(JournalRowCount(id), 10);
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT JournalPostCode FROM Batch WHERE BatchID = $1", "", {id}).toString(), "GJ-2041");
}

TEST_F(PostBatch, EntriesGroupAndBalanceOverManyGifts)
{
  // Detail posting is turned off so that donation entries group.
  connection.SetBoolProp(vpPostInDetail, false);
  const int id = ApprovedBatch(1002, {{Smith, Jones, "10", "", "R1", "C2"},
                                      {Brown, Jones, "20", "", "R1", "C2"},
                                      {Smith, 4, "5", "unclear"},
                                      {Brown, 4, "6"},
                                      {Smith, 3, "7", "Building"},
                                      {Smith, Adams, "-33.33"}});
  VantoPosting::GenerateJournal(connection, id);
  // Clearing takes 10 + 20 + 5 + 6 + 7 − 33.33 = 14.67. Only the −33.33 gift is assessed: R8 5 %
  // is 1.6665, and R9 7.5 % is 2.49975, which halves to even at 2.4998. The assessment credit of
  // 4.1663 is their sum, not 12.5 % of 33.33 rounded once, which would give 4.1662.
  EXPECT_EQ(Journal(id), QStringList({"DN Clearing|CR|CC|14.6700|0.0000", "2 SDN: Suspense DN|R1|C1|0.0000|11.0000",
                                      "GDN:Smith-Building|R1|C1|0.0000|7.0000", "DON: Smith to Adams|R1|C1|33.3300|0.0000",
                                      "2 Donations to Jones|R1|C2|0.0000|30.0000", "DON ASMT: STD 12.50%|R1|AC|0.0000|4.1663",
                                      "DN Assessment Distribution|R8|AC|1.6665|0.0000", "DN Assessment Distribution|R9|AC|2.4998|0.0000"}));
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT SUM(Debit) = SUM(Credit) FROM JournalEntry WHERE BatchID = $1", false, {id}).toBool(),
            true);
  EXPECT_EQ(
      QueryOptionalValue(connection, "SELECT SUM(Debit) = SUM(Credit) FROM JournalEntryDetail WHERE BatchID = $1", false, {id}).toBool(),
      true);
  // Every detail belongs to its gift and its entry; the entries are the sums of their details.
  EXPECT_EQ(QueryOptionalValue(connection,
                               "SELECT COUNT(*) FROM JournalEntry E WHERE E.BatchID = $1 AND (E.Debit - E.Credit) <> "
                               "(SELECT SUM(D.Debit - D.Credit) FROM JournalEntryDetail D WHERE D.JournalEntryID = E.JournalEntryID)",
                               -1, {id})
                .toInt(),
            0);
}

TEST_F(PostBatch, FailuresLeaveNothingWrittenAndTheStatusAsItWas)
{
  // Turns an SQL text into a per-batch change; the batch ID is bound only when the statement has a
  // $1 placeholder.
  const auto sql = [this](const char *statement) {
    return [this, statement](int id) {
      if (QString::fromLatin1(statement).contains(QLatin1String("$1")))
        connection.ExecuteCommand(statement, {id});
      else
        connection.ExecuteCommand(statement);
    };
  };
  // Status is what the batch must still be afterwards. The last case adds a trigger that adds
  // 0.0001 to each clearing entry's debit on insert, so that only the balance check can catch the
  // fault.
  struct Case {
    const char *name;
    QList<TGiftRow> gifts;
    std::function<void(int)> change;
    int status;
    const char *message; // %1 the batch
  } cases[] = {
      {"an error batch",
       {{Smith, Jones, "10"}},
       sql("UPDATE Batch SET BatchStatusID = 4 WHERE BatchID = $1"),
       bsError,
       "This batch (%1) has been changed to ERROR status."},
      {"a completed batch",
       {{Smith, Jones, "10"}},
       sql("UPDATE Batch SET BatchStatusID = 2 WHERE BatchID = $1"),
       bsCompleted,
       "Internal Error: Invalid BatchStatus (2) for posting batch (%1)."},
      {"an unconfirmed batch",
       {{Smith, Jones, "10"}},
       sql("UPDATE Batch SET BatchStatusID = 5 WHERE BatchID = $1"),
       bsUnconfirmedPost,
       "Internal Error: Invalid BatchStatus (5) for posting batch (%1)."},
      {"journal rows already there",
       {{Smith, Jones, "10"}},
       sql("INSERT INTO JournalEntry (BatchID, Description, JournalEntryTypeID, RcCode, CoaCode) VALUES ($1, 'old', 1, 'CR', 'CC')"),
       bsApproved,
       "Internal Error: Batch (%1) already has 1 journal entries."},
      {"clearing pair not valid",
       {{Smith, Jones, "10"}},
       sql("DELETE FROM ValidRcCoa WHERE RcCode = 'CR'"),
       bsApproved,
       "Clearing RC/COA combination is not valid."},
      {"an assessment pair not valid",
       {{Smith, Jones, "10"}},
       sql("DELETE FROM ValidRcCoa WHERE RcCode = 'R9'"),
       bsApproved,
       "Invalid rc/coa combo: Rc:R9, Coa:AC"},
      {"a gift pair not valid", {{Smith, Jones, "10", "", "R1", "CS"}}, [](int) {}, bsApproved, "Invalid rc/coa combo: Rc:R1, Coa:CS"},
      {"an unknown RC", {{Smith, Jones, "10", "", "RX", "C2"}}, [](int) {}, bsApproved, "Code (RX) not found."},
      {"no assessment COA",
       {{Smith, Jones, "10"}},
       [this](int) { connection.SetStrProp(vpAssessmentCoa, QString()); },
       bsApproved,
       "Internal Error: Coa code left blank."},
      {"unbalanced batch",
       {{Smith, Jones, "10"}},
       sql("UPDATE Batch SET Amount = 11 WHERE BatchID = $1"),
       bsApproved,
       "Internal Error: The total batch payment header amount is not equal to the total batch amount."},
      {"a journal that does not balance",
       {{Smith, Jones, "10"}},
       sql("CREATE FUNCTION Skew() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN NEW.Debit := NEW.Debit + 0.0001; RETURN NEW; END $$; "
           "CREATE TRIGGER Skew BEFORE INSERT ON JournalEntry FOR EACH ROW WHEN (NEW.JournalEntryTypeID = 1) EXECUTE FUNCTION Skew()"),
       bsApproved,
       "Internal Error: The journal does not balance."},
  };
  // Each case gets a new batch number, counting up from 2001.
  int batchID = 2000;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case's changes are undone with the transaction around it (posting runs in a savepoint).
    PgTransaction undo(connection.Pg());
    const int id = ApprovedBatch(++batchID, c.gifts);
    c.change(id);
    // Counted after the change, so the case that inserts an old row expects that one row to remain
    // and no more.
    const int rowsBefore = JournalRowCount(id);
    // The %1 in the expected message is replaced by the batch ID.
    EXPECT_EQ(ErrorOf([&] { VantoPosting::GenerateJournal(connection, id); }), QString::fromLatin1(c.message).arg(id));
    EXPECT_EQ(Status(id), c.status);
    EXPECT_EQ(JournalRowCount(id), rowsBefore);
    // "?" is returned only when no row is found, so an empty text means the batch row exists with
    // its lock cleared.
    EXPECT_EQ(QueryOptionalValue(connection, "SELECT LockUser FROM Batch WHERE BatchID = $1", "?", {id}).toString(), "");
    undo.Rollback();
    // Put back after the rollback, because the "no assessment COA" case blanks this property.
    connection.SetStrProp(vpAssessmentCoa, QStringLiteral("AC"));
  }
}

TEST_F(PostBatch, ThroughTheModuleRevalidationMovesAnInvalidBatchToErrorFirst)
{
  TestSecurityManager session;
  TVantoDonationModule module;
  module.Connect(&connection);
  const int id = ApprovedBatch(3001, {{Smith, Jones, "10", "", "R1", "C2"}});
  // Without the screen permission, posting is refused before anything else is checked.
  EXPECT_EQ(ErrorOf([&] { VantoPosting::PostBatch(module, id); }), "Screen (Donation.4.PostBatch) not allowed for this user.");
  session.Allowed = {"Donation.4.PostBatch"};
  // Removing the gift's pair makes the approved batch fail validation.
  connection.ExecuteCommand("DELETE FROM ValidRcCoa WHERE RcCode = 'R1' AND CoaCode = 'C2'");
  EXPECT_EQ(ErrorOf([&] { VantoPosting::PostBatch(module, id); }),
            QStringLiteral("This batch (%1) has been changed to ERROR status.").arg(id));
  EXPECT_EQ(Status(id), bsError);
  connection.ExecuteCommand("INSERT INTO ValidRcCoa VALUES (99, 'C2', 'R1')");
  VantoPosting::PostBatch(module, id); // revalidation brings it back to Approved, then it posts
  EXPECT_EQ(Status(id), bsUnconfirmedPost);
  EXPECT_EQ(JournalRowCount(id), 4);
  module.Disconnect();
}

TEST_F(PostBatch, ABatchRowHeldElsewhereFailsClearlyAfterTheLockTimeout)
{
  const int id = ApprovedBatch(3002, {{Smith, Jones, "10"}});
  TVantoConnection other;
  db.Open(other);
  // The other connection keeps the batch row locked for as long as this transaction stays open.
  PgTransaction holding(other.Pg());
  other.Execute("SELECT * FROM Batch WHERE BatchID = $1 FOR UPDATE", {id});
  // A short lock timeout makes posting give up waiting quickly instead of hanging the test.
  connection.ExecuteCommand("SET lock_timeout = '300ms'");
  EXPECT_EQ(ErrorOf([&] { VantoPosting::GenerateJournal(connection, id); }),
            QStringLiteral("Batch (%1) is being changed on another workstation.  Please try again later.").arg(id));
  EXPECT_EQ(JournalRowCount(id), 0);
}

TEST_F(PostBatch, TwoProcessesPostingOneBatchMakeOneJournalAndOneClearRefusal)
{
  const int id = ApprovedBatch(3003, {{Smith, Jones, "10"}, {Brown, Adams, "20"}, {Smith, 4, "5"}});
  QProcess first, second;
  const QStringList arguments{"batch", "post", db.Name(), QString::number(id)};
  StartVantoctl(first, arguments);
  StartVantoctl(second, arguments);
  ASSERT_TRUE(first.waitForFinished(VantoctlTimeout));
  ASSERT_TRUE(second.waitForFinished(VantoctlTimeout));
  const QString outputs[] = {OutputOf(first), OutputOf(second)};
  const int codes[] = {first.exitCode(), second.exitCode()};
  // Whichever process exits with 0 wins; if neither does, index 1 is picked and the next check
  // fails, printing both outputs.
  const int winner = codes[0] == 0 ? 0 : 1;
  EXPECT_EQ(codes[winner], 0) << outputs[0].toStdString() << outputs[1].toStdString();
  EXPECT_EQ(codes[1 - winner], 1) << outputs[1 - winner].toStdString();
  EXPECT_TRUE(outputs[winner].contains(QStringLiteral("Batch %1 posted").arg(id))) << outputs[winner].toStdString();
  EXPECT_TRUE(outputs[winner].contains(QLatin1String("DON ASMT: STD 12.50%"))) << outputs[winner].toStdString();
  // The loser finds the batch already in status 5, so its post is refused by the status check
  // instead of writing a second journal.
  EXPECT_EQ(outputs[1 - winner].trimmed(),
            QStringLiteral("vantoctl: Internal Error: Invalid BatchStatus (5) for posting batch (%1).").arg(id));
  EXPECT_EQ(Status(id), bsUnconfirmedPost);
  // Seven entries in all show that only one journal was written.
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT COUNT(*) FROM JournalEntry WHERE BatchID = $1", -1, {id}).toInt(), 7);
}

} // namespace
