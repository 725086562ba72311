/*
 * Checks the dataset that reads rows through a SQL command and writes changes back to a table in
 * the test database. The fixture creates Gadget with defaults of several kinds and two rows, then
 * opens the dataset on a SELECT of all its columns. The tests cover field names and defaults, when
 * an edit counts as a change, and how updates and deletes fail when the row changed or is gone.
 * They also cover transactions, Locate, RefreshRecord, Requery with sort and filter, and GotoID on
 * TKivTable. Column information is cached per table and connection, so a changed default shows up
 * only on a new connection.
 */
#include "Data/VantoIdSchema.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivAdoDataSet.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/KivTable.h"
#include "KivVCL/PgTransaction.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// A table with defaults of each kind, opened through a dataset on its own connection.
class AdoDataSet : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db.Open(connection);
    // This must run before the table is created, because RcCode is of type citext.
    connection.ExecuteCommand(VantoIdSchema::CitextExtensionSql());
    // The defaults take several forms: a literal, a literal with a quote, a number, a time
    // function, an expression and a session function.
    connection.ExecuteCommand(QStringLiteral(
        "CREATE TABLE Gadget (\n"
        "  GadgetID   integer      NOT NULL PRIMARY KEY,\n"
        "  Name       varchar(40)  NOT NULL,\n"
        "  RcCode     citext,\n"
        "  Flag       char(1)      NOT NULL DEFAULT 'N',\n"
        "  Quote      varchar(10)  DEFAULT 'it''s',\n"
        "  Amount     numeric(19,4) NOT NULL DEFAULT 0,\n"
        "  Stamp      timestamp(3) NOT NULL DEFAULT LOCALTIMESTAMP,\n"
        "  Serial     integer      DEFAULT (2 + 3),\n"
        "  Login      text         DEFAULT SESSION_USER)"));
    connection.ExecuteCommand(QStringLiteral("INSERT INTO Gadget (GadgetID, Name, RcCode) VALUES (1, 'O''Brien', 'r1'), (2, 'Smith', 'r2')"));
    data.SetConnection(&connection);
    // The column names here are in mixed case, and the fields keep this spelling.
    data.SetCommandText(QStringLiteral("SELECT GadgetID, Name, RcCode, Flag, Quote, Amount, Stamp, Serial, Login FROM Gadget ORDER BY GadgetID"));
    data.Open();
  }

  QVariant Stored(const QString &column, int id)
  {
    // Reads directly from the table rather than from the dataset's rows, and gives QVariant() when
    // no row matches.
    return QueryOptionalValue(connection, QStringLiteral("SELECT %1 FROM Gadget WHERE GadgetID = $1").arg(column), QVariant(), {id});
  }

  TestDatabase db;
  TVantoConnection connection;
  TKivADODataSet data;
};

TEST_F(AdoDataSet, FieldsShowTheSpellingOfTheCommandText)
{
  QStringList names;
  for (int i = 0; i < data.FieldCount(); ++i)
    names << data.Field(i).FieldName();
  EXPECT_EQ(names, QStringList({"GadgetID", "Name", "RcCode", "Flag", "Quote", "Amount", "Stamp", "Serial", "Login"}));
  // Field lookup ignores case and returns the spelling of the command text.
  EXPECT_EQ(data.FieldByName("rccode").FieldName(), "RcCode");
  // Required follows NOT NULL, and numeric(19,4) becomes ftBCD.
  EXPECT_TRUE(data.FieldByName("Name").Required());
  EXPECT_FALSE(data.FieldByName("RcCode").Required());
  EXPECT_EQ(data.FieldByName("Amount").DataType(), ftBCD);
}

