/*
 * Exercises the Accounting module's tables against a real test database. Each test starts from a
 * fixture that opens a fresh database with the modules schema and inserts three RCs and three
 * COAs. Tests then drive the table classes, the VantoRcCoaEdits helpers, row pasting and the
 * settings code, and check results by reading rows back as strings so whole sorted lists can be
 * compared. Several tests check that a failing step leaves the stored rows unchanged. One test
 * uses a second connection on another thread to check the per-scheme percentage limit under
 * concurrent transactions.
 */
#include "Accounting/VantoAccountingSettings.h"
#include "Accounting/VantoRcCoaEdits.h"
#include "Accounting/VantoTable_Assessments.h"
#include "Accounting/VantoTable_Currency.h"
#include "Accounting/VantoTable_RcCoa.h"
#include "KivVCL/KivPasteRows.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgError.h"
#include "KivVCL/PgTransaction.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <latch>
#include <thread>

namespace {

// A database with the Accounting module installed, and a few RCs and COAs.
class AccountingTables : public ::testing::Test
{
protected:
  // Runs before each test on a fresh TestDatabase. C1 and C3 are donation COAs and C2 is not,
  // which the IsAssessable constraint case below depends on.
  void SetUp() override
  {
    db.Open(connection);
    connection.ExecuteCommand(
        "INSERT INTO Rc (RcID, Code, Description) VALUES (1, 'R1', 'Admin'), (2, 'R2', 'Field'), (3, 'R3', 'Office')");
    connection.ExecuteCommand("INSERT INTO Coa (CoaID, Code, Description, IsDonation) VALUES "
                              "(1, 'C1', 'Gifts', true), (2, 'C2', 'Fees', false), (3, 'C3', 'Grants', true)");
  }

  // Returns each row of the query as one string through QueryStrings, so expectations compare
  // whole result sets; the queries used here all concatenate into one column and fix an ORDER BY.
  QStringList Stored(const QString &sql)
  {
    QStringList rows;
    QueryStrings(connection, sql, rows);
    return rows;
  }
  // Lists each valid combination as "RC/COA", sorted by RC then COA, e.g. {"R1/C1", "R2/C3"}.
  QStringList Combinations() { return Stored("SELECT RcCode || '/' || CoaCode FROM ValidRcCoa ORDER BY RcCode, CoaCode"); }
  // Inserts each "RC/COA" pair with IDs 101, 102 and so on; the column order is ID, COA code, RC
  // code, so "R1/C2" is stored as (101, 'C2', 'R1'). The IDs start again at 101 on every call, so
  // tests empty ValidRcCoa before calling again.
  void AddCombinations(const QStringList &pairs)
  {
    int id = 100;
    for (const QString &pair : pairs)
      connection.ExecuteCommand("INSERT INTO ValidRcCoa VALUES ($1, $2, $3)", {++id, pair.section('/', 1), pair.section('/', 0, 0)});
  }

