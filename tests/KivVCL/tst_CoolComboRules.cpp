/*
 * Tests the rule functions behind the combo box: type-ahead completion, the recently-deleting key
 * state, column widths and quoting, the drop-down width, and filling an item list from a dataset.
 * Each parameterised suite takes one case struct per test. The struct's name field becomes the
 * gtest parameter name, and PrintTo shows it in failure messages. Every suite feeds plain inputs
 * to a free function or a tracker object and compares the result field by field, so no widget or
 * event loop is involved. The dataset cases share a fixture that builds a three-row in-memory code
 * table.
 */
#include "KivVCL/CoolComboColumns.h"
#include "KivVCL/CoolComboCompletion.h"
#include "KivVCL/CoolComboKeyTracker.h"
#include "KivVCL/CoolComboTableFill.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivVarArrayDataSet.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// --- completion while typing

struct CompletionCase {
  // Becomes the gtest parameter name through the generator lambda, so it must be a valid
  // identifier and unique within the suite.
  const char *name;
  QStringList items;
  QString text;
  // The selection in text before the key arrives; length 0 means only a caret at selStart.
  int selStart, selLength;
  QChar key;
  // uniqueOnly completes only when a single item begins with the typed text; recentlyDeleting
  // keeps the case the user typed instead of the item's own case.
  bool uniqueOnly, recentlyDeleting;
  // Every field of this is compared against the result, so a case fails if the text, the
  // selection, the item index or the consumed flag differs.
  TCoolComboKeyResult expected;
};

// gtest prints parameters with this in failure messages, so a failing case shows its name instead
// of a dump of the struct.
void PrintTo(const CompletionCase &c, std::ostream *os) { *os << c.name; }

class Completion : public testing::TestWithParam<CompletionCase>
{
};

TEST_P(Completion, GivesTheExpectedTextSelectionAndItem)
{
  const CompletionCase &c = GetParam();
  // The first key into empty text has selStart 0 and selLength 0; with these inputs the whole text
  // before the key is the typed prefix.
  TCoolComboKeyInput input{c.items, c.text, c.selStart, c.selLength, -1, c.key, c.uniqueOnly, c.recentlyDeleting};
  const TCoolComboKeyResult result = CoolComboComplete(input);
  EXPECT_EQ(result.Text, c.expected.Text);
  EXPECT_EQ(result.SelStart, c.expected.SelStart);
  EXPECT_EQ(result.SelLength, c.expected.SelLength);
  EXPECT_EQ(result.ItemIndex, c.expected.ItemIndex);
  EXPECT_EQ(result.Consumed, c.expected.Consumed);
}

// The two items begin with different letters, so a first letter matches at most one of them.
const QStringList Currencies{"USD", "EUR"};
// Both items begin with "U", so a lone 'u' matches two items, which the uniqueOnly cases rely on.
const QStringList SameStart{"USD", "UAH"};

