#pragma once

#include <QList>
#include <QLocale>
#include <QString>

class TVantoAccountingModule;

// What the Manage Periods window shows, worked out from the settings and the module's
// session state; the window only puts it on screen.
struct TVantoPeriodDisplay {
  struct Requirement {
    QString Caption;
    bool Satisfied = false;
  };
  int OpenPeriod = 0;
  QString TempOpenPeriodText;
  bool ShowTempOpenLink = false;
  bool ShowInfo = false;
  QString InfoText;
  bool ShowStartFirstLink = false;
  QString OpenPeriodText;
  QString FuturePeriodsText;
  QList<Requirement> Requirements;
  QString ClosePeriodCaption;
  bool ClosePeriodEnabled = false;
  QString FiscalPeriodText;
};

// MayTempOpen: the user may open "Accounting.TempOpenPeriod"; ClosedOnce: the window has
// closed a period already.
TVantoPeriodDisplay BuildPeriodDisplay(TVantoAccountingModule &module, bool mayTempOpen, bool closedOnce,
                                       const QLocale &locale = QLocale());

// The period picker: the years it lists for Initial (0: today's period) and whether OK is
// allowed for a choice. With Limit, the 26 years ending with the initial year and nothing
// after the initial period; without, the 51 years around it.
QList<int> PeriodPickerYears(int initialPeriod, bool limit);
bool PeriodPickerAllows(int chosenPeriod, int initialPeriod, bool limit);
