/*
 * Supplies the silent default user interface and the global pointer that KivUi() dereferences. Its
 * flash and progress windows do nothing, and errors are written to standard error.
 */
#include "KivVCL/KivUserInterface.h"

#include <cstdio>

namespace {

class SilentFlash : public IKivFlashWindow
{
public:
  void SetText(const QString &) override {}
};

class SilentProgress : public IKivProgressWindow
{
public:
  void Step() override {}
};

class HeadlessUi : public IKivUserInterface
{
public:
  std::unique_ptr<IKivFlashWindow> ShowFlash(const QString &) override { return std::make_unique<SilentFlash>(); }
  void BeginBusy() override {}
  void EndBusy() override {}
  // The message is converted to the local 8-bit encoding and written as one line.
  void ShowError(const QString &message) override { std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData()); }
};

HeadlessUi gHeadlessUi;
// Starting at the headless instance means KivUi() has something to return before SetKivUi is
// called.
IKivUserInterface *gUi = &gHeadlessUi;

} // namespace

void IKivUserInterface::ShowMessage(const QString &, const QString &) {}

std::unique_ptr<IKivProgressWindow> IKivUserInterface::ShowProgress(const QString &, int)
{
  return std::make_unique<SilentProgress>();
}

IKivUserInterface &KivUi() { return *gUi; }

void SetKivUi(IKivUserInterface *ui) { gUi = ui ? ui : &gHeadlessUi; }
