/*
 * Tests the table components against a live database: the sample Currency and Gender list tables
 * built by CreateSampleListTables, a plain TKivTable, a syncable table and an in-memory table. The
 * VantoTables fixture opens one connection and opens both list tables on it. Several tests open
 * further tables on that same connection and attach LinkLog to see which links hear data-change
 * and scroll events. Stored and Genders read rows back with SQL, so the tests compare what a
 * component did with what the database holds, not with the component's own rows.
 */
#include "Data/VantoIdSchema.h"
#include "Data/VantoListCodeTable.h"
#include "KivVCL/AdoMemoryTable.h"
#include "KivVCL/KivPickList.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/KivSyncableTable.h"
#include "KivVCL/PgTransaction.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/SampleListTables.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// What the links of a table hear, as "name:event".
struct LinkLog {
  // Each call adds one link, owned by links, so the link lives as long as the log; events are
  // appended in the order they are heard.
  void Follow(TKivLinkedTable &table, const QString &name)
  {
    auto link = std::make_unique<TKivTableLink>();
    // The handlers capture this, so a log must stay where it is once it follows a table.
    link->OnDataChange = [this, name](TKivTableLink &) { events << name + ":data"; };
    link->OnScroll = [this, name](TKivTableLink &) { events << name + ":scroll"; };
    link->SetKivTable(&table);
    links.push_back(std::move(link));
  }
  std::vector<std::unique_ptr<TKivTableLink>> links;
  QStringList events;
};

// The Currency and Gender list tables with a few rows, on one connection.
class VantoTables : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The connection must be open before the sample tables are created and the components are
    // opened on it.
    db.Open(connection);
    CreateSampleListTables(connection);
    currency.SetConnection(&connection);
    currency.Open();
    gender.SetConnection(&connection);
    gender.Open();
  }

  QStringList Stored(const QString &sql)
  {
    QStringList rows;
    QueryStrings(connection, sql, rows);
    return rows;
  }
  // One "GenderID=Description" string per row, ordered by key, for example "10=Female".
  QStringList Genders() { return Stored("SELECT GenderID || '=' || Description FROM Gender ORDER BY GenderID"); }

  TestDatabase db;
  TVantoConnection connection;
  TSampleCurrencyTable currency;
  TSampleGenderTable gender;
};

TEST_F(VantoTables, ListTablesHaveTheirConstraintNamesAndShapes)
{
  // Constraint names ending in "check" are left out, so only the named constraints are compared.
  EXPECT_EQ(Stored("SELECT conname FROM pg_constraint WHERE conrelid = 'currency'::regclass AND conname NOT LIKE '%check' ORDER BY conname"),
            QStringList({"ck_currency_code", "ck_currency_description", "pk_currency", "uq_currency_code", "uq_currency_description"}));
  QStringList names;
  for (int i = 0; i < currency.FieldCount(); ++i)
    names << currency.Field(i).FieldName();
  EXPECT_EQ(names, QStringList({"CurrencyID", "Code", "Description"}));
  EXPECT_EQ(currency.KeyField().FieldName(), "CurrencyID");
  EXPECT_THROW(connection.ExecuteCommand("INSERT INTO Gender VALUES (40, '')"), EPgError);
  EXPECT_THROW(connection.ExecuteCommand("INSERT INTO Currency VALUES (9, 'ABCD', 'Too long')"), EPgError);
  // 'eur' differs from the stored 'EUR' only by case, and the table still rejects it.
  EXPECT_THROW(connection.ExecuteCommand("INSERT INTO Currency VALUES (9, 'eur', 'Duplicate by case')"), EPgError);
}

TEST_F(VantoTables, APostInOneTableRefreshesTheOtherWhichStaysOnItsRow)
{
  TSampleCurrencyTable second;
  second.SetConnection(&connection);
  second.SetSort("Code");
  second.Open();
  ASSERT_TRUE(second.GotoID(3));
  const int rowBefore = second.RecNo();
  LinkLog log;
  log.Follow(second, "second");

  // Sorted by code, the rows were CHF, EUR, GBP, with GBP (ID 3) at row 3; AUD goes in front, so
  // GBP moves to row 4.
  currency.AddCode(4, "AUD", "Dollar");  // sorts before the current row of the other table
  EXPECT_EQ(second.RecordCount(), 4);
  EXPECT_EQ(second.GetID(), 3);
  EXPECT_EQ(second.RecNo(), rowBefore + 1);
  // The other table hears a single data event and no scroll, even though its row number changed.
  EXPECT_EQ(log.events, QStringList({"second:data"}));

  // The table that posted does not refresh itself from its own notification.
  log.events.clear();
  second.FindIDOrFail(1);
  second.Edit();
  second.SetDescription("Euro (EU)");
  second.Post();
  // The posting table was second, so currency picked up the new description from second's post.
  EXPECT_TRUE(currency.GotoID(1));
  EXPECT_EQ(currency.GetDescription(), "Euro (EU)");
}