TEST_F(AdoDataSet, NewRowStartsWithTheColumnDefaults)
{
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  // Append fills each field from its column default: Serial's (2 + 3) becomes 5 and SESSION_USER
  // becomes the login.
  data.Append();
  EXPECT_EQ(data.FieldByName("Flag").Value(), QVariant("N"));
  EXPECT_EQ(data.FieldByName("Quote").Value(), QVariant("it's"));
  EXPECT_EQ(data.FieldByName("Amount").AsFloat(), 0.0);
  EXPECT_EQ(data.FieldByName("Serial").Value(), QVariant(5));
  EXPECT_EQ(data.FieldByName("Login").AsString(), VantoSettings::AuditorLogin());
  const QDateTime stamp = data.FieldByName("Stamp").AsDateTime();
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, QDateTime::currentDateTime().addSecs(1));
  // The defaults also become the old values, so the new row stays unmodified until a field really
  // changes.
  EXPECT_EQ(data.FieldByName("Flag").OldValue(), QVariant("N"));
  EXPECT_FALSE(data.Modified()) << "defaults alone are no change";

  // GadgetID and Name are NOT NULL and have no default, so they must be set before Post.
  data.FieldByName("GadgetID").SetValue(3);
  data.FieldByName("Name").SetValue(QString::fromUtf8("Jørgen Жуков 中"));
  data.Post();
  EXPECT_EQ(Stored("Name", 3), QVariant(QString::fromUtf8("Jørgen Жуков 中")));
  EXPECT_EQ(Stored("Flag", 3), QVariant("N"));
  EXPECT_EQ(data.RecordCount(), 3);
}

TEST_F(AdoDataSet, AssigningTheCurrentValueLeavesTheRecordUnchanged)
{
  data.First();
  data.Edit();
  data.FieldByName("Name").SetValue("O'Brien");
  // Amount is numeric, so the text 0.0000 equals the stored 0 and counts as no change.
  data.FieldByName("Amount").SetValue("0.0000");
  EXPECT_FALSE(data.Modified());
  // Nothing is written: the row may even be gone meanwhile.
  connection.ExecuteCommand(QStringLiteral("DELETE FROM Gadget WHERE GadgetID = 1"));
  data.Post();
  EXPECT_EQ(data.State(), dsBrowse);
}

TEST_F(AdoDataSet, AnEqualValueInAnotherFormLeavesTheRecordUnchanged)
{
  struct Case {
    const char *Field;
    QVariant Value;
    bool Changes;
  };
  // Numbers compare by value whatever their form, so 0, 0.0, -0.0 and 00.000 are all equal; a text
  // that reads as the same integer is equal too; text compares exactly, so n differs from N.
  const QList<Case> cases = {
      {"Amount", QVariant(0), false},        {"Amount", QVariant(0.0), false},     {"Amount", QVariant("0"), false},
      {"Amount", QVariant("0.00"), false},   {"Amount", QVariant("-0.0"), false},  {"Amount", QVariant("00.000"), false},
      {"Amount", QVariant("0.0001"), true},  {"Amount", QVariant(10), true},       {"GadgetID", QVariant("1"), false},
      {"GadgetID", QVariant(2), true},       {"Flag", QVariant("N"), false},       {"Flag", QVariant("n"), true},
  };
  for (const Case &c : cases) {
    data.First();
    data.Edit();
    data.FieldByName(c.Field).SetValue(c.Value);
    EXPECT_EQ(data.Modified(), c.Changes) << c.Field << " := " << c.Value.toString().toStdString();
    // Cancel drops the edit, so each case starts from the stored row.
    data.Cancel();
  }
}

TEST_F(AdoDataSet, UpdateOfARowChangedByAnotherConnectionFailsAndChangesNothing)
{
  TVantoConnection other;
  db.Open(other);
  other.ExecuteCommand(QStringLiteral("UPDATE Gadget SET Name = 'Other' WHERE GadgetID = 1"));

  data.First();
  data.Edit();
  data.FieldByName("Name").SetValue("Mine");
  // Another connection changed Name, so Post throws RowChangedMessage, keeps the edit open and
  // leaves the other connection's value in place.
  EXPECT_EQ(ErrorOf([&] { data.Post(); }), TKivADODataSet::RowChangedMessage());
  EXPECT_EQ(data.State(), dsEdit);
  EXPECT_EQ(Stored("Name", 1), QVariant("Other"));
  data.Cancel();
}

