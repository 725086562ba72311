/*
 * Checks the Designee schema on a live database: the rows, table and module version that
 * installation leaves, the constraints on accounting defaults, the trigger that refuses a designee
 * pointing at an inactive one, and the audit columns written on insert and update. The fixture
 * seeds RC R1, COA C1, scheme 1 and contacts 10, 20 and 30. AddDesignee turns one of those
 * contacts into an ordinary designee that points to itself and carries those three defaults.
 */
#include "../Contact/ContactTestSupport.h"

#include "KivVCL/KivQuery.h"
#include "KivVCL/PgTransaction.h"

namespace {

// A Vanto database with an RC, a COA, a scheme and the designee contacts 10, 20 and 30.
class DesigneeSchema : public ContactDatabase
{
protected:
  void SetUp() override
  {
    // The base SetUp runs first because the inserts below go through its connection.
    ContactDatabase::SetUp();
    // R1 is the only RC, so the case that sets RcCode to 'NONE' can only fail on the foreign key.
    connection.ExecuteCommand("INSERT INTO Rc (RcID, Code, Description) VALUES (1, 'R1', 'Field')");
    connection.ExecuteCommand("INSERT INTO Coa (CoaID, Code, Description, IsDonation) VALUES (1, 'C1', 'Gifts', true)");
    connection.ExecuteCommand("INSERT INTO AssessmentScheme (AssessmentSchemeID, Code, Description) VALUES (1, 'S1', 'Standard')");
    for (int id : {10, 20, 30})
      InsertContact(connection, id);
  }
  // $1 fills DesigneeID, ActiveDesigneeID and ContactID, so the new designee is active and based
  // on the contact with its own ID. The positional VALUES relies on the column order ID, active
  // ID, contact, RC code, COA code, scheme.
  void AddDesignee(int id) { connection.ExecuteCommand(QStringLiteral("INSERT INTO Designee VALUES ($1, $1, $1, 'R1', 'C1', 1)"), {id}); }
};

TEST_F(DesigneeSchema, InstallationMakesTheTablesAndTheReservedDesignees)
{
  QStringList rows;
  // Each row becomes "ID:Active:Contact:RC:COA:Scheme", with '-' for NULL. SetUp adds contacts but
  // no designees, so only the installed rows 3 and 4 appear, each pointing to itself with no
  // defaults.
  QueryStrings(connection,
               "SELECT DesigneeID || ':' || ActiveDesigneeID || ':' || ContactID || ':' || COALESCE(RcCode, '-') || ':'"
               " || COALESCE(DefaultDonationCoaCode, '-') || ':' || COALESCE(AssessmentSchemeID::text, '-') FROM Designee ORDER BY 1",
               rows);
  EXPECT_EQ(rows, QStringList({"3:3:3:-:-:-", "4:4:4:-:-:-"}));
  // The name is lower case because PostgreSQL folds unquoted identifiers, and relkind 'r' counts
  // only ordinary tables.
  EXPECT_EQ(Scalar("SELECT count(*) FROM pg_class WHERE relname = 'designeetype' AND relkind = 'r'").toInt(), 1);
  EXPECT_EQ(Scalar("SELECT DbVer FROM Module WHERE ModuleName = 'Designee'").toInt(), 5);
}

TEST_F(DesigneeSchema, ChecksKeepAccountingDefaultsOnOrdinaryDesigneesOnly)
{
  AddDesignee(10);
  // Each case pairs a statement with the constraint name its error must contain, or an empty name
  // when the statement must succeed.
  const struct {
    const char *sql;
    const char *constraint; // empty: accepted
  } cases[] = {
      {"INSERT INTO Designee (DesigneeID, ActiveDesigneeID, ContactID, DefaultDonationCoaCode, AssessmentSchemeID)"
       " VALUES (20, 20, 20, 'C1', 1)",
       "ck_designee_rccode"},
      {"INSERT INTO Designee (DesigneeID, ActiveDesigneeID, ContactID, RcCode, AssessmentSchemeID) VALUES (20, 20, 20, 'R1', 1)",
       "ck_designee_defaultdonationcoacode"},
      {"INSERT INTO Designee (DesigneeID, ActiveDesigneeID, ContactID, RcCode, DefaultDonationCoaCode) VALUES (20, 20, 20, 'R1', 'C1')",
       "ck_designee_assessmentschemeid"},
      {"UPDATE Designee SET RcCode = 'R1' WHERE DesigneeID = 3", "ck_designee_rccode"},
      {"UPDATE Designee SET AssessmentSchemeID = 1 WHERE DesigneeID = 4", "ck_designee_assessmentschemeid"},
      {"UPDATE Designee SET ContactID = 3 WHERE DesigneeID = 10", "ck_designee_contactid"},
      {"UPDATE Designee SET RcCode = 'NONE' WHERE DesigneeID = 10", "fk_designee_rccode"},
      {"UPDATE Designee SET ActiveDesigneeID = 3 WHERE DesigneeID = 10", "ck_designee_activedesigneeid"},
      {"UPDATE Designee SET ActiveDesigneeID = 4 WHERE DesigneeID = 10", ""},
      {"UPDATE Designee SET RcCode = 'r1' WHERE DesigneeID = 10", ""}, // codes compare without case
  };
  for (const auto &c : cases) {
    // Each case gets its own transaction, which ends with the loop body.
    PgTransaction transaction(connection.Pg());
    // ErrorOf returns "(no error)" when the lambda does not throw, and the exception text
    // otherwise.
    const QString error = ErrorOf([&] { connection.ExecuteCommand(c.sql); });
    // The constraint name is matched anywhere in the server's message.
    if (QString(c.constraint).isEmpty())
      EXPECT_EQ(error, "(no error)") << c.sql;
    else
      EXPECT_TRUE(error.contains(c.constraint)) << c.sql << " gave " << error.toStdString();
  }
}

TEST_F(DesigneeSchema, TriggerRefusesARedirectChainUntilTheOthersMoveToo)
{
  for (int id : {10, 20, 30})
    AddDesignee(id);
  const QString inactive = "This action would cause a designee to point to an inactive designee.";
  // Designee 30 now redirects to 10, so 10 has a designee pointing at it.
  connection.ExecuteCommand("UPDATE Designee SET ActiveDesigneeID = 10 WHERE DesigneeID = 30");
  // Redirecting 10 would leave 30 pointing at an inactive designee.
  EXPECT_EQ(ErrorOf([&] { connection.ExecuteCommand("UPDATE Designee SET ActiveDesigneeID = 20 WHERE DesigneeID = 10"); }), inactive);
  // 30 is itself inactive, because it points to 10.
  EXPECT_EQ(ErrorOf([&] { connection.ExecuteCommand("UPDATE Designee SET ActiveDesigneeID = 30 WHERE DesigneeID = 20"); }), inactive);
  // A single statement moves 10 and every designee that points at it (here 30). When it ends, no
  // row points at an inactive designee, and the test expects it to pass.
  EXPECT_EQ(ErrorOf([&] {
              connection.ExecuteCommand("UPDATE Designee SET ActiveDesigneeID = 20 WHERE DesigneeID = 10 OR ActiveDesigneeID = 10");
            }),
            "(no error)");
  QStringList rows;
  QueryStrings(connection, "SELECT DesigneeID || '>' || ActiveDesigneeID FROM Designee WHERE DesigneeID >= 10 ORDER BY 1", rows);
  EXPECT_EQ(rows, QStringList({"10>20", "20>20", "30>20"}));
}

TEST_F(DesigneeSchema, EveryWriteStampsTheEditorAndTheTime)
{
  AddDesignee(10);
  // Both audit columns are written by hand here: an arbitrary editor and an old timestamp.
  connection.ExecuteCommand("UPDATE Designee SET Editor = 'someone', LastUpdate = '2001-01-01' WHERE DesigneeID = 10");
  // The test expects the update to replace both values, with the session user and a time more than
  // a day after the value written.
  EXPECT_EQ(Scalar("SELECT Editor = session_user AND LastUpdate > '2001-01-02' FROM Designee WHERE DesigneeID = 10").toBool(), true);
  // Creator was set when AddDesignee inserted the row.
  EXPECT_EQ(Scalar("SELECT Creator = session_user FROM Designee WHERE DesigneeID = 10").toBool(), true);
}

} // namespace
