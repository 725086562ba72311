/*
 * Checks the conversion between a month and year and a single period index, and the period's code,
 * name and first day. It also checks the fiscal-year setting that shifts a period's code. Each
 * table row is run both ways, so the mapping must stay one to one for the tested values.
 */
#include "Accounting/VantoPeriods.h"
#include "tests/support/EnglishLocale.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

TEST(Periods, IndexCodeAndNameOfAMonth)
{
  // The index is year times 12 plus month minus 1. July 2006 gives 2006*12 + 6 = 24078, and
  // January of year 1 gives 12. Month 0 of year 0 is the "(None)" period 0.
  struct Case {
    int month, year, index;
    const char *code, *name;
  } cases[] = {
      {0, 0, 0, "0000-00", "(None)"},           {1, 2006, 24072, "2006-01", "January 2006"},
      {7, 2006, 24078, "2006-07", "July 2006"}, {12, 2006, 24083, "2006-12", "December 2006"},
      {1, 1, 12, "0001-01", "January 1"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(PeriodIndex(c.month, c.year), c.index);
    int month = -1, year = -1;
    PeriodToMonthYear(c.index, month, year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(PeriodCode(c.index), c.code);
    EXPECT_EQ(PeriodName(c.index, English), c.name);
  }
  EXPECT_EQ(PeriodOfDate(QDate(2006, 7, 31)), 24078);
  EXPECT_EQ(FirstDayOfPeriod(24083), QDate(2006, 12, 1));
  // Only months 1 to 12 are accepted, and the message names the bad month.
  EXPECT_EQ(ErrorOf([] { PeriodIndex(13, 2006); }), "Internal Error: Month (13) must be between 1 and 12.");
  EXPECT_EQ(ErrorOf([] { PeriodIndex(0, 2006); }), "Internal Error: Month (0) must be between 1 and 12.");
}

TEST(Periods, FiscalOffsetOfTheFirstMonthAndBack)
{
  // firstMonth counts from 0 for January. The offset is 12 minus firstMonth when the year is named
  // after its end, and minus firstMonth when it is named after its start. For example, 9 gives 3,
  // so July 2006 (24078) plus 3 reads "2006-10".
  struct Case {
    int firstMonth;
    bool beginningYear;
    int offset;
    const char *july2006; // the fiscal period code of July 2006
  } cases[] = {
      {0, false, 0, "2006-07"}, {6, false, 6, "2007-01"}, // named after the year it ends in
      {6, true, -6, "2006-01"},                           // named after the year it begins in
      {9, false, 3, "2006-10"},                           // October start: October 2006 is 2007-01
      {1, true, -1, "2006-06"}, {11, false, 1, "2006-08"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.firstMonth);
    const TFiscalYearChoice choice{c.firstMonth, c.beginningYear};
    EXPECT_EQ(FiscalPeriodDiff(choice), c.offset);
    EXPECT_EQ(FiscalYearChoiceOf(c.offset), choice);
    EXPECT_EQ(PeriodCode(PeriodIndex(7, 2006) + c.offset), c.july2006);
  }
  EXPECT_EQ(PeriodCode(PeriodIndex(10, 2006) + 3), "2007-01");
  // A January start cannot use the check box; stored offsets out of range load as January.
  EXPECT_EQ(FiscalPeriodDiff({0, true}), 0);
  for (int stored : {12, -12, 100, -100})
    EXPECT_EQ(FiscalYearChoiceOf(stored), (TFiscalYearChoice{0, false})) << stored;
}

} // namespace