  // Each fixture gets its own database built with the module schema, and SetUp opens the
  // connection on it.
  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
};

// Checks the rows installation reserves, the empty Currency table, the module's recorded schema
// version, and that each constraint refuses its case by name.
TEST_F(AccountingTables, InstallationMakesTheReservedRowsAndTheConstraints)
{
  EXPECT_EQ(Stored("SELECT PaymentTypeID || '=' || Code || '=' || Description FROM PaymentType ORDER BY 1"),
            QStringList({"1=CASH=Cash", "2=CHECK=Check", "3=CREDITCARD=Credit Card"}));
  EXPECT_EQ(Stored("SELECT JournalEntryTypeID || '=' || Description FROM JournalEntryType ORDER BY 1"),
            QStringList({"1=DN Clearing", "2=Donation", "3=DN Assessment", "4=DN Assessment Distribution"}));
  EXPECT_EQ(Stored("SELECT COUNT(*)::text FROM Currency"), QStringList({"0"}));
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT DbVer FROM Module WHERE ModuleName = 'Accounting'", 0).toInt(), 5);

  // Each statement must fail with an EPgError whose message names the constraint, matched
  // case-insensitively. The cases cover case-insensitive uniqueness of RC code ('r1' against 'R1')
  // and description ('ADMIN' against 'Admin'), length limits, too many currency decimal places,
  // and foreign keys.
  struct Refusal {
    const char *sql;
    const char *constraint;
  } refusals[] = {
      {"UPDATE Coa SET IsAssessable = true WHERE Code = 'C2'", "ck_coa_onlydonationsareassessable"},
      {"INSERT INTO Rc (RcID, Code, Description) VALUES (9, 'r1', 'Other')", "uq_rc_code"},
      {"INSERT INTO Rc (RcID, Code, Description) VALUES (9, 'R9', 'ADMIN')", "uq_rc_description"},
      {"INSERT INTO Rc (RcID, Code, Description) VALUES (9, repeat('x', 51), 'Long')", "rc_code_check"},
      {"INSERT INTO Currency (CurrencyID, Code, Description) VALUES (9, 'EURO', 'Euro')", "currency_code_check"},
      {"INSERT INTO Currency (CurrencyID, Code, Description, DecimalPlaces) VALUES (9, 'EUR', 'Euro', 5)", "ck_currency_decimalplaces"},
      {"INSERT INTO ValidRcCoa VALUES (9, 'C9', 'R1')", "fk_validrccoa_coacode"},
      {"INSERT INTO Assessment VALUES (9, 1, 'R1', 10)", "fk_assessment_assessmentschemeid"},
  };
  for (const Refusal &r : refusals) {
    SCOPED_TRACE(r.sql);
    try {
      connection.ExecuteCommand(r.sql);
      // Reached only when the database accepted the statement; SCOPED_TRACE tags the failure with
      // its SQL.
      ADD_FAILURE() << "accepted";
    } catch (const EPgError &error) {
      EXPECT_TRUE(error.Message().contains(r.constraint, Qt::CaseInsensitive)) << error.Message().toStdString();
    }
  }
  // A code at its length, with quotes, is stored as typed.
  TVantoRcTable rcs;
  rcs.SetConnection(&connection);
  rcs.Open();
  // 48 characters plus one single and one double quote make 50, the longest code accepted (51 is
  // refused above), so quoting is checked right at the length limit.
  const QString longCode = QString(48, 'x') + "'\"";
  rcs.AddCode(10, longCode, "Quoted");
  EXPECT_EQ(Stored("SELECT Code FROM Rc WHERE RcID = 10"), QStringList({longCode}));
  EXPECT_EQ(rcs.IDOfCode(longCode), 10);
  // A missing code throws with a message naming it rather than leaving the cursor elsewhere.
  EXPECT_EQ(ErrorOf([&] { rcs.FindCodeOrFail("R9"); }), "Code (R9) not found.");
}

// While vpEnforceValidRcCoa is off, IsValidRcCoa accepts any pair, even one never stored. Once it
// is on, only stored pairs pass. Codes match case-insensitively, and the arguments are RC first
// then COA, so swapping them fails.
TEST_F(AccountingTables, ValidCombinationsAreCheckedOnlyWhileEnforced)
{
  AddCombinations({"R1/C1"});
  TVantoValidRcCoaTable combinations;
  combinations.SetConnection(&connection);
  combinations.Open();
  connection.SetBoolProp(vpEnforceValidRcCoa, false);
  EXPECT_TRUE(combinations.IsValidRcCoa("R2", "C2"));
  connection.SetBoolProp(vpEnforceValidRcCoa, true);
  EXPECT_TRUE(combinations.IsValidRcCoa("R1", "C1"));
  EXPECT_TRUE(combinations.IsValidRcCoa("r1", "c1"));
  EXPECT_FALSE(combinations.IsValidRcCoa("R1", "C2"));
  EXPECT_FALSE(combinations.IsValidRcCoa("C1", "R1"));
}

// Copies a source RC's pairs onto R2. Without removeExtra, only the COAs R2 lacks are added. With
// it, R2's pairs the source lacks are removed too, so R2 ends with exactly the source's COAs.
TEST_F(AccountingTables, CopyingCombinationsAddsTheMissingOrReplacesAll)
{
  struct Case {
    const char *name;
    QStringList before;
    const char *source;
    bool removeExtra;
    QStringList after;
  } cases[] = {
      {"adds only missing pairs", {"R1/C1", "R1/C2", "R2/C2", "R2/C3"}, "R1", false, {"R1/C1", "R1/C2", "R2/C1", "R2/C2", "R2/C3"}},
      {"with the box ends with the source's", {"R1/C1", "R1/C2", "R2/C2", "R2/C3"}, "R1", true, {"R1/C1", "R1/C2", "R2/C1", "R2/C2"}},
      {"from a code without pairs adds nothing", {"R2/C3"}, "R3", false, {"R2/C3"}},
      {"from a code without pairs, with the box, clears", {"R2/C3"}, "R3", true, {}},
  };
  // Each case empties ValidRcCoa first so no case sees another's rows.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    connection.ExecuteCommand("DELETE FROM ValidRcCoa");
    AddCombinations(c.before);
    // In the first case R1 has C1 and C2 and R2 has C2 and C3, so R2/C1 is added and R2/C3 stays
    // because removeExtra is false.
    VantoRcCoaEdits::CopyValidCombinations(connection, TRcCoaKind::Rc, c.source, "R2", c.removeExtra);
    EXPECT_EQ(Combinations(), c.after);
  }
  // A target that does not exist fails on the foreign key and leaves everything.
  connection.ExecuteCommand("DELETE FROM ValidRcCoa");
  AddCombinations({"R1/C1", "R2/C2"});
  // R9 is no RC, so inserting its pairs breaks the foreign key. The check after shows nothing was
  // removed even with removeExtra set: the removal and the additions are kept or dropped together.
  EXPECT_THROW(VantoRcCoaEdits::CopyValidCombinations(connection, TRcCoaKind::Rc, "R1", "R9", true), EPgError);
  EXPECT_EQ(Combinations(), QStringList({"R1/C1", "R2/C2"}));
  // COA kind: C3 gains C1's RCs.
  VantoRcCoaEdits::CopyValidCombinations(connection, TRcCoaKind::Coa, "C1", "C3", false);
  // With TRcCoaKind::Coa the roles swap, so C1's only RC, R1, is given to C3.
  EXPECT_EQ(Combinations(), QStringList({"R1/C1", "R1/C3", "R2/C2"}));
}

