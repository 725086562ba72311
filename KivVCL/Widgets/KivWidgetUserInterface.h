#pragma once

#include "KivVCL/KivUserInterface.h"

// The widgets layer's answers to core's questions: message boxes, the wait cursor, the
// flash window and the progress window. Installed by the programs with SetKivUi.
class TKivWidgetUserInterface : public IKivUserInterface
{
public:
  std::unique_ptr<IKivFlashWindow> ShowFlash(const QString &text) override;
  void BeginBusy() override;
  void EndBusy() override;
  void ShowError(const QString &message) override;
  void ShowMessage(const QString &caption, const QString &message) override;
  std::unique_ptr<IKivProgressWindow> ShowProgress(const QString &caption, int maximum) override;
};
