/*
 * Converts between a month and a single period number (year × 12 + month − 1), names periods, and
 * maps the settings page's fiscal-year choice to and from the stored month offset. Period 0 means
 * none in every function, and month 0 with year 0 maps to it both ways.
 */
#include "Accounting/VantoPeriods.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QObject>

int PeriodIndex(int month, int year)
{
  if (month == 0 && year == 0)
    return 0;
  if (month < 1 || month > 12)
    throw EKivError(KivFormat(QStringLiteral("Internal Error: Month (%d) must be between 1 and 12."), {month}));
  // July 2006 gives 2006 × 12 + 7 − 1 = 24078.
  return year * 12 + month - 1;
}

int PeriodOfDate(const QDate &date) { return PeriodIndex(date.month(), date.year()); }

void PeriodToMonthYear(int period, int &month, int &year)
{
  if (period == 0) {
    month = 0;
    year = 0;
    return;
  }
  // Back again: 24078 % 12 = 6 gives month 7, and 24078 / 12 = 2006.
  month = period % 12 + 1;
  year = period / 12;
}

QDate FirstDayOfPeriod(int period)
{
  int month = 0;
  int year = 0;
  PeriodToMonthYear(period, month, year);
  // For period 0 the month is 0, so the QDate is invalid.
  return QDate(year, month, 1);
}

QString PeriodCode(int period)
{
  int month = 0;
  int year = 0;
  PeriodToMonthYear(period, month, year);
  return KivFormat(QStringLiteral("%.4d-%.2d"), {year, month});
}

QString PeriodName(int period, const QLocale &locale)
{
  if (period == 0)
    return QObject::tr("(None)");
  int month = 0;
  int year = 0;
  PeriodToMonthYear(period, month, year);
  return KivFormat(QObject::tr("%s %d"), {locale.standaloneMonthName(month, QLocale::LongFormat), year});
}

int FiscalPeriodDiff(const TFiscalYearChoice &choice)
{
  if (choice.FirstMonth == 0)
    return 0;
  // With July as the first month (6): named after the beginning year it gives -6, otherwise 12 − 6
  // = 6.
  return choice.UsesBeginningCalendarYear ? -choice.FirstMonth : 12 - choice.FirstMonth;
}

TFiscalYearChoice FiscalYearChoiceOf(int fiscalPeriodDiff)
{
  int offset = fiscalPeriodDiff < -11 || fiscalPeriodDiff > 11 ? 0 : fiscalPeriodDiff;
  TFiscalYearChoice choice;
  choice.UsesBeginningCalendarYear = offset < 0;
  if (offset < 0)
    offset += 12;
  // An offset of 6 gives first month (12 − 6) % 12 = 6, not named after the beginning year. An
  // offset of -6 is first raised to 6, giving the same month with the flag set. An offset of 0
  // gives January.
  choice.FirstMonth = (12 - offset) % 12;
  return choice;
}
