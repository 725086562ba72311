#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// A period is a month as one number: year × 12 + month − 1; 0 means none. Calendar and
// fiscal periods count alike; a fiscal period index is a calendar one plus the fiscal offset.

// 0 when both are 0; a Month outside 1..12 otherwise fails.
int PeriodIndex(int month, int year);
int PeriodOfDate(const QDate &date);
// (0, 0) for period 0.
void PeriodToMonthYear(int period, int &month, int &year);
QDate FirstDayOfPeriod(int period);
// "2007-01": the year and the month of a (fiscal) period.
QString PeriodCode(int period);
// "July 2006" in Locale's long month name; "(None)" for 0.
QString PeriodName(int period, const QLocale &locale = QLocale());

// The fiscal year's choice on the settings page: its first month (0 = January .. 11) and
// whether it is named after the calendar year in which it begins.
struct TFiscalYearChoice {
  int FirstMonth = 0;
  bool UsesBeginningCalendarYear = false;
  friend bool operator==(const TFiscalYearChoice &, const TFiscalYearChoice &) = default;
};

// The months added to a calendar period to name its fiscal period.
int FiscalPeriodDiff(const TFiscalYearChoice &choice);
// The choice a stored offset stands for; an offset outside −11..11 counts as 0.
TFiscalYearChoice FiscalYearChoiceOf(int fiscalPeriodDiff);