// Deletes the RC at the table's current record together with its ValidRcCoa rows. When the RC row
// cannot be deleted, its combination rows stay as well.
TEST_F(AccountingTables, ACodeIsDeletedWithItsCombinationsOrNotAtAll)
{
  AddCombinations({"R1/C1", "R1/C2", "R2/C1"});
  connection.ExecuteCommand("INSERT INTO AssessmentScheme VALUES (1, 'S1', 'Scheme')");
  connection.ExecuteCommand("INSERT INTO Assessment VALUES (1, 1, 'R2', 500)");
  TVantoRcTable rcs;
  rcs.SetConnection(&connection);
  rcs.Open();
  // DeleteCodeWithCombinations works on the record the table is positioned at, so the code is
  // located first.
  rcs.FindCodeOrFail("R1");
  VantoRcCoaEdits::DeleteCodeWithCombinations(rcs, TRcCoaKind::Rc);
  EXPECT_EQ(Stored("SELECT Code FROM Rc ORDER BY Code"), QStringList({"R2", "R3"}));
  EXPECT_EQ(Combinations(), QStringList({"R2/C1"}));
  // R2 is still named by an assessment: neither the code nor its combination goes.
  rcs.FindCodeOrFail("R2");
  // Assessment 1 names R2, so deleting R2 fails in the database with EPgError, and R2/C1 is still
  // stored afterwards.
  EXPECT_THROW(VantoRcCoaEdits::DeleteCodeWithCombinations(rcs, TRcCoaKind::Rc), EPgError);
  EXPECT_EQ(Stored("SELECT Code FROM Rc ORDER BY Code"), QStringList({"R2", "R3"}));
  EXPECT_EQ(Combinations(), QStringList({"R2/C1"}));
}

// FilterCombinations narrows the open table to rows whose code of the given kind matches,
// case-insensitively. An empty code removes the filter.
TEST_F(AccountingTables, CombinationsFilterByBoundCodeAndDescribeThemselves)
{
  AddCombinations({"R1/C1", "R1/C2", "R2/C1"});
  TVantoValidRcCoaTable combinations;
  combinations.SetConnection(&connection);
  combinations.Open();
  // 'c1' matches R1/C1 and R2/C1, so two rows.
  VantoRcCoaEdits::FilterCombinations(combinations, TRcCoaKind::Coa, "c1");
  EXPECT_EQ(combinations.RecordCount(), 2);
  // The code is passed as a value, so its quotes are matched literally; no RC has this code and no
  // row is left.
  VantoRcCoaEdits::FilterCombinations(combinations, TRcCoaKind::Rc, "x' OR '1'='1");
  EXPECT_EQ(combinations.RecordCount(), 0);
  VantoRcCoaEdits::FilterCombinations(combinations, TRcCoaKind::Rc, "");
  EXPECT_EQ(combinations.RecordCount(), 3);

  TVantoRcTable rcs;
  TVantoCoaTable coas;
  // Both tables derive from TVantoListCodeTable, so one loop connects and opens them.
  for (TVantoListCodeTable *table : {static_cast<TVantoListCodeTable *>(&rcs), static_cast<TVantoListCodeTable *>(&coas)}) {
    table->SetConnection(&connection);
    table->Open();
  }
  // Joins the two descriptions with " - ". When one code is empty only the other description is
  // used, when both are empty the result is "(none)", and an unknown code throws from the lookup.
  EXPECT_EQ(VantoRcCoaEdits::CombinationDescription(rcs, coas, "", ""), "(none)");
  EXPECT_EQ(VantoRcCoaEdits::CombinationDescription(rcs, coas, "R1", "C2"), "Admin - Fees");
  EXPECT_EQ(VantoRcCoaEdits::CombinationDescription(rcs, coas, "", "C2"), "Fees");
  EXPECT_EQ(VantoRcCoaEdits::CombinationDescription(rcs, coas, "R2", ""), "Field");
  EXPECT_EQ(ErrorOf([&] { VantoRcCoaEdits::CombinationDescription(rcs, coas, "R9", ""); }), "Code (R9) not found.");
}

