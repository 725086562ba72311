/*
 * Tests the donor schema directly in SQL: what installation creates, the check constraints, the
 * trigger that keeps redirections and groups one step deep, its behaviour under two concurrent
 * transactions, and the foreign key that blocks deleting referenced donors. Each test starts from
 * four lone, active donors.
 */
#include "../Contact/ContactTestSupport.h"

#include "Donor/VantoDonorSchema.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgTransaction.h"

#include <latch>
#include <thread>

namespace {

// A Vanto database with the donors 10, 20, 30 and 40, each active and alone.
class DonorSchema : public ContactDatabase
{
protected:
  // Contact 50 exists from SetUp, but donor 50 does not.
  void SetUp() override
  {
    ContactDatabase::SetUp();
    for (int id : {10, 20, 30, 40}) {
      InsertContact(connection, id);
      connection.ExecuteCommand("INSERT INTO Donor (DonorID, ContactID, ActiveDonorID, RelatedDonorID) VALUES ($1, $1, $1, $1)", {id});
    }
  }
  // "DonorID:ActiveDonorID:RelatedDonorID" of the test's donors.
  QStringList Donors()
  {
    // Same format as DonorDatabase::Donors, limited to ids from 10 on.
    QStringList rows;
    QueryStrings(connection,
                 "SELECT DonorID || ':' || ActiveDonorID || ':' || RelatedDonorID FROM Donor WHERE DonorID >= 10 ORDER BY DonorID", rows);
    return rows;
  }
};

// Installation seeds reserved donors 1 and 2, each pointing at itself, and records the module
// version as 5.
TEST_F(DonorSchema, InstallationMakesTheTableTheViewAndTheReservedDonors)
{
  QStringList rows;
  QueryStrings(connection,
               "SELECT DonorID || ':' || ActiveDonorID || ':' || RelatedDonorID || ':' || FileAs FROM DonorView"
               " WHERE DonorID < 10 ORDER BY DonorID",
               rows);
  EXPECT_EQ(rows, QStringList({"1:1:1:ANONYMOUS DONOR", "2:2:2:UNKNOWN DONOR"}));
  EXPECT_EQ(Scalar("SELECT GlobalDonorCode FROM Donor WHERE DonorID = 1").toString(), "");
  EXPECT_EQ(Scalar("SELECT DbVer FROM Module WHERE ModuleName = 'Donor'").toInt(), 5);
  // The view carries every column of ContactView after the donor's three.
  EXPECT_EQ(Scalar("SELECT count(*) FROM information_schema.columns WHERE table_name = 'donorview'").toInt(),
            Scalar("SELECT count(*) FROM information_schema.columns WHERE table_name = 'contactview'").toInt() + 3);
}

// Each statement must fail on the named constraint. The last insert fails because contact 50 does
// not exist.
TEST_F(DonorSchema, ChecksRefuseDonorTwoAsTargetAndAForeignContact)
{
  const struct {
    const char *sql;
    const char *constraint;
  } cases[] = {
      {"UPDATE Donor SET ActiveDonorID = 2 WHERE DonorID = 10", "ck_donor_activedonorid"},
      {"UPDATE Donor SET RelatedDonorID = 2 WHERE DonorID = 10", "ck_donor_relateddonorid"},
      {"UPDATE Donor SET ContactID = 20 WHERE DonorID = 10", "ck_donor_contactid"},
      {"INSERT INTO Donor (DonorID, ContactID, ActiveDonorID, RelatedDonorID) VALUES (50, 50, 50, 50)", "fk_donor_contactid"},
  };
  for (const auto &c : cases)
    EXPECT_TRUE(ErrorOf([&] { connection.ExecuteCommand(c.sql); }).contains(c.constraint)) << c.sql;
  // Donor 2 itself may point at itself; donor 1 is an ordinary target.
  EXPECT_EQ(ErrorOf([&] { connection.ExecuteCommand("UPDATE Donor SET ActiveDonorID = 1, RelatedDonorID = 1 WHERE DonorID = 10"); }), "(no error)");
}

// The case "redirect a donor and those pointing at it in one statement" is accepted, while the
// same change made one row at a time is refused as inactive. The rule holds for the whole
// statement's result.
TEST_F(DonorSchema, TriggerKeepsRedirectionsAndGroupsOneStepDeep)
{
  const QString inactive = "This action would cause a donor to point to an inactive donor.";
  const QString indirect = "This action would cause a donor to be indirectly related to another donor";
  const QString unrelated = "This action would cause a donor to not be related to the donor they are pointed to.";
  const struct {
    const char *what;
    QStringList before; // run first, must succeed
    QString statement;
    QString message; // "(no error)": accepted
  } cases[] = {
      {"redirect within a group",
       {"UPDATE Donor SET RelatedDonorID = 20 WHERE DonorID = 10"},
       "UPDATE Donor SET ActiveDonorID = 20 WHERE DonorID = 10",
       "(no error)"},
      {"redirect to another group", {}, "UPDATE Donor SET ActiveDonorID = 20 WHERE DonorID = 10", unrelated},
      {"point at a redirected donor",
       {"UPDATE Donor SET RelatedDonorID = 30 WHERE DonorID IN (10, 20, 30)", "UPDATE Donor SET ActiveDonorID = 30 WHERE DonorID = 20"},
       "UPDATE Donor SET ActiveDonorID = 20 WHERE DonorID = 10",
       inactive},
      {"redirect a donor others point at",
       {"UPDATE Donor SET RelatedDonorID = 30 WHERE DonorID IN (10, 20, 30)", "UPDATE Donor SET ActiveDonorID = 20 WHERE DonorID = 10"},
       "UPDATE Donor SET ActiveDonorID = 30 WHERE DonorID = 20",
       inactive},
      {"redirect a donor and those pointing at it in one statement",
       {"UPDATE Donor SET RelatedDonorID = 30 WHERE DonorID IN (10, 20, 30)", "UPDATE Donor SET ActiveDonorID = 20 WHERE DonorID = 10"},
       "UPDATE Donor SET ActiveDonorID = 30 WHERE ActiveDonorID = 20 OR DonorID = 20",
       "(no error)"},
      {"relate to a member",
       {"UPDATE Donor SET RelatedDonorID = 20 WHERE DonorID = 30"},
       "UPDATE Donor SET RelatedDonorID = 30 WHERE DonorID = 10",
       indirect},
      {"make a master a member",
       {"UPDATE Donor SET RelatedDonorID = 20 WHERE DonorID = 30"},
       "UPDATE Donor SET RelatedDonorID = 10 WHERE DonorID = 20",
       indirect},
      {"move a whole group to a new master",
       {"UPDATE Donor SET RelatedDonorID = 20 WHERE DonorID IN (10, 30)"},
       "UPDATE Donor SET RelatedDonorID = 30 WHERE RelatedDonorID = 20",
       "(no error)"},
      {"take a redirected donor out of its active donor's group",
       {"UPDATE Donor SET RelatedDonorID = 20 WHERE DonorID = 10", "UPDATE Donor SET ActiveDonorID = 20 WHERE DonorID = 10"},
       "UPDATE Donor SET RelatedDonorID = 10 WHERE DonorID = 10",
       unrelated},
      {"move an active donor away from those redirected to it",
       {"UPDATE Donor SET RelatedDonorID = 20 WHERE DonorID = 10", "UPDATE Donor SET ActiveDonorID = 20 WHERE DonorID = 10",
        "UPDATE Donor SET RelatedDonorID = 30 WHERE DonorID = 40"},
       "UPDATE Donor SET RelatedDonorID = 30 WHERE DonorID = 20",
       indirect},
      {"insert a donor pointing at a redirected one",
       {"UPDATE Donor SET RelatedDonorID = 20 WHERE DonorID = 10", "UPDATE Donor SET ActiveDonorID = 20 WHERE DonorID = 10"},
       "INSERT INTO Donor (DonorID, ContactID, ActiveDonorID, RelatedDonorID) VALUES (50, 50, 10, 20)",
       inactive},
  };
  // Contact 50 lets the last case's insert reach the trigger instead of failing on the contact
  // foreign key.
  InsertContact(connection, 50);
  // Each case runs inside its own PgTransaction, which the loop never commits. A failing before
  // statement stops the whole test.
  for (const auto &c : cases) {
    PgTransaction transaction(connection.Pg());
    for (const QString &sql : c.before)
      ASSERT_EQ(ErrorOf([&] { connection.ExecuteCommand(sql); }), "(no error)") << c.what << ": " << sql.toStdString();
    EXPECT_EQ(ErrorOf([&] { connection.ExecuteCommand(c.statement); }), c.message) << c.what;
  }
}

TEST_F(DonorSchema, TwoTransactionsNeverFormARedirectChain)
{
  connection.ExecuteCommand("UPDATE Donor SET RelatedDonorID = 30 WHERE DonorID IN (10, 20, 30)");
  TVantoConnection second;
  db.Open(second);
  PgTransaction first(connection.Pg());
  connection.ExecuteCommand("UPDATE Donor SET ActiveDonorID = 20 WHERE DonorID = 10");
  QString secondResult;
  // The latch makes sure the thread has started before the main thread begins the wait.
  std::latch started(1);
  std::thread other([&] {
    started.count_down();
    // This update needs row 20, which the uncommitted first transaction holds. It blocks until the
    // commit and then sees 10 pointing at 20.
    secondResult = ErrorOf([&] { second.ExecuteCommand("UPDATE Donor SET ActiveDonorID = 30 WHERE DonorID = 20"); });
  });
  started.wait();
  // Give the second update time to reach the lock before the first commits.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  first.Commit();
  other.join();
  EXPECT_EQ(secondResult, "This action would cause a donor to point to an inactive donor.");
  // Only the first transaction's redirect is kept.
  EXPECT_EQ(Donors(), QStringList({"10:20:30", "20:20:30", "30:30:30", "40:40:40"}));
}

// 20 is referenced by 10's RelatedDonorID, so its delete is refused. 30 is referenced by no row.
TEST_F(DonorSchema, DonorsStillPointedAtCannotBeDeleted)
{
  connection.ExecuteCommand("UPDATE Donor SET RelatedDonorID = 20 WHERE DonorID = 10");
  EXPECT_TRUE(ErrorOf([&] { connection.ExecuteCommand("DELETE FROM Donor WHERE DonorID = 20"); }).contains("fk_donor_relateddonor"));
  EXPECT_EQ(ErrorOf([&] { connection.ExecuteCommand("DELETE FROM Donor WHERE DonorID = 30"); }), "(no error)");
}

} // namespace
