/*
 * Tests the functions that assign a batch's fiscal period from its transaction date, decide when a
 * stored period must be reassigned, and report an unexpected batch status. The rules are built
 * inline, and jan2007 marks the open period in the back-posting cases.
 */
#include "Accounting/VantoPeriods.h"
#include "Donation/VantoBatchPeriod.h"
#include "Donation/VantoBatchStatus.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// With a six-month offset, September 2007 becomes period 3 of 2008. Without back-posting, November
// 2006 takes the open January 2007, while February 2007 keeps its own month.
TEST(BatchPeriod, AFiscalPeriodFromTheTransactionDate)
{
  const int jan2007 = PeriodIndex(1, 2007);
  struct Case {
    const char *name;
    QDate date;
    TFiscalPeriodRules rules;
    TBatchFiscalPeriod expected;
  } cases[] = {
      {"calendar month as it is", {2007, 3, 15}, {0, true, 0}, {3, 2007}},
      {"fiscal year six months ahead", {2007, 9, 1}, {6, true, 0}, {3, 2008}},
      {"December moves into the next year", {2006, 12, 31}, {1, true, 0}, {1, 2007}},
      {"back-posting allowed keeps a closed month", {2006, 11, 2}, {0, true, jan2007}, {11, 2006}},
      {"without back-posting a closed month takes the current period", {2006, 11, 2}, {0, false, jan2007}, {1, 2007}},
      {"without back-posting an open month stays", {2007, 2, 2}, {0, false, jan2007}, {2, 2007}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AssignBatchFiscalPeriod(c.date, c.rules), c.expected);
  }
  // An invalid date is refused.
  EXPECT_EQ(ErrorOf([] { AssignBatchFiscalPeriod(QDate(), {}); }), "Internal Error: TransactionDate not set.");
}

// Reassignment is needed when the period or the year is 0, or when back-posting is off and the
// period lies before the open one.
TEST(BatchPeriod, APeriodNeedsReassignmentWhenMissingOrClosed)
{
  const int jan2007 = PeriodIndex(1, 2007);
  struct Case {
    TBatchFiscalPeriod period;
    TFiscalPeriodRules rules;
    bool expected;
  } cases[] = {
      {{0, 2007}, {0, true, 0}, true},         {{3, 0}, {0, true, 0}, true},
      {{12, 2006}, {0, true, jan2007}, false}, {{12, 2006}, {0, false, jan2007}, true},
      {{1, 2007}, {0, false, jan2007}, false}, {{2, 2007}, {0, false, jan2007}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(QStringLiteral("%1-%2 backpost %3").arg(c.period.Year).arg(c.period.Period).arg(c.rules.AllowsBackPost).toStdString());
    EXPECT_EQ(BatchPeriodNeedsReassignment(c.period, c.rules), c.expected);
  }
}

TEST(BatchStatus, StatusChecksNameTheStatusFound)
{
  // The message names the status actually found, here 3.
  EXPECT_EQ(ErrorOf([] { CheckBatchStatus(bsApproved, {bsEdit, bsCompleted}); }), "Internal Error: Batch status was 3");
  EXPECT_EQ(ErrorOf([] { CheckBatchStatus(bsCompleted, {bsEdit, bsCompleted}); }), "(no error)");
}

} // namespace