TEST_F(AdoDataSet, UpdateWritesOnlyTheChangedColumns)
{
  TVantoConnection other;
  db.Open(other);
  // Only RcCode is changed elsewhere; Post still succeeds and that value survives, because only
  // Name is written.
  other.ExecuteCommand(QStringLiteral("UPDATE Gadget SET RcCode = 'theirs' WHERE GadgetID = 2"));
  data.Last();
  data.Edit();
  data.FieldByName("Name").SetValue("Smythe");
  data.Post();
  EXPECT_EQ(Stored("Name", 2), QVariant("Smythe"));
  EXPECT_EQ(Stored("RcCode", 2), QVariant("theirs"));
}

TEST_F(AdoDataSet, DeleteOfARowGoneElsewhereFails)
{
  connection.ExecuteCommand(QStringLiteral("DELETE FROM Gadget WHERE GadgetID = 2"));
  data.Last();
  // The row is gone from the table, so the delete throws and the row stays in the list.
  EXPECT_THROW(data.Delete(), EKivError);
  EXPECT_EQ(data.RecordCount(), 2);
  data.First();
  data.Delete();
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT count(*) FROM Gadget", 0).toInt(), 0);
  // Sorting rebuilds the list from the rows already read: row 2, deleted elsewhere, stays, and row
  // 1, deleted here, does not come back.
  data.SetSort("Name");
  EXPECT_EQ(data.RecordCount(), 1) << "a deleted row stays gone when the list is built again";
  EXPECT_EQ(data.FieldByName("GadgetID").AsInteger(), 2);
}

TEST_F(AdoDataSet, PostInsideARolledBackTransactionLeavesNothingBehind)
{
  {
    // The transaction is never committed, so leaving the block rolls back both the insert and the
    // edit.
    PgTransaction transaction(connection.Pg());
    data.Append();
    data.FieldByName("GadgetID").SetValue(7);
    data.FieldByName("Name").SetValue("temporary");
    data.Post();
    data.First();
    data.Edit();
    data.FieldByName("Name").SetValue("renamed");
    data.Post();
  }
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT count(*) FROM Gadget", 0).toInt(), 2);
  EXPECT_EQ(Stored("Name", 1), QVariant("O'Brien"));
}

TEST_F(AdoDataSet, LocateFindsATextWithAnApostrophe)
{
  data.Last();
  EXPECT_TRUE(data.Locate("Name", "O'Brien"));
  EXPECT_EQ(data.FieldByName("GadgetID").AsInteger(), 1);
  // loCaseInsensitive lets R2 match r2, and the field name is found in any case.
  EXPECT_TRUE(data.Locate("rccode", "R2", loCaseInsensitive));
  EXPECT_EQ(data.FieldByName("GadgetID").AsInteger(), 2);
}

TEST_F(AdoDataSet, RefreshRecordReadsTheRowAgainAndMayLockIt)
{
  TVantoConnection other;
  db.Open(other);
  other.ExecuteCommand(QStringLiteral("UPDATE Gadget SET Name = 'Fresh' WHERE GadgetID = 1"));
  data.First();
  {
    PgTransaction transaction(connection.Pg());
    // RefreshRecord(true) reads the row again and locks it within the open transaction, so the
    // other connection's update runs past its 100 ms timeout and throws EPgError.
    data.RefreshRecord(true);
    EXPECT_EQ(data.FieldByName("Name").AsString(), "Fresh");
    other.ExecuteCommand(QStringLiteral("SET lock_timeout = '100ms'"));
    EXPECT_THROW(other.ExecuteCommand(QStringLiteral("UPDATE Gadget SET Name = 'Blocked' WHERE GadgetID = 1")), EPgError);
  }
  connection.ExecuteCommand(QStringLiteral("DELETE FROM Gadget WHERE GadgetID = 1"));
  // Refreshing a row that no longer exists throws.
  EXPECT_THROW(data.RefreshRecord(), EKivError);
}

TEST_F(AdoDataSet, RequeryKeepsTheCursorIndex)
{
  data.Last();
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Gadget (GadgetID, Name) VALUES (0, 'zero')"));
  data.Requery();
  EXPECT_EQ(data.RecordCount(), 3);
  EXPECT_EQ(data.RecNo(), 2);
}