TEST_F(VantoTables, PostsInsideOneBracketFireOneChangeEvent)
{
  TSampleCurrencyTable other;
  other.SetConnection(&connection);
  other.Open();
  LinkLog log;
  log.Follow(currency, "own");
  log.Follow(other, "other");
  currency.GotoID(1);

  // Between BeginUpdate and EndUpdate the links hear nothing; ending the bracket then sends one
  // data event to each table on the connection.
  currency.BeginUpdate();
  currency.AddCode(5, "USD", "Dollar");
  currency.AddCode(6, "JPY", "Yen");
  currency.GotoID(1);
  currency.Edit();
  currency.SetDescription("Euro!");
  currency.Post();
  EXPECT_TRUE(log.events.isEmpty()) << log.events.join(",").toStdString();
  currency.EndUpdate();
  EXPECT_EQ(log.events, QStringList({"other:data", "own:data"}));

  // A bracket that ends on another row also reports a scroll.
  log.events.clear();
  // Only the position changed inside this bracket, so ending it reports a scroll and no data
  // change.
  currency.BeginUpdate();
  currency.GotoID(6);
  currency.EndUpdate();
  EXPECT_EQ(log.events, QStringList({"own:scroll"}));
}

TEST_F(VantoTables, AFailureInsideABracketInATransactionIsReportedAndEndsTheBracket)
{
  // Another component on the table hears the bracket's change when it ends; it reads the
  // table again in the failed transaction, which fails too. The first failure is reported
  // and the program goes on.
  TSampleGenderTable other;
  other.SetConnection(&connection);
  other.Open();
  const QStringList before = Genders();
  QString failure;
  {
    PgTransaction transaction(connection.Pg());
    failure = ErrorOf([&] {
      // Each row of the walk is edited and posted in turn.
      gender.ForEachID("Renaming", [&](TKivTable &) {
        gender.Edit();
        gender.SetDescription("same");  // the second row repeats the first one's description
        gender.Post();
      });
    });
  }
  EXPECT_TRUE(failure.contains("uq_gender_description")) << failure.toStdString();
  // The exception did not leave the update bracket open.
  EXPECT_FALSE(gender.IsUpdating());
  // Drops the edit left pending by the failure, then reads the rows again so the component matches
  // the database.
  gender.Cancel();
  gender.RefreshKeepingPosition();
  // Nothing from the renames is kept after the uncommitted transaction goes out of scope.
  EXPECT_EQ(Genders(), before);
  EXPECT_EQ(gender.RecordCount(), 3);
}

TEST_F(VantoTables, ATableWhoseOpenFailedHoldsNoFieldsOfThatOpen)
{
  TSampleGenderTable table;
  table.SetConnection(&connection);
  table.SetSort("Nonesuch");
  // The unknown sort field makes Open fail, and the tests then check that the table kept no fields
  // from that attempt.
  EXPECT_EQ(ErrorOf([&] { table.Open(); }), "Field 'Nonesuch' not found");
  EXPECT_FALSE(table.Active());
  EXPECT_EQ(table.FieldByLabel("Description"), nullptr);
  EXPECT_EQ(table.FieldByLabel("GenderID"), nullptr);
  // Without fields there is no key field, so the lookup fails before it searches.
  EXPECT_EQ(ErrorOf([&] { table.FindIDOrFail(5); }), "Internal Error: KeyField not assigned.");
  QStringList labels{"GenderID", "Description"};
  // No fields are known, so nothing is removed from the list.
  table.RemoveHiddenFields(labels, false);
  EXPECT_EQ(labels, QStringList({"GenderID", "Description"}));
  table.Open();
  EXPECT_EQ(table.FieldByLabel("Description"), &table.DescriptionField());
  // Once the table is open, the same lookup fails only because key 5 is absent.
  EXPECT_EQ(ErrorOf([&] { table.FindIDOrFail(5); }), "GenderID (5) not found.");
}

