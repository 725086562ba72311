/*
 * Answers the core's user-interface calls with Qt widgets. Errors appear as a critical message box
 * over the active window, busy time sets the application-wide wait cursor, and the flash window is
 * a frameless, always-on-top label that stays shown as long as the returned pointer lives.
 */
#include "KivVCL/KivWidgetUserInterface.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace {

class FlashLabel : public IKivFlashWindow
{
public:
  explicit FlashLabel(const QString &text)
  {
    fLabel.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    fLabel.setFrameStyle(QFrame::Box | QFrame::Raised);
    fLabel.setMargin(16);
    SetText(text);
    fLabel.show();
  }
  void SetText(const QString &text) override
  {
    fLabel.setText(text);
    fLabel.adjustSize();
    // Lets the label paint its new text now, while the caller keeps working, without handling user
    // input in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

private:
  QLabel fLabel;
};

} // namespace

std::unique_ptr<IKivFlashWindow> TKivWidgetUserInterface::ShowFlash(const QString &text) { return std::make_unique<FlashLabel>(text); }

void TKivWidgetUserInterface::BeginBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }

// Each EndBusy undoes one BeginBusy, because Qt stacks override cursors.
void TKivWidgetUserInterface::EndBusy() { QApplication::restoreOverrideCursor(); }

void TKivWidgetUserInterface::ShowError(const QString &message)
{
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}