// Worked example of the first case: text "" plus 'u' matches "USD" regardless of case, the text
// becomes "USD", the caret sits after the one typed character (start 1) and the untyped rest is
// selected (length 2), with item 0. In the overtyping case the key 's' replaces the selection "SD"
// of "USD", the prefix "us" still matches, and the result is start 2 with length 1. Keys that are
// not completed report Consumed false and leave text and selection unchanged.
INSTANTIATE_TEST_SUITE_P(
    Typing, Completion,
    testing::Values(
        CompletionCase{"FirstLetterCompletesAndSelectsTheRest", Currencies, "", 0, 0, u'u', false, false, {"USD", 1, 2, 0, true}},
        CompletionCase{"SearchRunsFromTheTop", {"CAD", "CHF"}, "", 0, 0, u'c', false, false, {"CAD", 1, 2, 0, true}},
        CompletionCase{"UniqueOnlyWithTwoMatchesCompletesNothing", SameStart, "", 0, 0, u'u', true, false, {"u", 1, 0, -1, true}},
        CompletionCase{"UniqueOnlyCompletesOnceOneMatchIsLeft", SameStart, "u", 1, 0, u's', true, false, {"USD", 2, 1, 0, true}},
        CompletionCase{"UniqueOnlyWithOneItemCompletes", {"USD"}, "", 0, 0, u'u', true, false, {"USD", 1, 2, 0, true}},
        CompletionCase{"OvertypingTheSelectionCompletesAgain", Currencies, "USD", 1, 2, u's', false, false, {"USD", 2, 1, 0, true}},
        CompletionCase{"ACharacterOfTheSelectionAcceptsUpToIt", Currencies, "USD", 1, 2, u'D', false, false, {"USD", 3, 0, 0, true}},
        CompletionCase{"RecentlyDeletingKeepsTheTypedCase", Currencies, "U", 1, 0, u's', false, true, {"UsD", 2, 1, 0, true}},
        CompletionCase{"WithoutDeletingTheItemsOwnTextShows", Currencies, "U", 1, 0, u's', false, false, {"USD", 2, 1, 0, true}},
        CompletionCase{"NoMatchLeavesTheCaretAtTheEnd", Currencies, "", 0, 0, u'x', false, false, {"x", 1, 0, -1, true}},
        CompletionCase{"PunctuationOfCodesCompletes", {"4100-10"}, "4100", 4, 0, u'-', false, false, {"4100-10", 5, 2, 0, true}},
        CompletionCase{"LettersOfAnyScriptComplete", {"Ärger"}, "", 0, 0, QChar(0xe4), false, false, {"Ärger", 1, 4, 0, true}},
        CompletionCase{"OtherCharactersAreTheControlsOwn", Currencies, "US", 2, 0, u',', false, false, {"US", 2, 0, -1, false}},
        CompletionCase{"BackspaceIsLeftAlone", Currencies, "USD", 1, 2, u'\b', false, false, {"USD", 1, 2, -1, false}},
        CompletionCase{"EscapeIsLeftAlone", Currencies, "USD", 1, 2, QChar(0x1b), false, false, {"USD", 1, 2, -1, false}},
        CompletionCase{"TypingInsideTheTextDoesNotComplete", Currencies, "USD", 1, 0, u'x', false, false, {"USD", 1, 0, -1, false}},
        CompletionCase{"AMovedSelectionStaysForTheControl", {"A B"}, "A B", 0, 3, u' ', false, false, {"A B", 1, 2, -1, false}}),
    [](const testing::TestParamInfo<CompletionCase> &info) { return std::string(info.param.name); });

// --- the recently-deleting state

struct KeyStroke {
  // 0 or 1, choosing which element of the test's two-element array passes its address as the
  // control.
  int control;
  int key;
  // Absolute time of the key in milliseconds; only the gaps between keys matter to the cases.
  qint64 msecs;
};

struct TrackerCase {
  const char *name;
  std::vector<KeyStroke> keys;
  // When set, FocusIn is called after all keys, before the state is read.
  bool focusAtEnd;
  bool expected;
};

void PrintTo(const TrackerCase &c, std::ostream *os) { *os << c.name; }

class RecentlyDeleting : public testing::TestWithParam<TrackerCase>
{
};

TEST_P(RecentlyDeleting, LastsWhileKeysComeToTheSameControlWithinTheLimit)
{
  TCoolComboKeyTracker tracker;
  // Two distinct elements give two distinct addresses, so the tracker sees two different controls;
  // the values are never read.
  const int controls[2] = {};
  for (const KeyStroke &stroke : GetParam().keys)
    tracker.KeyDown(&controls[stroke.control], stroke.key, stroke.msecs);
  if (GetParam().focusAtEnd)
    tracker.FocusIn();
  EXPECT_EQ(tracker.RecentlyDeleting(), GetParam().expected);
}

