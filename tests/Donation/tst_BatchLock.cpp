/*
 * Tests the batch edit lock held in Batch.LockUser and Batch.LockVersion, using the fixture's own
 * login and an OtherUser called clerk. A table of steps drives LockBatch and UnlockBatch from
 * several TVantoBatchTable components and checks the stored holder and version after each step.
 * Further tests show that destroying a component releases its lock, that a lock whose session was
 * terminated is shown as stale and can be taken over, and that two threads racing LockBatchAfresh
 * produce one winner.
 */
#include "Donation/VantoBatchListing.h"
#include "Donation/VantoBatchLock.h"
#include "Donation/VantoTable_Batch.h"
#include "KivVCL/KivQuery.h"
#include "tests/Donation/DonationTestSupport.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>
#include <latch>
#include <thread>

namespace {

class BatchLock : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db.Open(connection);
    // The login name that LockUser is compared against for this connection.
    me = VantoBatchLock::CurrentLogin(connection);
    InsertBatch(connection, batchID);
  }
  // "?" is returned if the batch row is absent, so it can never match a real holder or an empty
  // one.
  QString LockUser() { return QueryOptionalValue(connection, "SELECT LockUser FROM Batch WHERE BatchID = $1", "?", {batchID}).toString(); }
  int LockVersion() { return QueryOptionalValue(connection, "SELECT LockVersion FROM Batch WHERE BatchID = $1", 0, {batchID}).toInt(); }

  const int batchID = 1500;
  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  QString me;
  // Declared after db, so the clerk is built after the database is open and destroyed before it.
  OtherUser clerk{db, "clerk"};
};

TEST_F(BatchLock, MessagesOfTwoUsersAndTwoComponents)
{
  // mine and mySecond share this fixture's connection, while theirs acts as the clerk.
  TVantoBatchTable mine, mySecond, theirs;
  mine.OpenBatch(&connection, batchID);
  mySecond.OpenBatch(&connection, batchID);
  theirs.OpenBatch(&clerk.Connection(), batchID);
  const QString ok = "(no error)";
  const QString incremented = "Internal Error: The batck lock version has incremented.";
  const QString expired = "Internal Error: the batch lock version has expired.";
  struct Step {
    const char *what;
    TVantoBatchTable *table;
    bool lock; // else release
    QString expected;
    QString lockUserAfter;
    // The version goes 2 on the first lock, 3 when mySecond takes over, stays 3 when the same
    // component locks again after releasing, and becomes 4 when the clerk locks.
    int versionAfter;
  } steps[] = {
      {"my first component locks", &mine, true, ok, me, 2},
      {"locking again is re-entrant", &mine, true, ok, me, 2},
      {"the other user is refused", &theirs, true, "Another user (" + me + ") is editing this batch.", me, 2},
      {"the other user cannot release my lock", &theirs, false, "Internal Error: another user (" + me + ") has locked this batch.", me, 2},
      {"a component of mine that never locked cannot release", &mySecond, false, expired, me, 2},
      {"my second component takes the lock over", &mySecond, true, ok, me, 3},
      {"so my first component's lock has grown old", &mine, true, incremented, me, 3},
      {"and it cannot release either", &mine, false, expired, me, 3},
      {"my second component releases", &mySecond, false, ok, "", 3},
      {"releasing twice fails", &mySecond, false, "Internal Error: another user () has locked this batch.", "", 3},
      {"it locks again without a new version", &mySecond, true, ok, me, 3},
      {"and releases", &mySecond, false, ok, "", 3},
      {"now the other user may lock", &theirs, true, ok, clerk.Name(), 4},
      {"and I am refused", &mine, true, "Another user (" + clerk.Name() + ") is editing this batch.", clerk.Name(), 4},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.what);
    // The step's message is compared exactly, then the stored holder and version.
    EXPECT_EQ(ErrorOf([&] { step.lock ? step.table->LockBatch() : step.table->UnlockBatch(); }), step.expected);
    EXPECT_EQ(LockUser(), step.lockUserAfter);
    EXPECT_EQ(LockVersion(), step.versionAfter);
  }

  TVantoBatchTable empty;
  // With batch 0, both lock and unlock report that no batch is selected.
  empty.OpenBatch(&connection, 0);
  EXPECT_EQ(ErrorOf([&] { empty.LockBatch(); }), "Internal Error: no batch selected to lock.");
  EXPECT_EQ(ErrorOf([&] { empty.UnlockBatch(); }), "Internal Error: no batch selected to lock.");
}

