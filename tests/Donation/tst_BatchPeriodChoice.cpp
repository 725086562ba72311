/*
 * Tests the model behind picking a batch's date and period: which periods it offers to new and
 * existing batches, the date bounds, and how selecting a date or a period moves the other. A fixed
 * Today of 15 March 2026 keeps the cases stable, and P and Offered build the expected period
 * indexes and lists.
 */
#include "Accounting/VantoPeriods.h"
#include "Donation/VantoBatchPeriodChoice.h"

#include <gtest/gtest.h>

namespace {

// Wraps PeriodIndex, which takes the month first, so that cases can read year first.
int P(int year, int month) { return PeriodIndex(month, year); }

QList<TOfferedPeriod> Offered(std::initializer_list<std::pair<TOfferedPeriodKind, int>> periods)
{
  QList<TOfferedPeriod> list;
  for (const auto &[kind, period] : periods)
    list.append({kind, period});
  return list;
}

using K = TOfferedPeriodKind;
const QDate Today(2026, 3, 15);

TEST(BatchPeriodChoice, NewBatchOffersTheTemporaryOpenPeriodAloneOrTheOpenAndFuturePeriodsUpToToday)
{
  struct Case {
    const char *name;
    TBatchPeriodSettings settings;
    QList<TOfferedPeriod> periods;
    QDate minimum, maximum, date;
  } cases[] = {
      {"temporarily opened period only, date moved into it",
       {P(2025, 11), P(2026, 2), 2, 0},
       Offered({{K::TempOpen, P(2025, 11)}}),
       QDate(2025, 11, 1),
       QDate(2025, 11, 30),
       QDate(2025, 11, 15)},
      {"open and one future period: the second would lie after today's month",
       {0, P(2026, 2), 2, 0},
       Offered({{K::Open, P(2026, 2)}, {K::Future, P(2026, 3)}}),
       QDate(2026, 2, 1),
       Today,
       QDate(2026, 2, 15)},
      {"today's month open: today preselected", {0, P(2026, 3), 1, 0}, Offered({{K::Open, P(2026, 3)}}), QDate(2026, 3, 1), Today, Today},
      {"a used temporary period counts as none", {-1, P(2026, 3), 0, 0}, Offered({{K::Open, P(2026, 3)}}), QDate(2026, 3, 1), Today, Today},
  };
  // Future periods stop at today's month. In the second case two were allowed, but only March 2026
  // is offered, and the maximum date is today rather than the month end.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const TBatchPeriodChoice choice = TBatchPeriodChoice::ForNewBatch(c.settings, Today);
    EXPECT_EQ(choice.Periods(), c.periods);
    // A new batch under an open period never opens the first period, and the first offered period
    // is preselected.
    EXPECT_FALSE(choice.OpensFirstPeriod());
    EXPECT_EQ(choice.Selected(), 0);
    EXPECT_EQ(choice.MinimumDate(), c.minimum);
    EXPECT_EQ(choice.MaximumDate(), c.maximum);
    EXPECT_EQ(choice.Date(), c.date);
  }
}

TEST(BatchPeriodChoice, TheFirstBatchOffersTheMonthOfTheDateClickedAsNotOpen)
{
  // With no open period, the first batch offers only the month of its date, marked Not Open, and
  // that month follows SelectDate.
  TBatchPeriodChoice choice = TBatchPeriodChoice::ForNewBatch({0, 0, 2, 3}, Today);
  EXPECT_TRUE(choice.OpensFirstPeriod());
  EXPECT_EQ(choice.MaximumDate(), Today);
  EXPECT_EQ(choice.Periods(), Offered({{K::NotOpen, P(2026, 3)}}));
  EXPECT_EQ(choice.FiscalPeriodText(), "Fiscal Period: 2026-06");
  choice.SelectDate(QDate(2025, 12, 24));
  EXPECT_EQ(choice.Periods(), Offered({{K::NotOpen, P(2025, 12)}}));
  EXPECT_EQ(choice.Selected(), 0);
  EXPECT_EQ(TBatchPeriodChoice::PeriodText(choice.Periods().first()), "Not Open - " + PeriodName(P(2025, 12)));
}

