#pragma once

#include "KivVCL/KivUserInterface.h"

#include <QStringList>

// Remembers the errors shown instead of showing them.
class RecordingUi : public IKivUserInterface
{
public:
  RecordingUi() { SetKivUi(this); }
  ~RecordingUi() override { SetKivUi(nullptr); }
  std::unique_ptr<IKivFlashWindow> ShowFlash(const QString &) override { return nullptr; }
  void BeginBusy() override {}
  void EndBusy() override {}
  void ShowError(const QString &message) override { errors << message; }
  void ShowMessage(const QString &, const QString &message) override { messages << message; }
  QStringList errors;
  QStringList messages;
};
