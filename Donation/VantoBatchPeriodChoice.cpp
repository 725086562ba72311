/*
 * Works out which periods the batch header dialog offers and how far its date may range, then
 * keeps the selected period and the date in step. ForNewBatch and ForBatch build the period list
 * from the settings and then call Bound, which sets the calendar limits and the first selection.
 * After that, SelectPeriod moves the date into the chosen period, and SelectDate picks the entry
 * of the date's month. When no period is open, the chosen date itself names the single NotOpen
 * entry.
 */
#include "Donation/VantoBatchPeriodChoice.h"

#include "Accounting/VantoPeriods.h"
#include "KivVCL/KivFormat.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("TBatchPeriodChoice", text); }

// The day before the next period's first day, so month length and leap years come from
// FirstDayOfPeriod.
QDate LastDayOfPeriod(int period) { return FirstDayOfPeriod(period + 1).addDays(-1); }

// The offered open and future periods: the open one and the following ones allowed, none
// later than today's month.
QList<TOfferedPeriod> OpenPeriods(const TBatchPeriodSettings &settings, const QDate &today)
{
  QList<TOfferedPeriod> periods;
  // An OpenPeriod of 0 means nothing is open, and the empty list makes Bound switch to opening the
  // first period.
  if (settings.OpenPeriod == 0)
    return periods;
  periods.append({TOfferedPeriodKind::Open, settings.OpenPeriod});
  const int current = PeriodOfDate(today);
  // Example: open period p, two future periods allowed, today in p+1 gives Open p and Future p+1;
  // p+2 is cut because it lies after today's month.
  for (int i = 1; i <= settings.FuturePeriodsAllowed && settings.OpenPeriod + i <= current; ++i)
    periods.append({TOfferedPeriodKind::Future, settings.OpenPeriod + i});
  return periods;
}

} // namespace

TBatchPeriodChoice TBatchPeriodChoice::ForNewBatch(const TBatchPeriodSettings &settings, const QDate &today)
{
  TBatchPeriodChoice choice;
  choice.fFiscalPeriodDiff = settings.FiscalPeriodDiff;
  // A temporarily opened period replaces the whole offer, so a new batch can go only there.
  if (settings.TempOpenPeriod > 0)
    choice.fPeriods = {{TOfferedPeriodKind::TempOpen, settings.TempOpenPeriod}};
  else
    choice.fPeriods = OpenPeriods(settings, today);
  choice.Bound(today, QDate());
  return choice;
}

TBatchPeriodChoice TBatchPeriodChoice::ForBatch(const TBatchPeriodSettings &settings, const QDate &today, const QDate &batchDate)
{
  TBatchPeriodChoice choice;
  choice.fFiscalPeriodDiff = settings.FiscalPeriodDiff;
  choice.fPeriods = OpenPeriods(settings, today);
  const int own = PeriodOfDate(batchDate);
  // Example: offered p and p+1. A batch in p-1 is prepended, one in p+2 is appended, and one in
  // p+5 is offered alone as Own.
  if (choice.IndexOfPeriod(own) < 0) {
    const TOfferedPeriod ownPeriod{TOfferedPeriodKind::Own, own};
    if (!choice.fPeriods.isEmpty() && own == choice.fPeriods.first().Period - 1)
      choice.fPeriods.prepend(ownPeriod);
    else if (!choice.fPeriods.isEmpty() && own == choice.fPeriods.last().Period + 1)
      choice.fPeriods.append(ownPeriod);
    else
      choice.fPeriods = {ownPeriod};
  }
  // Passing the batch's date keeps that date and lets the calendar widen to reach it.
  choice.Bound(today, batchDate);
  return choice;
}

void TBatchPeriodChoice::Bound(const QDate &today, const QDate &ownDate)
{
  fToday = today;
  // Only ForNewBatch without a temporary period can get here; the minimum stays an invalid QDate,
  // so no lower limit is set.
  if (fPeriods.isEmpty()) {
    // The very first batch: any date up to today, which opens its month.
    fOpensFirstPeriod = true;
    fMaximum = today;
    SelectDate(today);
    return;
  }
  fMinimum = FirstDayOfPeriod(fPeriods.first().Period);
  // The last offered period is capped at today, so a future period reaches only up to today.
  fMaximum = qMin(LastDayOfPeriod(fPeriods.last().Period), today);
  if (ownDate.isValid()) {
    fMinimum = qMin(fMinimum, ownDate);
    fMaximum = qMax(fMaximum, ownDate);
    fDate = ownDate;
    SelectDate(ownDate);
    return;
  }
  // Starting from today lets SelectPeriod(0) carry today's day of month into the first period when
  // today lies outside it.
  fDate = today;
  SelectPeriod(0);
}

int TBatchPeriodChoice::IndexOfPeriod(int period) const
{
  for (int i = 0; i < fPeriods.size(); ++i)
    if (fPeriods[i].Period == period)
      return i;
  return -1;
}

void TBatchPeriodChoice::SelectPeriod(int index)
{
  // Out-of-range indexes and the opens-first mode leave both the selection and the date unchanged.
  if (fOpensFirstPeriod || index < 0 || index >= fPeriods.size())
    return;
  fSelected = index;
  const int period = fPeriods[index].Period;
  const QDate first = FirstDayOfPeriod(period);
  const QDate last = qMin(LastDayOfPeriod(period), fToday);
  // A date already inside the period is kept as it is.
  if (fDate >= first && fDate <= last)
    return;
  // The same day of the month in the period's month (its last day when shorter), but not
  // after the period's last day or today.
  const QDate sameDay(first.year(), first.month(), qMin(fDate.isValid() ? fDate.day() : 1, first.daysInMonth()));
  // Example: date 31 July and period June gives 30 June; date 15 August with today 10 June gives
  // 10 June.
  fDate = qMax(first, qMin(sameDay, last));
}

void TBatchPeriodChoice::SelectDate(const QDate &date)
{
  fDate = date;
  const int period = PeriodOfDate(date);
  // Here the list is rebuilt from the date, so choosing another date moves the single NotOpen
  // entry to that month.
  if (fOpensFirstPeriod) {
    fPeriods = {{TOfferedPeriodKind::NotOpen, period}};
    fSelected = 0;
    return;
  }
  // A date whose month is not offered leaves the selection at -1.
  fSelected = IndexOfPeriod(period);
}

QString TBatchPeriodChoice::PeriodText(const TOfferedPeriod &period)
{
  const QString name = PeriodName(period.Period);
  switch (period.Kind) {
  case TOfferedPeriodKind::TempOpen: return tr("Temp Open - ") + name;
  case TOfferedPeriodKind::Open: return tr("Open - ") + name;
  case TOfferedPeriodKind::Future: return tr("Future - ") + name;
  case TOfferedPeriodKind::NotOpen: return tr("Not Open - ") + name;
  // The batch's own period is shown by its name alone.
  case TOfferedPeriodKind::Own: break;
  }
  return name;
}

QString TBatchPeriodChoice::FiscalPeriodText() const
{
  if (fSelected < 0)
    return tr("Fiscal Period: none");
  // The offered periods are calendar periods; FiscalPeriodDiff shifts them to the fiscal period
  // before formatting.
  return tr("Fiscal Period: ") + PeriodCode(fPeriods[fSelected].Period + fFiscalPeriodDiff);
}
