#pragma once

#include "KivVCL/KivDataChangeNotifier.h"
#include "KivVCL/Widgets/KivMdiChildFrm.h"

class QLabel;
class QListWidget;
class QPushButton;
class TVantoAccountingModule;

// "Manage Periods": the open, future, temporary and fiscal periods, the closing
// requirements and the button that closes the open period. Rebuilt whenever a setting
// changes.
class TVantoPeriodManageForm : public TKivMdiChildForm
{
  Q_OBJECT

public:
  // Without a module's connection the window shows nothing (the build renders it so).
  explicit TVantoPeriodManageForm(TVantoAccountingModule *module);

  QLabel *OpenPeriodLbl() const { return fOpenPeriodLbl; }
  QLabel *FuturePeriodsLbl() const { return fFuturePeriodsLbl; }
  QLabel *FiscalPeriodLbl() const { return fFiscalPeriodLbl; }
  QListWidget *RequirementList() const { return fRequirementList; }
  QPushButton *ClosePeriodBtn() const { return fClosePeriodBtn; }

  void RebuildDisplay();
  void ClosePeriodBtnClick();
  void StartFirstPeriodClick();
  void MoveFiscalPeriod(int delta);

private:
  TVantoAccountingModule *fModule;
  TKivDataChangeNotifier fSettingsNotifier;
  bool fClosedOnce = false;
  int fShownOpenPeriod = 0;
  QLabel *fTempOpenPeriodLbl, *fOpenPeriodLbl, *fFuturePeriodsLbl, *fInfoLbl, *fFiscalPeriodLbl;
  QPushButton *fTempOpenLink, *fStartFirstLink, *fIncrementLink, *fDecrementLink;
  QListWidget *fRequirementList;
  QPushButton *fClosePeriodBtn;
};
