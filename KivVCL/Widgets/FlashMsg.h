#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"
#include "KivVCL/KivUserInterface.h"

#include <memory>

// The flash window: a tool window of which only the caption bar shows; the caption is
// the message naming the long step that runs while it is up.
class TKivFlashForm : public TKivTranslatableForm, public IKivFlashWindow
{
  Q_OBJECT

public:
  explicit TKivFlashForm(QWidget *parent = nullptr);
  void SetText(const QString &text) override;
};

// Shows a flash window with Text centred on the screen. The caller frees it when the step
// is over, also on failure.
std::unique_ptr<TKivFlashForm> ShowFlashMessage(const QString &text);
// Shows Text in the flash window Window; a window of another class fails with std::bad_cast.
void UpdateFlashMessage(QWidget *window, const QString &text);
