/*
 * Works out what the Manage Periods window shows from the stored open period, the module's
 * temporarily opened period and the registered closing requirements. It also supplies the period
 * picker's year list and its limit check. Both picker functions treat an initial period of 0 as
 * today's period.
 */
#include "Accounting/VantoPeriodDisplay.h"

#include "Accounting/VantoAccounting.h"
#include "Accounting/VantoPeriods.h"
#include "Data/VantoConnection.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QObject>

TVantoPeriodDisplay BuildPeriodDisplay(TVantoAccountingModule &module, bool mayTempOpen, bool closedOnce, const QLocale &locale)
{
  // This fails with an internal error before the connection is dereferenced.
  Check(module.Connection() != nullptr, QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("FAccountingModule")));
  TVantoConnection &connection = *module.Connection();
  TVantoPeriodDisplay d;
  const int open = connection.GetIntProp(vpVANTOOpenPeriod);
  const int temp = module.TempOpenPeriod();
  d.OpenPeriod = open;
  // A negative temporary period is shown the same as none.
  d.TempOpenPeriodText = PeriodName(temp > 0 ? temp : 0, locale);
  // The temp-open link needs an open period, no period already opened for this session, and the
  // user's right.
  d.ShowTempOpenLink = open != 0 && temp == 0 && mayTempOpen;
  if (open == 0) {
    d.ShowInfo = true;
    d.InfoText = QObject::tr("(The first batch will automatically start the first open period.)");
  } else if (temp != 0) {
    d.ShowInfo = true;
    d.InfoText = QObject::tr("(You can only temporarily open a period once per session.)");
  }
  d.ShowStartFirstLink = open == 0;
  d.OpenPeriodText = PeriodName(open, locale);
  // Without an open period there are no periods after it either.
  QStringList future;
  // The setting is clamped to 0..2: with 5 stored and July 2006 open, only August 2006 and
  // September 2006 are listed.
  const int count = open == 0 ? 0 : qBound(0, connection.GetIntProp(vpNumberFuturePeriodsAllowed), 2);
  for (int i = 1; i <= count; ++i)
    future << PeriodName(open + i, locale);
  d.FuturePeriodsText = future.isEmpty() ? QObject::tr("(None)") : future.join(QStringLiteral(", "));
  bool allSatisfied = true;
  for (TVANTOPeriodClosingRequirement *requirement : module.ClosingRequirements()) {
    // False asks for a test only, so building the display never prompts the user or aborts.
    const bool satisfied = requirement->IsSatisfied(false);
    allSatisfied = allSatisfied && satisfied;
    d.Requirements.append({requirement->GetCaption(), satisfied});
  }
  // The placeholder row is satisfied and allSatisfied stays true, so with no requirements, closing
  // depends only on the open period and ClosedOnce.
  if (d.Requirements.isEmpty()) {
    TNoneVANTOPeriodClosingRequirement none;
    d.Requirements.append({none.GetCaption(), true});
  }
  d.ClosePeriodCaption = KivFormat(QObject::tr("Close Period!  (%s)"), {PeriodName(open, locale)});
  d.ClosePeriodEnabled = open != 0 && allSatisfied && !closedOnce;
  d.FiscalPeriodText = PeriodCode(connection.GetIntProp(vpFiscalPeriod));
  return d;
}

namespace {

int InitialOrToday(int initialPeriod) { return initialPeriod != 0 ? initialPeriod : PeriodOfDate(QDate::currentDate()); }

} // namespace

QList<int> PeriodPickerYears(int initialPeriod, bool limit)
{
  int month = 0;
  int year = 0;
  PeriodToMonthYear(InitialOrToday(initialPeriod), month, year);
  QList<int> years;
  // For initial year 2006, with Limit the list is 1981..2006 (26 years); without it, 1981..2031
  // (51 years).
  const int last = limit ? year : year + 25;
  for (int y = year - 25; y <= last; ++y)
    years << y;
  return years;
}

// A plain number comparison is enough because a period index grows with time.
bool PeriodPickerAllows(int chosenPeriod, int initialPeriod, bool limit) { return !limit || chosenPeriod <= InitialOrToday(initialPeriod); }
