/*
 * Unit tests of the layout, navigation and date rules used by the string grid and its editors.
 * Each test calls a free function with plain values, so no widget or event loop is needed.
 */
#include "KivVCL/CoolStringGridRules.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(CoolStringGridRules, StretchColumnFillsTheClientWidth)
{
  const QList<int> widths{20, 50, 999, 30};
  // The other columns total 20 + 50 + 30 = 100, so 400 leaves 300 and the stretch column's own 999
  // is ignored. With grid lines, one pixel per column (4) is also taken, giving 296. A client
  // narrower than the others gives -10; the width is not clamped.
  EXPECT_EQ(CoolStringGridStretchWidth(400, widths, 2, false), 300);
  EXPECT_EQ(CoolStringGridStretchWidth(400, widths, 2, true), 296);
  EXPECT_EQ(CoolStringGridStretchWidth(90, widths, 2, false), -10);
}

TEST(CoolStringGridRules, TabGoesRoundTheMovableRows)
{
  const struct {
    TCoolGridCoord from;
    bool backward;
    TCoolGridCoord expected;
  } cases[] = {
      {{1, 1}, false, {2, 1}}, {{3, 1}, false, {0, 2}}, {{3, 4}, false, {0, 1}}, // after the last row the first movable one
      {{1, 2}, true, {0, 2}},  {{0, 2}, true, {3, 1}},  {{0, 1}, true, {3, 4}},  // before the first movable row the last one
  };
  // There are 4 columns, 5 rows and 1 fixed row. Tab from the last column goes to column 0 of the
  // next row, and from row 4 it wraps to row 1, never to the fixed row 0. Backward Tab mirrors
  // this.
  for (const auto &c : cases)
    EXPECT_EQ(CoolStringGridTabTarget(c.from, 4, 5, 1, c.backward), c.expected) << c.from.Col << "," << c.from.Row;
}

TEST(CoolStringGridRules, TheEditorCoversThePlainEditorByItsOffset)
{
  // An offset of -1 grows each side by one pixel; 2 shrinks each side by two pixels.
  EXPECT_EQ(CoolGridEditorRect(QRect(10, 20, 100, 17), -1), QRect(9, 19, 102, 19));
  EXPECT_EQ(CoolGridEditorRect(QRect(10, 20, 100, 17), 2), QRect(12, 22, 96, 13));
}

TEST(CoolStringGridRules, SeparatorIndexesAreSortedAndAddedOnce)
{
  QList<int> indexes;
  // Each index is inserted at its sorted place and the second 5 is dropped as a duplicate.
  for (int index : {5, 1, 5, 3})
    CoolAddSortedIndex(indexes, index);
  EXPECT_EQ(indexes, (QList<int>{1, 3, 5}));
}

TEST(CoolStringGridRules, SpecialEntryTextShowsTheShortcutWhenThereIsOne)
{
  EXPECT_EQ(CoolSpecialEntryText("Search...", "F3"), "Search... (F3)");
  EXPECT_EQ(CoolSpecialEntryText("New...", ""), "New...");
}

TEST(CoolStringGridRules, DateSeparatorAndTypedSteps)
{
  // The separator is the first character that is neither a format letter nor quoted text, so the
  // quoted 'd' in the last format is skipped.
  EXPECT_EQ(CoolDateSeparator("dd/MM/yyyy"), u'/');
  EXPECT_EQ(CoolDateSeparator("yyyy-MM-dd"), u'-');
  EXPECT_EQ(CoolDateSeparator("'d'd.M.yy"), u'.');
  // A two-digit year is widened to four digits; a format that already has four is unchanged.
  EXPECT_EQ(CoolFullYearDateFormat("M/d/yy"), "M/d/yyyy");
  EXPECT_EQ(CoolFullYearDateFormat("dd.MM.yyyy"), "dd.MM.yyyy");
  const struct {
    QChar typed;
    QChar separator;
    int step;
  } cases[] = {{u'+', u'/', 1}, {u'=', u'/', 1}, {u'-', u'/', -1}, {u'-', u'-', 0}, {u'+', u'+', 0}, {u'=', u'+', 1}, {u'1', u'/', 0}};
  // '+' and '=' step forward and '-' steps back, unless the typed character is the separator
  // itself, which gives 0. Other characters give 0.
  for (const auto &c : cases)
    EXPECT_EQ(CoolDatePickerCharStep(c.typed, c.separator), c.step)
        << QString(c.typed).toStdString() << " with " << QString(c.separator).toStdString();
}

TEST(CoolStringGridRules, DateStepsStopAtTheBounds)
{
  const QDate first(2024, 2, 1);
  const QDate last(2024, 2, 29);
  EXPECT_EQ(CoolDatePickerStep(last, 1, first, last), last);
  EXPECT_EQ(CoolDatePickerStep(first, -1, first, last), first);
  EXPECT_EQ(CoolDatePickerStep(QDate(2024, 2, 10), 1, first, last), QDate(2024, 2, 11));
  // Null bounds set no limit, so a step from 29 Feb reaches 1 Mar.
  EXPECT_EQ(CoolDatePickerStep(last, 1, {}, {}), QDate(2024, 3, 1));
  EXPECT_TRUE(CoolDateWithinBounds(first, first, last));
  EXPECT_FALSE(CoolDateWithinBounds(QDate(2024, 3, 1), first, last));
  // Only the null maximum is unlimited; the set minimum still excludes 31 Jan.
  EXPECT_FALSE(CoolDateWithinBounds(QDate(2024, 1, 31), first, {}));
  EXPECT_TRUE(CoolDateWithinBounds(QDate(1900, 1, 1), {}, {}));
}

} // namespace