// PasteRows reads tab-separated cells in rows split on CRLF or LF, maps them to the listed columns
// in order, and posts every row in one transaction.
TEST_F(AccountingTables, PastedRowsGoInOneTransaction)
{
  TVantoRcTable rcs;
  rcs.SetConnection(&connection);
  rcs.SetCommandText("SELECT * FROM Rc ORDER BY Code");
  rcs.Open();
  const QList<TKivPasteColumn> columns{{"Code", nullptr}, {"Description", nullptr}, {"IsGeneral", nullptr}};
  // The second row gives no IsGeneral and is stored with false; two new rows plus the three from
  // SetUp make five.
  PasteRows(rcs, columns, "R4\tNorth\ttrue\r\nR5\tSouth\r\n");
  EXPECT_EQ(Stored("SELECT Code || '=' || Description || '=' || IsGeneral FROM Rc WHERE Code IN ('R4', 'R5') ORDER BY Code"),
            QStringList({"R4=North=true", "R5=South=false"}));
  EXPECT_EQ(rcs.RecordCount(), 5);
  // The second row repeats a description: the first is not kept either.
  EXPECT_THROW(PasteRows(rcs, columns, "R6\tEast\nR7\tNorth\n"), EPgError);
  EXPECT_EQ(Stored("SELECT Code FROM Rc ORDER BY Code"), QStringList({"R1", "R2", "R3", "R4", "R5"}));
  EXPECT_EQ(rcs.RecordCount(), 5);
  EXPECT_FALSE(rcs.IsEditing());
  // A single cell with no tab or newline is refused as not being rows.
  EXPECT_EQ(ErrorOf([&] { PasteRows(rcs, columns, "single"); }), "Clipboard does not contain rows or columns.");
  EXPECT_TRUE(ClipboardHoldsRows("a\tb"));
  EXPECT_TRUE(ClipboardHoldsRows("a\nb"));
  // Text that starts with a newline, or is empty, does not count as rows.
  EXPECT_FALSE(ClipboardHoldsRows("\nb"));
  EXPECT_FALSE(ClipboardHoldsRows(""));
}