// The timing cases bracket the limit. Backspace at 1000 and A at 8500 is a gap of 7500, and the
// state stays. A at 8501 is a gap of 7501, and the state is cleared. In EachKeyRestartsTheLimit
// the gaps are 7000 each, so the limit runs from each key, not from the delete key.
INSTANTIATE_TEST_SUITE_P(
    Keys, RecentlyDeleting,
    testing::Values(TrackerCase{"NoDeleteKey", {{0, Qt::Key_A, 0}}, false, false},
                    TrackerCase{"BackspaceSets", {{0, Qt::Key_Backspace, 0}}, false, true},
                    TrackerCase{"DeleteSets", {{0, Qt::Key_Delete, 0}}, false, true},
                    TrackerCase{"KeptWithinTheLimit", {{0, Qt::Key_Backspace, 1000}, {0, Qt::Key_A, 8500}}, false, true},
                    TrackerCase{"ClearedAfterALongerPause", {{0, Qt::Key_Backspace, 1000}, {0, Qt::Key_A, 8501}}, false, false},
                    TrackerCase{"EachKeyRestartsTheLimit",
                                {{0, Qt::Key_Backspace, 0}, {0, Qt::Key_A, 7000}, {0, Qt::Key_B, 14000}}, false, true},
                    TrackerCase{"ClearedByAnotherControl", {{0, Qt::Key_Backspace, 0}, {1, Qt::Key_A, 100}}, false, false},
                    TrackerCase{"ClearedByTheFocus", {{0, Qt::Key_Backspace, 0}}, true, false}),
    [](const testing::TestParamInfo<TrackerCase> &info) { return std::string(info.param.name); });

// --- columns and widths

int TenPerCharacter(const QString &text) { return 10 * int(text.size()); }

// With ten units per character, "USD" measures 30 and gives width 36, so each column is its widest
// text plus 6. "US Dollar" measures 90 and gives 96.
TEST(CoolComboColumns, WidthsFitTheWidestTextOfEachColumnWithAMinimum)
{
  // In the second call column 0 is widest at "ABCD": 40 + 6 = 46. Column 1 holds only "B": 10 + 6
  // = 16, which is raised to the minimum of 30.
  EXPECT_EQ(CoolComboColumnWidths({{"USD", "US Dollar"}, {"EUR", "Euro"}}, TenPerCharacter), QList<int>({36, 96}));
  // Later items with more columns widen the list; fewer columns keep the known widths.
  EXPECT_EQ(CoolComboColumnWidths({{"A"}, {"ABCD", "B"}, {"X"}}, TenPerCharacter), QList<int>({46, 30}));
  // Even with no items one column is returned, at the minimum width.
  EXPECT_EQ(CoolComboColumnWidths({}, TenPerCharacter), QList<int>({30}));
}

TEST(CoolComboColumns, QuotedColumnTextsSurviveJoiningAndSplitting)
{
  const QStringList columns{"4100", "Gifts, general", "The \"main\" one", ""};
  const QString joined = CoolComboJoinColumns(columns);
  // Each column is wrapped in quotes and embedded quotes are doubled, so a comma inside "Gifts,
  // general" and an empty last column both survive the round trip.
  EXPECT_EQ(joined, R"("4100","Gifts, general","The ""main"" one","")");
  EXPECT_EQ(CoolComboSplitColumns(joined), columns);
  // Text without quotes splits on each comma; text without any comma gives a single column.
  EXPECT_EQ(CoolComboSplitColumns("a,b"), QStringList({"a", "b"}));
  EXPECT_EQ(CoolComboSplitColumns("USD"), QStringList({"USD"}));
}

struct DropDownCase {
  const char *name;
  int itemCount;
  // Three values, per the cases: the control's width, the form's room (nullopt when there is no
  // form), and the room to the nearer screen edge.
  TCoolComboDropDownRoom room;
  int expected;
};

void PrintTo(const DropDownCase &c, std::ostream *os) { *os << c.name; }

class DropDownWidth : public testing::TestWithParam<DropDownCase>
{
};