// Reading again tries the order of the last sort first; rows whose keys changed must still
// move to their new place, and rows with equal keys keep the order they were read in.
TEST_F(AdoDataSet, ARequeryPutsSortedRowsInTheirNewOrder)
{
  // Reads the IDs in list order from the stored rows without moving the cursor.
  const auto ids = [&] {
    QList<int> order;
    for (int row = 0; row < data.RecordCount(); ++row)
      order << data.RecordValue(row, data.FieldByName("GadgetID").Index()).toInt();
    return order;
  };
  data.SetSort("Name");
  EXPECT_EQ(ids(), QList<int>({1, 2}));
  // Zed moves row 1 after Smith; renamed Smith it ties with row 2 and comes first; renamed Abel it
  // sorts first again.
  const QList<std::pair<const char *, QList<int>>> renames = {{"Zed", {2, 1}}, {"Smith", {1, 2}}, {"Abel", {1, 2}}};
  for (const auto &[name, expected] : renames) {
    connection.ExecuteCommand(QStringLiteral("UPDATE Gadget SET Name = $1 WHERE GadgetID = 1"), {QString::fromLatin1(name)});
    data.Requery();
    EXPECT_EQ(ids(), expected) << "GadgetID 1 renamed " << name;
  }
}

TEST_F(AdoDataSet, ARequeryWhoseFilterFailsListsOnlyRowsReadNow)
{
  bool fail = false;
  // The filter throws when asked to, which makes the next Requery fail partway through.
  data.SetOnFilterRecord([&](TKivDataSet &) {
    if (fail)
      throw EKivError("filter failed");
    return true;
  });
  data.SetFiltered(true);
  ASSERT_EQ(data.RecordCount(), 2);
  connection.ExecuteCommand(QStringLiteral("DELETE FROM Gadget WHERE GadgetID = 2"));
  fail = true;
  EXPECT_EQ(ErrorOf([&] { data.Requery(); }), "filter failed");
  // After a failed read the list must not mix old rows with new ones; at most the one row left in
  // the table may show.
  EXPECT_LE(data.RecordCount(), 1) << "the rows of the earlier read are gone";
  fail = false;
  data.Requery();
  EXPECT_EQ(data.RecordCount(), 1);
  EXPECT_EQ(data.FieldByName("Name").AsString(), "O'Brien");
}

TEST_F(AdoDataSet, ValuesStayExactThroughReadsEditsAndRequeries)
{
  // 15 integer digits plus 4 decimals are more than a double can hold exactly, and the time has
  // milliseconds on a leap day.
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Gadget (GadgetID, Name, Amount, Stamp) VALUES (3, 'Big', 123456789012345.6789, '2024-02-29 23:59:58.123')"));
  data.Requery();
  ASSERT_TRUE(data.Locate("GadgetID", 3));
  const auto expectExact = [&](const char *when) {
    // Amount is compared as text, which keeps all 19 digits.
    EXPECT_EQ(data.FieldByName("Amount").Value(), QVariant("123456789012345.6789")) << when;
    EXPECT_EQ(data.FieldByName("Stamp").Value(), QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123)))) << when;
    EXPECT_EQ(data.FieldByName("GadgetID").Value(), QVariant(3)) << when;
    EXPECT_TRUE(data.FieldByName("RcCode").IsNull()) << when;
  };
  expectExact("as read");
  data.Edit();
  data.FieldByName("Name").SetValue("Bigger");
  data.Post();
  expectExact("after an edit of another column");
  EXPECT_EQ(data.FieldByName("Name").AsString(), "Bigger");
  data.Requery();
  ASSERT_TRUE(data.Locate("GadgetID", 3));
  expectExact("read again");
  // The stored value was not rounded when Name was written.
  EXPECT_EQ(Stored("Amount::text", 3), QVariant("123456789012345.6789"));
}

TEST_F(AdoDataSet, TimesReadAgainAreTheNewOnes)
{
  data.First();
  const QDateTime before = data.FieldByName("Stamp").AsDateTime();
  connection.ExecuteCommand(QStringLiteral("UPDATE Gadget SET Stamp = '2001-02-03 04:05:06.789' WHERE GadgetID = 1"));
  EXPECT_EQ(data.FieldByName("Stamp").AsDateTime(), before) << "the rows read stay until read again";
  data.Requery();
  data.First();
  EXPECT_EQ(data.FieldByName("Stamp").AsDateTime(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6, 789)));
}