TEST_F(BatchLock, FreeingTheComponentReleasesItsLock)
{
  {
    TVantoBatchTable theirs;
    theirs.OpenBatch(&clerk.Connection(), batchID);
    theirs.LockBatch();
    EXPECT_EQ(LockUser(), clerk.Name());
  }
  // Leaving the block destroyed the clerk's component, and the holder is cleared.
  EXPECT_EQ(LockUser(), "");
}

TEST_F(BatchLock, AKilledHoldersLockIsTakenOver)
{
  // A separate connection for the clerk, so that terminating it leaves clerk.Connection() open.
  TVantoConnection workstation;
  clerk.OpenAnother(workstation);
  // Kept in a unique_ptr so that the end of the test can release it instead of destroying it
  // against a dead connection.
  auto theirs = std::make_unique<TVantoBatchTable>();
  theirs->OpenBatch(&workstation, batchID);
  theirs->LockBatch();
  TVantoBatchTable mine;
  mine.OpenBatch(&connection, batchID);
  EXPECT_EQ(ErrorOf([&] { mine.LockBatch(); }), "Another user (" + clerk.Name() + ") is editing this batch.");
  EXPECT_TRUE(VantoBatchLock::IsHeldElsewhere(connection, batchID));
  EXPECT_TRUE(VantoBatchListing::ShowBatch(connection, batchID).contains("  Locked by: " + clerk.Name()));

  // The workstation dies: its session ends without releasing anything.
  const int pid = QueryOptionalValue(workstation, "SELECT pg_backend_pid()", 0).toInt();
  // The second argument makes pg_terminate_backend wait up to 5000 ms for the backend to exit, so
  // the checks below see it gone.
  connection.Execute("SELECT pg_terminate_backend($1, 5000)", {pid});
  EXPECT_FALSE(VantoBatchLock::IsHeldElsewhere(connection, batchID));
  // The holder's name stays stored, but the lock no longer counts as held, and the listing marks
  // it stale.
  EXPECT_EQ(LockUser(), clerk.Name());
  EXPECT_TRUE(VantoBatchListing::ShowBatch(connection, batchID).contains("  Locked by: " + clerk.Name() + " (stale)"));
  EXPECT_EQ(VantoBatchListing::ListBatches(connection).size(), 2);
  EXPECT_EQ(ErrorOf([&] { mine.LockBatch(); }), "(no error)");
  EXPECT_EQ(LockUser(), me);
  // The takeover moves the version from 2 to 3.
  EXPECT_EQ(LockVersion(), 3);
  mine.UnlockBatch();
  theirs.release(); // its connection is gone; nothing left to release
}

TEST_F(BatchLock, TwoWorkstationsLockingAtOnceOnlyOneWins)
{
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    // A fresh batch each round, so no earlier lock takes part.
    const int id = 1600 + round;
    InsertBatch(connection, id);
    TVantoConnection first, second;
    db.Open(first);
    clerk.OpenAnother(second);
    TVantoBatchTable a, b;
    a.OpenBatch(&first, id);
    b.OpenBatch(&second, id);
    // Each thread waits on the latch until both have arrived, so both lock calls start together.
    std::latch start(2);
    QString failureA, failureB;
    std::thread ta([&] {
      start.arrive_and_wait();
      failureA = ErrorOf([&] { a.LockBatchAfresh(); });
    });
    std::thread tb([&] {
      start.arrive_and_wait();
      failureB = ErrorOf([&] { b.LockBatchAfresh(); });
    });
    ta.join();
    tb.join();
    // Each successful call adds one, and the test expects exactly one winner, with the loser's
    // message starting "Another user".
    const int winners = (failureA == "(no error)") + (failureB == "(no error)");
    EXPECT_EQ(winners, 1) << failureA.toStdString() << " / " << failureB.toStdString();
    EXPECT_TRUE(failureA.startsWith("Another user") || failureB.startsWith("Another user"));
  }
}

} // namespace