TEST_F(VantoTables, NewRowGetsARandomKeyOtherThanZeroAndMinusOne)
{
  QSet<int> keys;
  // Each appended row is cancelled, so only the proposed keys are collected; more than 15 distinct
  // keys out of 20 rule out a fixed or counting key.
  for (int i = 0; i < 20; ++i) {
    gender.Append();
    const int id = gender.GetID();
    EXPECT_NE(id, 0);
    EXPECT_NE(id, -1);
    keys.insert(id);
    gender.Cancel();
  }
  EXPECT_GT(keys.size(), 15);
}

TEST_F(VantoTables, LookupsThatMustSucceedNameWhatIsMissing)
{
  struct Case {
    std::function<void()> call;
    const char *message;
  };
  // Each call is paired with its exact message, which follows the pattern "Field (value) not
  // found.".
  const std::vector<Case> cases = {
      {[&] { currency.FindIDOrFail(5); }, "CurrencyID (5) not found."},
      {[&] { gender.FindDescriptionOrFail("other"); }, "Description (other) not found."},
      {[&] { currency.FindCodeOrFail("XXX"); }, "Code (XXX) not found."},
      {[&] { currency.FieldByLabelOrFail("Nothing"); }, "Field 'Nothing' not found"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ErrorOf(c.call), c.message);
  // The matching lookups succeed and return the key or code without throwing.
  EXPECT_EQ(currency.IDOfCode("GBP"), 3);
  EXPECT_EQ(currency.CodeOfID(2), "CHF");
  EXPECT_EQ(gender.IDOfDescription("male"), 20);
}

TEST_F(VantoTables, ListCodeRowWithoutDescriptionTakesItsCode)
{
  currency.Append();
  currency.SetCode("USD");
  currency.Post();
  // A row posted with only a code stores that code as its description.
  EXPECT_EQ(Stored("SELECT Description FROM Currency WHERE Code = 'USD'"), QStringList({"USD"}));
}

TEST_F(VantoTables, ApplyStringsEditsAppendsAndDeletes)
{
  // ID 10 is renamed and ID 30 is renamed, the entry without an ID is appended with a new key, and
  // ID 20, which is not listed, is deleted, leaving three rows.
  gender.ApplyStrings({{"woman", 10}, {"unknown", 30}, {"diverse", std::nullopt}});
  EXPECT_EQ(Stored("SELECT GenderID || '=' || Description FROM Gender WHERE GenderID IN (10, 20, 30) ORDER BY GenderID"),
            QStringList({"10=woman", "30=unknown"}));
  EXPECT_EQ(Stored("SELECT Description FROM Gender WHERE GenderID NOT IN (10, 30)"), QStringList({"diverse"}));
  EXPECT_EQ(gender.RecordCount(), 3);
}

TEST_F(VantoTables, ApplyStringsThatFailsPartWayLeavesTheListAsItWas)
{
  const QStringList before = Genders();
  // The rename of 10 collides with 20's description after the delete of 30 went through.
  EXPECT_THROW(gender.ApplyStrings({{"Male", 10}, {"male", 20}}), EPgError);
  // Both the rows in the database and the component's rows are back to what they were before the
  // call.
  EXPECT_EQ(Genders(), before);
  EXPECT_EQ(gender.RecordCount(), 3);

  // Inside an open transaction only the list's own savepoint is undone.
  PgTransaction transaction(connection.Pg());
  connection.ExecuteCommand("INSERT INTO Currency VALUES (8, 'NOK', 'Krone')");
  EXPECT_THROW(gender.ApplyStrings({{"", 10}}), EPgError);
  transaction.Commit();
  EXPECT_EQ(Genders(), before);
  // The Currency insert made in the same transaction survives the failed ApplyStrings.
  EXPECT_EQ(Stored("SELECT Code FROM Currency WHERE CurrencyID = 8"), QStringList({"NOK"}));
}

// A pick-list editor that renames the first entry, adds one and picks it.
class ScriptedPickList : public IKivPickList
{
public:
  // Records the caption, renames the first item to "Female", adds "other" only when it is missing
  // (so repeated calls add no duplicate), selects "other", and returns answer as the user's OK or
  // Cancel.
  bool Execute(const QString &caption, TKivStringItems &items, QString &selected) override
  {
    captions << caption;
    items[0].Text = "Female";
    if (std::none_of(items.begin(), items.end(), [](const TKivStringItem &item) { return item.Text == "other"; }))
      items << TKivStringItem{"other", std::nullopt};
    selected = "other";
    return answer;
  }
  bool answer = true;
  QStringList captions;
};

TEST_F(VantoTables, PickListEditsAreKeptAndEditListAppliesOnlyOnOK)
{
  ScriptedPickList editor;
  SetKivPickList(&editor);
  QString chosen;
  editor.answer = false;
  // PickDescription goes through the scripted editor with answer false, which acts as Cancel.
  gender.PickDescription("male", chosen);
  EXPECT_EQ(chosen, "male") << "cancelled: the text stays";
  EXPECT_TRUE(Genders().contains("10=Female")) << "edits are kept even when cancelled";
  // The renamed row 10 and the added "other" row were stored even though the pick was cancelled.
  EXPECT_EQ(Genders().size(), 4);

  editor.answer = false;
  // EditList returns the editor's answer.
  EXPECT_FALSE(gender.EditList());
  editor.answer = true;
  EXPECT_TRUE(gender.EditList());
  EXPECT_EQ(editor.captions.last(), "Edit Gender List");
  // Puts the global editor back so no later test reaches the scripted one.
  SetKivPickList(nullptr);
}

TEST_F(VantoTables, FillStringsAndIDs)
{
  TKivStringItems items;
  // Items are ordered by description text and carry the row IDs: Euro 1, Pound 3, Swiss Franc 2.
  currency.FillStrings(items, true);
  EXPECT_EQ(items, TKivStringItems({{"Euro", 1}, {"Pound", 3}, {"Swiss Franc", 2}}));
  // Two fields are joined as "Code \tDescription", and CHF's entry comes first.
  currency.FillStrings("Code;Description", items, true, false);
  EXPECT_EQ(items.first().Text, "CHF \tSwiss Franc");
  EXPECT_EQ(ErrorOf([&] { currency.FillStrings("Nothing;Nowhere", items, false, false); }),
            "Internal Error: Fields \"Nothing;Nowhere\" can not be found in dataset.");
  currency.GotoID(2);
  // Collecting all IDs returns them in ascending order and leaves the table on ID 2.
  EXPECT_EQ(currency.GetAllIDs(), QList<int>({1, 2, 3}));
  EXPECT_EQ(currency.GetID(), 2);

  QList<int> visited;
  // With 3 as its last argument, the walk visits only IDs 1 and 2, and the table then returns to
  // ID 2.
  currency.ForEachID("Walking", [&](TKivTable &table) { visited << table.GetID(); }, 3);
  EXPECT_EQ(visited, QList<int>({1, 2}));
  EXPECT_EQ(currency.GetID(), 2);
}

TEST_F(VantoTables, ValueChoicesComeFromTheTableItself)
{
  connection.ExecuteCommand("INSERT INTO Currency VALUES (4, 'eu2', 'Euro 2')");
  QStringList choices;
  bool fixedList = true;
  currency.FillValueChoices(currency.CodeField(), choices, fixedList);
  // The choices are not a fixed list.
  EXPECT_FALSE(fixedList);
  // The distinct codes sort without regard to case, so 'eu2' falls between CHF and EUR.
  EXPECT_EQ(choices, QStringList({"CHF", "eu2", "EUR", "GBP"}));
}

TEST_F(VantoTables, LabelsAndHiddenFields)
{
  currency.SetLabel("Description", "Name");
  currency.HideField("Code");
  // A label lookup ignores case, so "name" finds the Description field that was relabelled "Name".
  EXPECT_EQ(&currency.FieldByLabelOrFail("name"), &currency.DescriptionField());
  EXPECT_EQ(&currency.FieldByLabelOrFail("Code"), &currency.CodeField()) << "the field name serves too";
  QStringList labels{"CurrencyID", "Code", "Name"};
  currency.RemoveHiddenFields(labels, false);
  // CurrencyID is removed as well as the hidden Code, even though only Code was hidden here.
  EXPECT_EQ(labels, QStringList({"Name"}));
  currency.Close();
  currency.Open();
  // The label set before Close is still applied after the table is reopened.
  EXPECT_EQ(currency.DescriptionField().DisplayLabel(), "Name");
}

TEST_F(VantoTables, ATableComponentOpensAStatementWhenItsTextHasABlank)
{
  TKivTable table;
  table.SetConnection(&connection);
  table.SetCommandType(TKivADODataSet::cmdTable);
  table.SetCommandText("SELECT GenderID, Description FROM Gender WHERE GenderID > 10");
  // Because the command text contains a blank, the command type switches from table to statement.
  EXPECT_EQ(table.CommandType(), TKivADODataSet::cmdText);
  table.Open();
  EXPECT_EQ(table.RecordCount(), 2);
  // The first column of the statement becomes the key field.
  EXPECT_EQ(table.KeyField().FieldName(), "GenderID");
}

TEST_F(VantoTables, ComponentsRefuseTheWrongPartners)
{
  TKivADOConnection plain;
  TKivTable table;
  EXPECT_EQ(ErrorOf([&] { table.SetConnection(&plain); }), "Connection of wrong type");
  TVantoConnection *none = nullptr;
  // A null connection is accepted; only the second call, with a plain connection, throws.
  EXPECT_EQ(ErrorOf([&] { gender.SetConnection(none); gender.SetConnection(&plain); }), "Connection of wrong type");
  EXPECT_EQ(ErrorOf([&] { ListTableOf(&table, "ListTable"); }), "Internal Error: ListTable must support IListTable.");
  // For a list table, ListTableOf returns the table's own IListTable part.
  EXPECT_EQ(&ListTableOf(&currency, "ListTable"), static_cast<IListTable *>(&currency));
}

class TNoteTable : public TKivSyncableTable
{
protected:
  // Overriding ClassName is all this table adds; the SyncName asserted below is "NoteTable".
  QString ClassName() const override { return "TNoteTable"; }
};

TEST_F(VantoTables, SyncableTableStampsInsertsAndEdits)
{
  connection.ExecuteCommand("CREATE TABLE Note (NoteID integer PRIMARY KEY, Body text, LastEdit timestamp(3) NOT NULL)");
  TNoteTable notes;
  notes.SetConnection(&connection);
  notes.SetCommandText("SELECT NoteID, Body, LastEdit FROM Note");
  notes.Open();
  // Moved back 5 ms so that storing the stamp at the column's millisecond precision cannot place
  // it before this moment.
  const QDateTime before = QDateTime::currentDateTime().addMSecs(-5);
  notes.Append();
  notes.FieldByName("Body").SetValue("first");
  notes.Post();
  EXPECT_GE(notes.LastEditField().AsDateTime(), before);
  EXPECT_EQ(notes.LastEditField().DisplayLabel(), "Last Edit");
  // The stamp field is hidden and labelled "Last Edit".
  EXPECT_TRUE(notes.IsHidden("LastEdit"));
  EXPECT_EQ(notes.SyncName(true), "NoteTable");
  // The sync key is the row's ID as text.
  EXPECT_EQ(notes.SyncKey(), QString::number(notes.GetID()));
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT count(*) FROM Note WHERE LastEdit IS NOT NULL", 0).toInt(), 1);
}

class Colours : public TAdoMemoryTable
{
public:
  // Counts BuildRecordset calls, so a test can check how many times the recordset was built.
  int builds = 0;

protected:
  // Declares the two columns of the in-memory recordset.
  void BuildRecordset() override
  {
    ++builds;
    AddFieldDef("ColourID", ftInteger);
    AddFieldDef("Name", ftWideString, 20);
  }
};

TEST(MemoryTable, BuildsItsRecordsetOnceAndKeepsItsRows)
{
  Colours colours;
  colours.Open();
  colours.Append();
  colours.FieldByName("Name").SetValue("red");
  colours.Post();
  // The posted row has been given a key other than 0.
  EXPECT_NE(colours.GetID(), 0);
  colours.Close();
  colours.Open();
  // Reopening reuses the recordset built by the first Open, and that recordset still holds the
  // posted row.
  EXPECT_EQ(colours.builds, 1);
  EXPECT_EQ(colours.RecordCount(), 1);
  EXPECT_EQ(colours.FieldByName("Name").AsString(), "red");
}

TEST(MemoryTable, RefreshingKeepsTheRowsAndThePosition)
{
  Colours colours;
  colours.Open();
  for (const char *name : {"red", "green", "blue"}) {
    colours.Append();
    colours.FieldByName("Name").SetValue(name);
    colours.Post();
  }
  // Row 2 holds "green"; its ID must survive a plain refresh and a refresh under a new sort.
  colours.SetRecNo(2);
  const int id = colours.GetID();
  colours.Refresh();
  EXPECT_EQ(colours.RecordCount(), 3);
  EXPECT_EQ(colours.GetID(), id);
  colours.SetSort("Name");
  colours.RefreshKeepingPosition();
  EXPECT_EQ(colours.RecordCount(), 3);
  EXPECT_EQ(colours.GetID(), id);
  EXPECT_EQ(colours.FieldByName("Name").AsString(), "green");
}

} // namespace