TEST_P(DropDownWidth, FollowsTheColumnsWithinTheRoom)
{
  const DropDownCase &c = GetParam();
  // Columns 40 + 92 give 132. The 8 is the number of rows shown and 15 is added when there are
  // more items: 9 items give 147. The result is capped by the form and by the screen edge, but it
  // is never less than the control's width, which also beats a form narrower than the control.
  // Without a form the result is just the control's width.
  EXPECT_EQ(CoolComboDropDownWidth({40, 92}, c.itemCount, 8, 15, c.room), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Room, DropDownWidth,
    testing::Values(DropDownCase{"TheColumns", 3, {100, 500, 800}, 132},
                    DropDownCase{"PlusAScrollBarForMoreItemsThanShow", 9, {100, 500, 800}, 147},
                    DropDownCase{"NoWiderThanTheForm", 3, {100, 120, 800}, 120},
                    DropDownCase{"NoWiderThanTheNearerScreenEdge", 3, {100, 500, 110}, 110},
                    DropDownCase{"NeverNarrowerThanTheControl", 3, {150, 500, 800}, 150},
                    DropDownCase{"TheControlWinsOverATightForm", 3, {100, 60, 800}, 100},
                    DropDownCase{"WithoutAFormTheControlsWidth", 3, {100, std::nullopt, 800}, 100}),
    [](const testing::TestParamInfo<DropDownCase> &info) { return std::string(info.param.name); });

// --- filling from a dataset

class CodeTable : public testing::Test
{
protected:
  // The three rows test a plain description, a Null description (EUR) and a description containing
  // quotes (CHF).
  void SetUp() override
  {
    data.AddFieldDef("ID", ftInteger);
    data.AddFieldDef("Code", ftWideString, 10);
    data.AddFieldDef("Description", ftWideString, 50);
    data.Open();
    Add(1, "USD", "US Dollar");
    Add(2, "EUR", QVariant());
    Add(3, "CHF", "Swiss \"Franc\"");
  }
  void Add(int id, const QString &code, const QVariant &description)
  {
    data.Append();
    data.FieldByName("ID").SetValue(id);
    data.FieldByName("Code").SetValue(code);
    data.FieldByName("Description").SetValue(description);
    data.Post();
  }
  TKivVarArrayDataSet data;
};

TEST_F(CodeTable, FillListsTheIndexedFieldWithAllFieldsAsColumns)
{
  // "Code; Description" with a space after the semicolon still names both fields, and index 0
  // picks Code for the items.
  const TCoolComboFill fill = CoolComboFillFromDataSet(data, "Code; Description", 0);
  // Items keep the dataset's row order.
  EXPECT_EQ(fill.Items, QStringList({"USD", "EUR", "CHF"}));
  // Each value is "code=" followed by all listed fields joined as quoted columns, and the list is
  // ordered by code. EUR's Null description becomes an empty quoted column, and CHF's quotes are
  // doubled.
  EXPECT_EQ(fill.ItemValues, QStringList({R"(CHF="CHF","Swiss ""Franc""")", R"(EUR="EUR","")", R"(USD="USD","US Dollar")"}));

  // Names that are no field are skipped; the index counts the fields found.
  EXPECT_EQ(CoolComboFillFromDataSet(data, "Nope;Description;Code", 1).Items, QStringList({"USD", "EUR", "CHF"}));
}

TEST_F(CodeTable, FillRefusesUnknownFieldsAndIndexes)
{
  // When none of the names is a field, the call throws with the list text quoted verbatim; FAIL is
  // reached only if nothing was thrown.
  try {
    CoolComboFillFromDataSet(data, "Nope; Other", 0);
    FAIL();
  } catch (const EKivError &e) {
    EXPECT_EQ(e.Message(), "KIV Internal Error: Invalid ListFields (Nope; Other).");
  }
  // Two fields give valid indexes 0 and 1, so -1 and 2 both throw, each naming the index.
  for (const int index : {-1, 2}) {
    try {
      CoolComboFillFromDataSet(data, "Code; Description", index);
      FAIL();
    } catch (const EKivError &e) {
      EXPECT_EQ(e.Message(), QStringLiteral("KIV Internal Error: Invalid ListFieldIndex (%1).").arg(index));
    }
  }
}

} // namespace
