#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"

class QLabel;

// The borderless window with the product name and version shown while the program starts.
class TVantoSplashForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  explicit TVantoSplashForm(QWidget *parent = nullptr);
  QLabel *VerLbl() const { return fVerLbl; }

private:
  QLabel *fVerLbl;
};
