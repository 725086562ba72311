#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"
#include "KivVCL/KivUserInterface.h"

class QProgressBar;

// The progress window: a small dialog holding nothing but a bar. The caller sets the
// caption and the bar's maximum, shows it, steps the bar once per item and frees it.
class TKivProgMsgForm : public TKivTranslatableForm, public IKivProgressWindow
{
  Q_OBJECT

public:
  explicit TKivProgMsgForm(QWidget *parent = nullptr);

  QProgressBar *ProgBar;
  int StepSize = 1;

  // Advances the bar by StepSize and shows it at once.
  void StepIt();
  void Step() override { StepIt(); }
};
