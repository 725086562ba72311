/*
 * Checks the pure rules behind the transaction grid against a small fake grid shape, with no
 * widgets involved. The Settle cases pass a current transaction index (-1 for none), a clicked or
 * tabbed-to cell and a tabbing direction, and expect the cell the grid should select, or nullopt
 * for "keep the selection as it is". The other tests cover when a move counts as leaving the
 * transaction, what Up and Down do between transactions, and how column widths scale with the
 * client width.
 */
#include "Donation/VantoTranGridColumnWidths.h"
#include "Donation/VantoTranGridSelection.h"
#include "tests/Donation/TranGridTestShape.h"

#include <gtest/gtest.h>
#include <ostream>

// Lets gtest print a TGridCell as (col,line) in failure messages instead of raw bytes, so a
// failing case shows which cell came out.
inline void PrintTo(const TGridCell &cell, std::ostream *os) { *os << "(" << cell.Col << "," << cell.Line << ")"; }

namespace {

// Short names keep each row of the case tables below on one line.
constexpr auto None = TTranGridTabbing::None;
constexpr auto Tab = TTranGridTabbing::Forward;
constexpr auto ShiftTab = TTranGridTabbing::Backward;

// Transactions with 2, 0 and 3 details: T0 on lines 1-3, T1 on line 4, T2 on lines 5-8,
// blank lines from 9. Master lines edit columns 1 and 2, detail lines 2, 3 and 4.
TranGridTestShape Shape() { return TranGridTestShape({2, 0, 3}, {1, 2}, {2, 3, 4}); }

TEST(TranGridSelection, SettlesOnTheCellTheRulesGive)
{
  // Each case names its rule in what, so a failure shows which rule broke. hiddenCol of -1 means
  // no column is hidden.
  const struct {
    const char *what;
    int current;
    TGridCell target;
    TTranGridTabbing tabbing;
    std::optional<TGridCell> expected;
    int hiddenCol = -1;
  } cases[] = {
      {"Tab past the last line wraps to the master line", 0, {0, 4}, Tab, TGridCell{1, 1}},
      {"Shift+Tab before the master line wraps to the last line", 0, {0, 1}, ShiftTab, TGridCell{4, 3}},
      {"Tab past the last transaction onto a blank line wraps too", 2, {0, 9}, Tab, TGridCell{1, 5}},
      {"Shift+Tab onto the header wraps", 0, {4, 0}, ShiftTab, TGridCell{4, 3}},
      {"Tab steps over cells that cannot be edited", 0, {3, 1}, Tab, TGridCell{2, 2}},
      {"Shift+Tab steps back over them", 0, {1, 2}, ShiftTab, TGridCell{2, 1}},
      {"Tab on a master line without details wraps on it", 1, {3, 4}, Tab, TGridCell{1, 4}},
      {"a blank line goes to the last transaction's last line", 0, {2, 11}, None, TGridCell{2, 8}},
      {"a blank line under the current one, to a cell that cannot be edited, stays", 2, {1, 11}, None, std::nullopt},
      {"a cell that cannot be edited in the current transaction stays", 0, {3, 1}, None, std::nullopt},
      {"another transaction: the cell above", 0, {1, 6}, None, TGridCell{1, 5}},
      {"another transaction: the cell below", 0, {4, 5}, None, TGridCell{4, 6}},
      {"another transaction: the column to the left", 0, {3, 4}, None, TGridCell{2, 4}},
      {"another transaction: the visible column to the left", 0, {4, 4}, None, TGridCell{2, 4}, 3},
      {"another transaction: the column to the right", 0, {1, 7}, None, TGridCell{2, 7}},
      {"another transaction: else its first editable cell", 0, {0, 7}, None, TGridCell{1, 5}},
      {"no current transaction: Tab moves like a click", -1, {0, 4}, Tab, TGridCell{1, 4}},
      {"an editable target is taken as it is", 0, {3, 7}, None, TGridCell{3, 7}},
  };
  // A fresh shape is built for each case so that a column hidden by one case cannot leak into the
  // cases after it.
  for (const auto &c : cases) {
    TranGridTestShape shape = Shape();
    if (c.hiddenCol >= 0)
      shape.hidden.insert(c.hiddenCol);
    EXPECT_EQ(TranGridSettle(shape, c.current, c.target, c.tabbing), c.expected) << c.what;
  }
}

TEST(TranGridSelection, OnlyAMoveToAnotherTransactionWithoutTabbingLeavesIt)
{
  const TranGridTestShape shape = Shape();
  EXPECT_TRUE(TranGridLeavesTransaction(shape, 0, {2, 5}, None));
  EXPECT_FALSE(TranGridLeavesTransaction(shape, 0, {2, 5}, Tab));
  EXPECT_FALSE(TranGridLeavesTransaction(shape, 0, {2, 3}, None));
  EXPECT_FALSE(TranGridLeavesTransaction(shape, -1, {2, 5}, None));
  EXPECT_FALSE(TranGridLeavesTransaction(shape, 0, {2, 10}, None));
}

TEST(TranGridSelection, WithoutTransactionsNothingIsSelected)
{
  // No transactions at all. Master and detail lines both edit only column 1.
  const TranGridTestShape shape({}, {1}, {1});
  // With nothing to land on, the blank-line target comes back unchanged, and Settle selects
  // nothing.
  EXPECT_EQ(TranGridBlankTarget(shape, {1, 2}), (TGridCell{1, 2}));
  EXPECT_EQ(TranGridSettle(shape, -1, {1, 2}, None), std::nullopt);
}

TEST(TranGridSelection, UpAndDownKeepTheOffsetWithinTheTargetsDetails)
{
  const TranGridTestShape shape = Shape();
  const struct {
    TGridCell from;
    bool down;
    std::optional<TGridCell> expected;
  } cases[] = {
      {{2, 3}, true, TGridCell{2, 4}},  // offset 2 into a transaction without details
      {{2, 4}, true, TGridCell{2, 5}},  // master line to master line
      {{3, 7}, false, TGridCell{3, 4}}, // offset 2 up into T1
      {{3, 2}, true, TGridCell{3, 4}},  {{4, 4}, true, TGridCell{4, 5}},
      {{3, 6}, false, TGridCell{3, 4}}, {{3, 2}, false, std::nullopt}, // the first transaction
      {{3, 8}, true, std::nullopt},                                    // the last one
      {{3, 10}, true, std::nullopt},                                   // a blank line
  };
  for (const auto &c : cases)
    EXPECT_EQ(TranGridUpDownTarget(shape, c.from, c.down), c.expected)
        << "from (" << c.from.Col << "," << c.from.Line << ") " << (c.down ? "down" : "up");
}

TEST(TranGridColumnWidths, FollowTheRuleWithoutDividingByZero)
{
  // An indicator, two stretching columns (minimums 50 and 100) and a fixed one.
  const std::vector<TTranGridColumnSize> columns{{12, 12}, {50, 0}, {100, 0}, {80, 120}};
  // The variants of the four columns hide one or both stretching columns. A hidden column is
  // expected to come back with width -1.
  std::vector<TTranGridColumnSize> hiddenStretch = columns;
  hiddenStretch[2].Visible = false;
  std::vector<TTranGridColumnSize> onlyFixedVisible = columns;
  onlyFixedVisible[1].Visible = onlyFixedVisible[2].Visible = false;
  const std::vector<TTranGridColumnSize> allHidden{{10, 0, false}, {20, 30, false}};
  const struct {
    const char *what;
    std::vector<TTranGridColumnSize> columns;
    int screen;
    int client;
    std::vector<int> expected;
  } cases[] = {
      // M = 242, R = 868, D = 150: full widths 12, 289, 579, 120; room = client - 248 of 758.
      {"full screen", columns, 1000, 1006, {12, 289, 579, 120}},
      {"half way, rounded half away from zero", columns, 1000, 627, {12, 170, 340, 100}},
      {"narrower than the minimums", columns, 1000, 100, {12, 50, 100, 80}},
      {"wider than the screen grows on", columns, 1000, 1764, {12, 528, 1058, 160}},
      {"a hidden stretching column", hiddenStretch, 1000, 1006, {12, 868, -1, 120}},
      {"no stretching column left visible", onlyFixedVisible, 1000, 1006, {12, -1, -1, 120}},
      {"all hidden", allHidden, 1000, 500, {-1, -1}},
      {"a screen as narrow as the minimums", columns, 242, 600, {12, 50, 100, 80}},
      {"a screen narrower than the minimums", columns, 200, 600, {12, 50, 100, 80}},
  };
  // The expected widths move each column from its minimum towards its full width by room/758. At
  // client 627 the room is 379, a half, so column 1 is 50 + 239/2 = 169.5, which rounds to 170,
  // and column 3 is 80 + 40/2 = 100. At client 1764 the room is 1516, twice 758, so the columns
  // reach 528, 1058 and 160.
  for (const auto &c : cases)
    EXPECT_EQ(TranGridColumnWidths(c.columns, c.screen, c.client), c.expected) << c.what;
}

} // namespace
