/*
 * Installs itself through SetKivUi when constructed and removes itself when destroyed. Errors,
 * messages and flash texts are appended to public lists that tests read and clear. Busy calls do
 * nothing, and each flash returns a window that ignores text updates.
 */
#pragma once

#include "KivVCL/KivUserInterface.h"

#include <QStringList>

// Remembers the errors, messages and flash texts shown instead of showing them.
class RecordingUi : public IKivUserInterface
{
public:
  RecordingUi() { SetKivUi(this); }
  ~RecordingUi() override { SetKivUi(nullptr); }
  std::unique_ptr<IKivFlashWindow> ShowFlash(const QString &text) override
  {
    flashes << text;
    return std::make_unique<SilentFlash>();
  }
  void BeginBusy() override {}
  void EndBusy() override {}
  void ShowError(const QString &message) override { errors << message; }
  // The caption is dropped; only the message text is kept.
  void ShowMessage(const QString &, const QString &message) override { messages << message; }
  QStringList errors;
  QStringList messages;
  QStringList flashes;

private:
  class SilentFlash : public IKivFlashWindow
  {
  public:
    void SetText(const QString &) override {}
  };
};