// GotoID finds the row of an ID through each change that moves, adds or removes rows or
// changes keys. The cursor stands on the last row first, so that the next row is never
// the one asked for.
TEST_F(AdoDataSet, GotoIDFollowsEveryChangeOfTheRows)
{
  TVantoConnection other;
  db.Open(other);
  TKivTable table;
  table.SetConnection(&connection);
  table.SetCommandText(QStringLiteral("SELECT GadgetID, Name FROM Gadget ORDER BY GadgetID"));
  table.Open();
  const auto nameOf = [&](int id) {
    table.Last();
    return table.GotoID(id) ? table.FieldByName("Name").AsString() : QStringLiteral("<none>");
  };
  const auto add = [&](int id, const char *name) {
    table.Append();
    table.FieldByName("GadgetID").SetValue(id);
    table.FieldByName("Name").SetValue(name);
    table.Post();
  };
  // Changes the key in place; the later steps check that the old ID is gone and the new one is
  // found.
  const auto changeKey = [&](int from, int to) {
    ASSERT_TRUE(table.GotoID(from));
    table.Edit();
    table.FieldByName("GadgetID").SetValue(to);
    table.Post();
  };
  struct Step {
    const char *Change;
    std::function<void()> Apply;
    QList<std::pair<int, QString>> Expected;  // ID and name, "<none>" when not found
  };
  const QList<Step> steps = {
      {"opened", [] {}, {{1, "O'Brien"}, {2, "Smith"}, {9, "<none>"}}},
      {"sorted", [&] { table.SetSort("Name"); }, {{1, "O'Brien"}, {2, "Smith"}}},
      {"inserted before the others", [&] { add(3, "Adams"); }, {{3, "Adams"}, {1, "O'Brien"}, {2, "Smith"}}},
      {"inserted after the others", [&] { add(4, "Young"); }, {{4, "Young"}, {2, "Smith"}}},
      {"deleted", [&] { table.GotoID(3); table.Delete(); }, {{3, "<none>"}, {1, "O'Brien"}, {4, "Young"}}},
      {"key changed", [&] { changeKey(2, 20); }, {{2, "<none>"}, {20, "Smith"}, {4, "Young"}}},
      {"key changed back, edit moved the row", [&] { changeKey(20, 2); }, {{20, "<none>"}, {2, "Smith"}}},
      {"filtered", [&] {
         // The filter hides row 1, and GotoID must not find it while it is hidden.
         table.SetOnFilterRecord([](TKivDataSet &set) { return set.FieldByName("GadgetID").AsInteger() != 1; });
         table.SetFiltered(true);
       }, {{1, "<none>"}, {2, "Smith"}, {4, "Young"}}},
      {"unfiltered", [&] { table.SetFiltered(false); }, {{1, "O'Brien"}, {4, "Young"}}},
      {"read again after other changes", [&] {
         // Changes made through the other connection appear only after Requery.
         other.ExecuteCommand(QStringLiteral("INSERT INTO Gadget (GadgetID, Name) VALUES (5, 'Baker')"));
         other.ExecuteCommand(QStringLiteral("DELETE FROM Gadget WHERE GadgetID = 4"));
         table.Requery();
       }, {{5, "Baker"}, {4, "<none>"}, {2, "Smith"}}},
      {"row read again", [&] {
         other.ExecuteCommand(QStringLiteral("UPDATE Gadget SET Name = 'Smythe' WHERE GadgetID = 2"));
         table.GotoID(2);
         // RefreshRecord reads only the current row, so that row's new name is what the step
         // checks.
         table.RefreshRecord();
       }, {{2, "Smythe"}, {5, "Baker"}}},
      {"closed and opened", [&] { table.Close(); table.Open(); }, {{1, "O'Brien"}, {2, "Smythe"}, {5, "Baker"}}},
  };
  for (const Step &step : steps) {
    step.Apply();
    for (const auto &[id, name] : step.Expected)
      EXPECT_EQ(nameOf(id), name) << "ID " << id << " " << step.Change;
  }
}

