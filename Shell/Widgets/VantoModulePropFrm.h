#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"
#include "Shell/VantoModule.h"

class QTabWidget;

// The widget side of a module's settings: a form whose PageControl1 holds the pages that
// the System Setup dialog borrows while it is open.
class TVantoModulePropFormWidget : public TKivTranslatableForm, public TVantoModulePropForm
{
  Q_OBJECT

public:
  explicit TVantoModulePropFormWidget(TVantoModule *module);
  QTabWidget *PageControl1() const { return fPageControl1; }

private:
  QTabWidget *fPageControl1;
};
