#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"

class QComboBox;
class QPushButton;

// "Pick a period...": a month and a year; with a limit, OK only while the choice is not
// later than the initial period.
class TVantoPickPeriodForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  // Initial 0 means today's period.
  TVantoPickPeriodForm(int initialPeriod, bool limit);

  QComboBox *MonthBox() const { return fMonthBox; }
  QComboBox *YearBox() const { return fYearBox; }
  QPushButton *OKBtn() const { return fOKBtn; }
  int ChosenPeriod() const;

private:
  void UpdateOK();

  int fInitialPeriod;
  bool fLimit;
  QComboBox *fMonthBox, *fYearBox;
  QPushButton *fOKBtn, *fCancelBtn;
};

// The picker as a modal dialog; whether OK was pressed, with the choice (or the initial
// period) in Chosen.
bool PickPeriod(int initialPeriod, bool limit, int &chosen);