TEST(BatchPeriodChoice, ChoosingAPeriodKeepsADateInsideItAndOtherwiseMovesItToTheSameDayBoundedByTodayAndTheMonth)
{
  struct Case {
    const char *name;
    QDate date;
    int index;
    QDate expected;
  } cases[] = {
      {"inside: kept", QDate(2026, 1, 20), 0, QDate(2026, 1, 20)},
      {"same day of another month", QDate(2026, 1, 20), 1, QDate(2026, 2, 20)},
      {"31st into February: its last day", QDate(2026, 1, 31), 1, QDate(2026, 2, 28)},
      {"into today's month after today: today", QDate(2026, 2, 27), 2, Today},
  };
  // Each case starts from January, February and March 2026. A date inside the chosen period stays;
  // otherwise the same day is used, clipped to the month's end and to today. So 31 January into
  // February gives 28 February, and 27 February into March gives 15 March.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TBatchPeriodChoice choice = TBatchPeriodChoice::ForNewBatch({0, P(2026, 1), 2, 0}, Today);
    ASSERT_EQ(choice.Periods().size(), 3);
    choice.SelectDate(c.date);
    choice.SelectPeriod(c.index);
    EXPECT_EQ(choice.Selected(), c.index);
    EXPECT_EQ(choice.Date(), c.expected);
  }
}

TEST(BatchPeriodChoice, ClickingADateSelectsItsMonthAndTheFiscalLabelFollows)
{
  TBatchPeriodChoice choice = TBatchPeriodChoice::ForNewBatch({0, P(2026, 2), 1, -2}, Today);
  // Clicking 2 March selects index 1. A January date lies outside the offered periods, so nothing
  // is selected and the label reads none.
  choice.SelectDate(QDate(2026, 3, 2));
  EXPECT_EQ(choice.Selected(), 1);
  EXPECT_EQ(choice.FiscalPeriodText(), "Fiscal Period: 2026-01");
  choice.SelectDate(QDate(2026, 1, 2));
  EXPECT_EQ(choice.Selected(), -1);
  EXPECT_EQ(choice.FiscalPeriodText(), "Fiscal Period: none");
  EXPECT_EQ(TBatchPeriodChoice::PeriodText(choice.Periods()[1]), "Future - " + PeriodName(P(2026, 3)));
}

TEST(BatchPeriodChoice, AnExistingBatchAddsItsOwnPeriodBesideTheOfferedOnesOrAlone)
{
  struct Case {
    const char *name;
    QDate batchDate;
    QList<TOfferedPeriod> periods;
    QDate minimum, maximum;
    int selected;
  } cases[] = {
      {"own period offered already", QDate(2026, 2, 10), Offered({{K::Open, P(2026, 2)}, {K::Future, P(2026, 3)}}), QDate(2026, 2, 1),
       Today, 0},
      {"the month before the first", QDate(2026, 1, 31), Offered({{K::Own, P(2026, 1)}, {K::Open, P(2026, 2)}, {K::Future, P(2026, 3)}}),
       QDate(2026, 1, 1), Today, 0},
      {"far from the offered ones: alone", QDate(2025, 6, 5), Offered({{K::Own, P(2025, 6)}}), QDate(2025, 6, 1), QDate(2025, 6, 30), 0},
  };
  // An existing batch's own month is added when it is the month just before the first offered
  // period, and stands alone when it is far away, with bounds limited to that month.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The temporarily opened period is never offered to an existing batch.
    const TBatchPeriodChoice choice = TBatchPeriodChoice::ForBatch({P(2025, 1), P(2026, 2), 1, 0}, Today, c.batchDate);
    EXPECT_EQ(choice.Periods(), c.periods);
    EXPECT_EQ(choice.MinimumDate(), c.minimum);
    EXPECT_EQ(choice.MaximumDate(), c.maximum);
    EXPECT_EQ(choice.Date(), c.batchDate);
    EXPECT_EQ(choice.Selected(), c.selected);
  }
  // An own month after the open one, with no future periods, is appended. Its text is the bare
  // period name, without a kind prefix.
  const TBatchPeriodChoice after = TBatchPeriodChoice::ForBatch({0, P(2026, 1), 0, 0}, Today, QDate(2026, 2, 3));
  EXPECT_EQ(after.Periods(), Offered({{K::Open, P(2026, 1)}, {K::Own, P(2026, 2)}}));
  EXPECT_EQ(TBatchPeriodChoice::PeriodText(after.Periods()[1]), PeriodName(P(2026, 2)));
}

} // namespace
