#pragma once

#include <QString>
#include <memory>

// The flash window: a small borderless note such as "Opening Database..." shown while
// a long step runs. Closing is destroying.
class IKivFlashWindow
{
public:
  virtual ~IKivFlashWindow() = default;
  virtual void SetText(const QString &text) = 0;
};

// A progress window with a bar; closing is destroying.
class IKivProgressWindow
{
public:
  virtual ~IKivProgressWindow() = default;
  virtual void Step() = 0;
};

// What core code may ask of the user interface. The widgets layer installs its own
// implementation; headless programs and tests keep the silent default.
class IKivUserInterface
{
public:
  virtual ~IKivUserInterface() = default;
  // Never nullptr: a headless answer is a window that shows nothing.
  virtual std::unique_ptr<IKivFlashWindow> ShowFlash(const QString &text) = 0;
  // The hourglass cursor; calls nest.
  virtual void BeginBusy() = 0;
  virtual void EndBusy() = 0;
  virtual void ShowError(const QString &message) = 0;
  // A message box with an OK button; silent by default.
  virtual void ShowMessage(const QString &caption, const QString &message);
  // A progress window titled Caption whose bar runs to Maximum; silent by default.
  virtual std::unique_ptr<IKivProgressWindow> ShowProgress(const QString &caption, int maximum);
};

IKivUserInterface &KivUi();
// Installs Ui as the process's user interface (nullptr restores the silent default).
void SetKivUi(IKivUserInterface *ui);

// Shows the hourglass for the lifetime of the object.
class KivBusyCursor
{
public:
  KivBusyCursor() { KivUi().BeginBusy(); }
  ~KivBusyCursor() { KivUi().EndBusy(); }
  KivBusyCursor(const KivBusyCursor &) = delete;
  KivBusyCursor &operator=(const KivBusyCursor &) = delete;
};
