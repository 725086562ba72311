#pragma once

#include "KivVCL/KivUserInterface.h"

// The widgets layer's answers to core's questions: message boxes, the wait cursor and a
// small flash window. Installed by the programs with SetKivUi.
class TKivWidgetUserInterface : public IKivUserInterface
{
public:
  std::unique_ptr<IKivFlashWindow> ShowFlash(const QString &text) override;
  void BeginBusy() override;
  void EndBusy() override;
  void ShowError(const QString &message) override;
};