// AddCode gives a new currency the rate 1.0, two decimal places and the current time as its last
// update. Once vpBaseCurrency names a currency, matched case-insensitively ('usd' against 'USD'),
// posting it resets its rate to 1 with a message, and deleting it is refused.
TEST_F(AccountingTables, TheBaseCurrencyKeepsItsRateAndStays)
{
  RecordingUi ui;
  TVantoCurrencyTable currencies;
  currencies.SetConnection(&connection);
  currencies.Open();
  currencies.AddCode(1, "USD", "Dollar");
  currencies.AddCode(2, "EUR", "Euro");
  EXPECT_EQ(currencies.GetLocalExchangeRate(), 1.0);
  EXPECT_EQ(currencies.GetDecimalPlaces(), 2);
  // Allows five seconds either way, as the row is stamped when it is added.
  EXPECT_LE(qAbs(currencies.GetLastUpdate().secsTo(QDateTime::currentDateTime())), 5);
  connection.SetStrProp(vpBaseCurrency, "usd");

  currencies.FindCodeOrFail("USD");
  currencies.Edit();
  currencies.SetLocalExchangeRate(1.25);
  currencies.Post();
  // RecordingUi captures the message the table shows when it resets the rate.
  EXPECT_EQ(ui.messages, QStringList({"Because this is the base currency, it's exhange rate will be kept at 1.0"}));
  EXPECT_EQ(Stored("SELECT LocalExchangeRate::text FROM Currency WHERE Code = 'USD'"), QStringList({"1"}));
  EXPECT_EQ(ErrorOf([&] { currencies.Delete(); }), "Because this is the base currency, it can not be deleted.");
  EXPECT_EQ(Stored("SELECT Code FROM Currency ORDER BY Code"), QStringList({"EUR", "USD"}));

  currencies.FindCodeOrFail("EUR");
  // A negative rate and NaN are both refused at Post. Cancel drops the edit so each pass starts
  // clean.
  for (double bad : {-0.5, std::nan("")}) {
    currencies.Edit();
    currencies.SetLocalExchangeRate(bad);
    EXPECT_EQ(ErrorOf([&] { currencies.Post(); }), "The exchange rate must be a number of 0 or more.");
    currencies.Cancel();
  }
  currencies.Edit();
  // Zero is accepted as a rate, and EUR, not being the base currency, can be deleted.
  currencies.SetLocalExchangeRate(0);
  currencies.Post();
  EXPECT_EQ(Stored("SELECT LocalExchangeRate::text FROM Currency WHERE Code = 'EUR'"), QStringList({"0"}));
  currencies.Delete();
  EXPECT_EQ(Stored("SELECT Code FROM Currency ORDER BY Code"), QStringList({"USD"}));
}

TEST_F(AccountingTables, RoundingAndFormattingFollowTheCurrency)
{
  connection.ExecuteCommand(
      "INSERT INTO Currency (CurrencyID, Code, Description, DecimalPlaces) VALUES (1, 'USD', 'Dollar', 2), (2, 'JPY', 'Yen', 0)");
  TVantoCurrencyTable currencies;
  currencies.SetConnection(&connection);
  currencies.Open();
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  EXPECT_EQ(currencies.RoundToCurrency("USD", TMoney::FromText("10.125")).ToText(), "10.1200");
  EXPECT_EQ(currencies.RoundToCurrency("usd", TMoney::FromText("10.135")).ToText(), "10.1400");
  EXPECT_EQ(currencies.RoundToCurrency("JPY", TMoney::FromText("2.5")).ToText(), "2.0000");
  EXPECT_EQ(currencies.RoundToCurrency("JPY", TMoney::FromText("3.5")).ToText(), "4.0000");
  EXPECT_EQ(currencies.RoundToCurrency("XXX", TMoney::FromText("3.1416")).ToText(), "3.1416");
  // JPY has 0 places, so 1234.5 rounds to even as 1,234. The unknown code XXX is shown with two
  // places.
  EXPECT_EQ(currencies.FormatAmount("JPY", TMoney::FromText("1234.5"), english), "1,234");
  EXPECT_EQ(currencies.FormatAmount("XXX", TMoney::FromText("1234.5"), english), "1,234.50");
}

// Percentages are stored in hundredths. Inserts and edits are refused when a scheme's total would
// pass 10000, which is 100%.
TEST_F(AccountingTables, AssessmentSchemesStayAtOrBelowAHundredPercent)
{
  connection.ExecuteCommand("INSERT INTO AssessmentScheme VALUES (1, 'S1', 'Scheme')");
  TVantoAssessmentTable assessments;
  assessments.SetConnection(&connection);
  assessments.SetCommandText("SELECT * FROM Assessment ORDER BY PercentageTimes100 DESC");
  assessments.Open();
  const auto add = [&](const QString &rc, int percent) {
    assessments.Append();
    assessments.SetAssessmentSchemeID(1);
    assessments.SetRcCode(rc);
    assessments.SetPercentageTimes100(percent);
    assessments.Post();
  };
  add("R1", 4000);
  add("R2", 6000);
  // 4000 + 6000 already make 10000, so one more hundredth is refused, and the record stays in
  // insert mode until Cancel.
  EXPECT_EQ(ErrorOf([&] { add("R3", 1); }), "This action would cause an assessment scheme to total more than 100%.");
  EXPECT_TRUE(assessments.IsEditing());
  assessments.Cancel();
  // Refresh reloads the rows, so the DESC ordering puts R2's 6000 first.
  assessments.Refresh();
  assessments.First();
  EXPECT_EQ(assessments.GetRcCode(), "R2"); // largest share first
  assessments.Edit();
  // 6001 + 4000 = 10001, so an edit is checked as well as an insert.
  assessments.SetPercentageTimes100(6001);
  EXPECT_EQ(ErrorOf([&] { assessments.Post(); }), "This action would cause an assessment scheme to total more than 100%.");
  assessments.Cancel();
  EXPECT_EQ(Stored("SELECT SUM(PercentageTimes100)::text FROM Assessment"), QStringList({"10000"}));
}