TEST_F(AdoDataSet, GotoIDGoesToTheFirstRowOfAnIDThatSeveralRowsHave)
{
  TKivTable table;
  table.SetConnection(&connection);
  // UNION ALL adds a second row with ID 1, named again, which sorts before O'Brien.
  table.SetCommandText(QStringLiteral("SELECT GadgetID, Name FROM Gadget UNION ALL SELECT 1, 'again'"));
  table.Open();
  table.SetSort("Name");
  table.Last();
  ASSERT_TRUE(table.GotoID(1));
  EXPECT_EQ(table.FieldByName("Name").AsString(), "again");
  table.SetOnFilterRecord([](TKivDataSet &set) { return set.FieldByName("Name").AsString() != "again"; });
  table.SetFiltered(true);
  table.Last();
  // With the first row of ID 1 hidden by the filter, GotoID takes the first visible one.
  ASSERT_TRUE(table.GotoID(1));
  EXPECT_EQ(table.FieldByName("Name").AsString(), "O'Brien");
}

TEST_F(AdoDataSet, ColumnInformationIsReadOncePerTableAndConnection)
{
  data.Close();
  connection.ExecuteCommand(QStringLiteral("ALTER TABLE Gadget ALTER COLUMN Flag SET DEFAULT 'Y'"));
  data.Open();
  data.Append();
  // The default read at the first open is reused after Close and Open on the same connection.
  EXPECT_EQ(data.FieldByName("Flag").Value(), QVariant("N")) << "served from the connection's cache";
  data.Cancel();
  data.Close();
  // After the connection is closed and opened again, the default is read anew, so Y appears.
  connection.Close();
  db.Open(connection);
  data.Open();
  data.Append();
  EXPECT_EQ(data.FieldByName("Flag").Value(), QVariant("Y"));
}

TEST(AdoDataSetDefaults, ADefaultThatFailsIsDroppedAndLeavesTheTransactionUsable)
{
  TestDatabase db;
  TVantoConnection connection;
  db.Open(connection);
  // The default always divides 1 by 0, so evaluating it always fails.
  connection.ExecuteCommand(QStringLiteral("CREATE TABLE Odd (OddID integer PRIMARY KEY, Broken integer DEFAULT (1 / (random() * 0)::integer))"));
  TKivADODataSet data;
  data.SetConnection(&connection);
  data.SetCommandText(QStringLiteral("SELECT OddID, Broken FROM Odd"));
  data.Open();
  // The failing default is evaluated inside this transaction; the later commit shows the failure
  // did not leave the transaction unusable.
  PgTransaction transaction(connection.Pg());
  data.Append();
  EXPECT_TRUE(data.FieldByName("Broken").IsNull());
  // The field keeps no default expression after it failed.
  EXPECT_TRUE(data.FieldByName("Broken").DefaultExpression().isEmpty());
  data.FieldByName("OddID").SetValue(1);
  data.FieldByName("Broken").SetValue(7);
  data.Post();
  transaction.Commit();
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT Broken FROM Odd", QVariant()), QVariant(7));
}

TEST(AdoDataSetDefaults, AnIdentityKeyComesFromTheServerNotFromTheRandomKey)
{
  TestDatabase db;
  TVantoConnection connection;
  db.Open(connection);
  connection.ExecuteCommand(QStringLiteral("CREATE TABLE Ticket (TicketID integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, Title text NOT NULL)"));
  TKivTable tickets;
  tickets.SetConnection(&connection);
  tickets.SetCommandText(QStringLiteral("Ticket"));
  // cmdTable opens the table by its name given as the command text, instead of a SELECT.
  tickets.SetCommandType(TKivADODataSet::cmdTable);
  tickets.Open();
  for (const char *title : {"one", "two"}) {
    tickets.Append();
    // The key stays null on Append, so the server's identity fills it when the row is posted.
    EXPECT_TRUE(tickets.KeyField().IsNull());
    tickets.FieldByName("Title").SetValue(title);
    tickets.Post();
  }
  // The server numbered the rows 1 and 2, and the cursor stands on the last row posted.
  EXPECT_EQ(tickets.GetID(), 2);
}

} // namespace
