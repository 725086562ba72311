/*
 * Tests the Batch key counter: SetUp opens the database, creates a Batch table and installs the
 * SQL built by VantoIdSchema::NextIdFunctionSql, and NextBatchID then draws keys. StoredSeed reads
 * the raw BatchIDSeed text from the Property table, so each test can compare a draw with what was
 * stored. The cases cover a new database, keys already in the table, a seed set back to its
 * default, a raised seed, three connections drawing at once, and a seed that is not a number.
 */
#include "Data/VantoIdSchema.h"
#include "KivVCL/KivQuery.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QSet>
#include <latch>
#include <thread>

namespace {

class IdDraws : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db.Open(connection);
    connection.ExecuteCommand(QStringLiteral("CREATE TABLE Batch (BatchID integer PRIMARY KEY)"));
    // Installed after CREATE TABLE; every test draws through it.
    connection.ExecuteCommand(VantoIdSchema::NextIdFunctionSql(QStringLiteral("Batch")));
  }

  QString StoredSeed()
  {
    // Returns an empty QString while no BatchIDSeed row exists, because a null QVariant converts
    // to an empty string.
    return QueryOptionalValue(connection, QStringLiteral("SELECT PropValue FROM Property WHERE PropName = 'BatchIDSeed'"), QVariant())
        .toString();
  }

  TestDatabase db{TestSchema::Properties};
  TVantoConnection connection;
};

TEST_F(IdDraws, FirstDrawsOfANewDatabaseStartAt1001)
{
  // With no stored seed the first draw is 1001, and the seed then holds the last key handed out.
  EXPECT_EQ(connection.NextBatchID(), 1001);
  EXPECT_EQ(StoredSeed(), "1001");
  EXPECT_EQ(connection.NextBatchID(), 1002);
  EXPECT_EQ(StoredSeed(), "1002");
}

TEST_F(IdDraws, KeysAlreadyUsedInTheTableAreSkipped)
{
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Batch VALUES (1002)"));
  // 1001 is free, so it is drawn; the next draw passes over 1002, which the table already holds,
  // and returns 1003, which becomes the seed.
  EXPECT_EQ(connection.NextBatchID(), 1001);
  EXPECT_EQ(connection.NextBatchID(), 1003);
  EXPECT_EQ(StoredSeed(), "1003");
}

TEST_F(IdDraws, SeedSetBackToItsDefaultDrawsAgainFromTheDefault)
{
  for (int i = 0; i < 5; ++i)
    connection.NextBatchID();
  // Five draws left the seed at 1005; writing 1000 stores DefaultMarker rather than "1000", and
  // the next draw starts again at 1001.
  connection.SetIntProp(vpBatchIDSeed, 1000);
  EXPECT_EQ(StoredSeed(), TDbPropLink::DefaultMarker);
  EXPECT_EQ(connection.NextBatchID(), 1001);
  EXPECT_EQ(StoredSeed(), "1001");
}

TEST_F(IdDraws, RaisedSeedIsReadThroughTheProperties)
{
  connection.SetIntProp(vpBatchIDSeed, 5000);
  EXPECT_EQ(connection.NextBatchID(), 5001);
  EXPECT_EQ(connection.GetIntProp(vpBatchIDSeed), 5001);
}

TEST_F(IdDraws, ThreeConnectionsDrawingFromOneNewCounterGetDistinctValues)
{
  constexpr int Workers = 3;
  constexpr int DrawsEach = 400;
  std::vector<std::vector<int>> drawn(Workers);
  std::vector<QString> errors(Workers);
  std::vector<std::thread> threads;
  std::latch ready(Workers);  // all connections open before the first draw
  for (int w = 0; w < Workers; ++w) {
    threads.emplace_back([&, w] {
      try {
        TVantoConnection own;
        db.Open(own);
        // Every worker waits here until all three connections are open, so their draws overlap.
        ready.arrive_and_wait();
        for (int i = 0; i < DrawsEach; ++i)
          drawn[size_t(w)].push_back(own.NextBatchID());
      } catch (const EKivError &error) {
        // An exception cannot leave the thread, so each worker keeps its message for the main
        // thread to check.
        errors[size_t(w)] = error.Message();
      }
    });
  }
  for (std::thread &thread : threads)
    thread.join();

  QSet<int> all;
  for (int w = 0; w < Workers; ++w) {
    EXPECT_EQ(errors[size_t(w)], QString());
    for (int id : drawn[size_t(w)])
      all.insert(id);
  }
  // 1200 distinct keys with a minimum of 1001 and a maximum of 2200 leave no gaps and no
  // duplicates.
  EXPECT_EQ(all.size(), Workers * DrawsEach);
  EXPECT_EQ(*std::min_element(all.begin(), all.end()), 1001);
  EXPECT_EQ(*std::max_element(all.begin(), all.end()), 1000 + Workers * DrawsEach);
}

TEST_F(IdDraws, CounterThatIsNotANumberFailsWithTheServersMessage)
{
  connection.SetStrProp(vpBatchIDSeed, QStringLiteral("abc"));
  try {
    connection.NextBatchID();
    FAIL() << "drawing from a broken counter succeeded";
  } catch (const EPgError &error) {
    // Checks the server's SQLSTATE, and that the server's message quotes the bad seed text.
    EXPECT_EQ(error.SqlState(), "22P02");
    EXPECT_TRUE(error.Message().contains("abc")) << error.Message().toStdString();
  }
}

} // namespace
