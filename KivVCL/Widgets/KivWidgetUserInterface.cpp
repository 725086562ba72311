/*
 * Answers core's user-interface requests with Qt widgets. Message boxes are parented to the active
 * window, and busy state uses the application override cursor. The flash and progress windows are
 * returned as owned objects for the caller to free.
 */
#include "KivVCL/Widgets/KivWidgetUserInterface.h"

#include "KivVCL/Widgets/FlashMsg.h"
#include "KivVCL/Widgets/KivProgMsgFrm.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>

std::unique_ptr<IKivFlashWindow> TKivWidgetUserInterface::ShowFlash(const QString &text) { return ShowFlashMessage(text); }

void TKivWidgetUserInterface::BeginBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }

// Qt stacks override cursors, so each BeginBusy needs its own matching EndBusy.
void TKivWidgetUserInterface::EndBusy() { QApplication::restoreOverrideCursor(); }

void TKivWidgetUserInterface::ShowError(const QString &message)
{
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), message);
}

void TKivWidgetUserInterface::ShowMessage(const QString &caption, const QString &message)
{
  QMessageBox::information(QApplication::activeWindow(), caption, message);
}

std::unique_ptr<IKivProgressWindow> TKivWidgetUserInterface::ShowProgress(const QString &caption, int maximum)
{
  auto form = std::make_unique<TKivProgMsgForm>();
  form->setWindowTitle(caption);
  form->ProgBar->setMaximum(maximum);
  form->show();
  // Lets the new window paint before the caller's work starts. User input is left out so that no
  // other action can start in the meantime.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return form;
}
