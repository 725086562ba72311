#pragma once

#include "KivVCL/Widgets/KivFormsLX.h"
#include "KivVCL/Widgets/KivScreenUpdates.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

class QVBoxLayout;

// The base of every screen: an MDI child with its own tool bar and status bar, shown
// maximised, freed when closed.
class TKivMdiChildForm : public TKivFormLX
{
  Q_OBJECT

public:
  explicit TKivMdiChildForm(QWidget *parent = nullptr);

  QWidget *ChildControlBar() const { return fChildControlBar; }
  QToolBar *ChildToolBar() const { return fChildToolBar; }
  TKivStatusBar *ChildStatusBar() const { return fChildStatusBar; }
  // Where descendants put their controls.
  QVBoxLayout *ClientLayout() const { return fClientLayout; }

private:
  QWidget *fChildControlBar;
  QToolBar *fChildToolBar;
  TKivStatusBar *fChildStatusBar;
  QVBoxLayout *fClientLayout;
};

// Shows the screen held by Holder, or creates it when there is none. Answers true when it
// created a new window (the caller then fills it). Holder clears itself when the window
// is destroyed, so a closed screen is created anew.
template <typename FormClass, typename... Args>
bool ShowOrCreateMdiChild(QPointer<FormClass> &holder, Args &&...args)
{
  KivScreenUpdateLock lock;
  if (holder) {
    QWidget *window = holder->WindowWidget();
    auto *sub = qobject_cast<QMdiSubWindow *>(window);
    if (!sub || sub->mdiArea()->activeSubWindow() != sub) {
      if (window->isMinimized())
        window->showNormal();
      window->show();
      window->raise();
      if (sub)
        sub->mdiArea()->setActiveSubWindow(sub);
    }
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    holder = new FormClass(std::forward<Args>(args)...);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  QWidget *window = holder->WindowWidget();
  window->showMaximized();
  return true;
}
