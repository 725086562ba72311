#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"

class QPushButton;
class QTabWidget;
class TVantoModule;
class TVantoModuleRegistry;

// The System Setup dialog: it borrows the settings pages of every used module (the
// modules in load order, each module's pages in reverse order) and hands them back when
// it closes. Apply saves and reloads; OK saves and closes.
class TVantoSystemSetupForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  explicit TVantoSystemSetupForm(TVantoModuleRegistry &registry);
  ~TVantoSystemSetupForm() override;

  QTabWidget *PageControl1() const { return fPageControl1; }
  QPushButton *OKBtn() const { return fOKBtn; }
  QPushButton *ApplyBtn() const { return fApplyBtn; }
  QPushButton *CancelBtn() const { return fCancelBtn; }

  void OKBtnClick();
  void ApplyBtnClick();

private:
  void ArrangePages();

  QList<TVantoModule *> fModules;
  QTabWidget *fPageControl1;
  QPushButton *fOKBtn, *fCancelBtn, *fApplyBtn;
};

// Shows the System Setup dialog modally for the used modules of Registry.
void ShowSystemSetup(TVantoModuleRegistry &registry);