// The first connection holds 6000 in an uncommitted transaction while the second inserts 5000 into
// the same scheme. The second is expected to wait for the first to commit, then see 11000 pass
// 10000 and be refused, leaving only 6000.
TEST_F(AccountingTables, TwoTransactionsOnOneSchemeNeverPassAHundredPercent)
{
  connection.ExecuteCommand("INSERT INTO AssessmentScheme VALUES (1, 'S1', 'Scheme')");
  TVantoConnection second;
  db.Open(second);
  // PgTransaction keeps the first insert uncommitted until Commit below.
  PgTransaction first(connection.Pg());
  connection.ExecuteCommand("INSERT INTO Assessment VALUES (1, 1, 'R1', 6000)");
  QString secondResult;
  // The latch only signals that the thread is running; the sleep below gives the insert itself
  // time.
  std::latch started(1);
  std::thread other([&] {
    started.count_down();
    // ErrorOf turns the insert's thrown error into its message text.
    secondResult = ErrorOf([&] { second.ExecuteCommand("INSERT INTO Assessment VALUES (2, 1, 'R2', 5000)"); });
  });
  started.wait();
  // Give the second insert time to reach the scheme's lock before the first commits.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  first.Commit();
  // Joined before secondResult is read, since the thread writes it.
  other.join();
  EXPECT_EQ(secondResult, "This action would cause an assessment scheme to total more than 100%.");
  EXPECT_EQ(Stored("SELECT SUM(PercentageTimes100)::text FROM Assessment"), QStringList({"6000"}));
}

} // namespace

namespace {

// Save stores the fiscal year choice as a period offset, the enforcement flag and the base
// currency, and sets the new base currency's rate to 1 without the table's message. An unknown
// base currency throws and leaves vpBaseCurrency as it was.
TEST_F(AccountingTables, SettingsPageStoresTheOffsetAndANewBaseCurrencyAtRateOne)
{
  RecordingUi ui;
  connection.ExecuteCommand("INSERT INTO Currency (CurrencyID, Code, Description, LocalExchangeRate) VALUES "
                            "(1, 'USD', 'Dollar', 1), (2, 'EUR', 'Euro', 1.25)");
  TVantoCurrencyTable currencies;
  currencies.SetConnection(&connection);
  currencies.Open();
  // Setup counts as complete only after a base currency is saved, and not again once its row is
  // deleted (below).
  EXPECT_FALSE(VantoAccountingSettings::IsSetupComplete(connection, currencies));
  TAccountingSettings settings = VantoAccountingSettings::Load(connection);
  settings.FiscalYear = {9, false};
  settings.BaseCurrency = "EUR";
  settings.EnforceValidRcCoa = false;
  VantoAccountingSettings::Save(connection, currencies, settings);
  // The choice {9, false} is stored as the offset 3, and Load turns it back into {9, false}.
  EXPECT_EQ(connection.GetIntProp(vpFiscalPeriodDiff), 3);
  EXPECT_EQ(Stored("SELECT Code || '=' || LocalExchangeRate FROM Currency ORDER BY Code"), QStringList({"EUR=1", "USD=1"}));
  EXPECT_EQ(ui.messages, QStringList()); // chosen here, the rate changes without the message
  EXPECT_TRUE(VantoAccountingSettings::IsSetupComplete(connection, currencies));
  const TAccountingSettings loaded = VantoAccountingSettings::Load(connection);
  EXPECT_EQ(loaded.FiscalYear, (TFiscalYearChoice{9, false}));
  EXPECT_EQ(loaded.BaseCurrency, "EUR");
  EXPECT_FALSE(loaded.EnforceValidRcCoa);

  settings.BaseCurrency = "GBP"; // unknown: nothing is stored
  EXPECT_EQ(ErrorOf([&] { VantoAccountingSettings::Save(connection, currencies, settings); }), "Code (GBP) not found.");
  EXPECT_EQ(connection.GetStrProp(vpBaseCurrency), "EUR");
  connection.ExecuteCommand("DELETE FROM Currency WHERE Code = 'EUR'");
  EXPECT_FALSE(VantoAccountingSettings::IsSetupComplete(connection, currencies));
}

} // namespace
