/*
 * Keeps one process-wide list of forms that have their own task-bar entry, and delays the main
 * form's close until it is the only one left. A form that comes to the front hands activation on
 * to an open modal dialog. An MDI child's tool bar and status panels are moved into the main
 * frame's bars and back. The main form is reached through a guarded global pointer, and the
 * task-bar list and the close-pending flag are shared by every form. Docking relies on the frame's
 * bookkeeping: MergeIndex is where child panels are inserted, and TrailingCount is how many frame
 * panels stay after them.
 */
#include "KivVCL/Widgets/KivFormsLX.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "KivVCL/KivError.h"
#include "KivVCL/Widgets/KivMdiMainFrm.h"
#include "KivVCL/Widgets/KivStatusBar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

namespace {

// A function-local static, so the list is built on first use from any form's constructor or
// destructor.
QList<TKivFormLX *> &TaskBarList()
{
  static QList<TKivFormLX *> list;
  return list;
}

// Set when the main form was asked to close while other task-bar forms were open. LeaveTaskBarList
// closes it again once it is the last one.
bool gClosePending = false;
// A QPointer, so it reads null once the main form is destroyed.
QPointer<TKivFormLX> gMainForm;

// Moves Widget into the box layout of Bar at Position.
void MoveIntoBar(QWidget *widget, QWidget *bar, int position)
{
  auto *layout = qobject_cast<QBoxLayout *>(bar->layout());
  Check(layout != nullptr, QStringLiteral("Internal Error: A control bar needs a box layout."));
  widget->setParent(bar);
  // The position is clamped to 0..count, so a large index appends; e.g. with 3 items, position 5
  // becomes 3.
  layout->insertWidget(qBound(0, position, layout->count()), widget);
}

} // namespace

TKivFormLX *KivApplicationMainForm() { return gMainForm; }

void SetKivApplicationMainForm(TKivFormLX *form) { gMainForm = form; }

TKivFormLX::TKivFormLX(QWidget *parent) : TKivTranslatableForm(parent) { setObjectName(QStringLiteral("KivFormLX")); }

TKivFormLX::~TKivFormLX()
{
  if (fDocked && fFormStyle == fsMDIChild) {
    // Hand the frame its own panels back before the child's bars go.
    MDIChild_UpdateMdiDockState(false);
  }
  // Leaving the list here can set off the main form's pending close.
  LeaveTaskBarList();
}

void TKivFormLX::SetFormStyle(TFormStyle style)
{
  if (style == fFormStyle)
    return;
  Check(!(style == fsMDIChild && fTaskBarButton), QStringLiteral("Internal Error: An MDI child form can not have a taskbar button."));
  fFormStyle = style;
  // Only an MDI main frame takes the child. With another main form, or none, the style is stored
  // but no sub-window is made.
  if (style == fsMDIChild)
    if (auto *frame = qobject_cast<TKivMdiMainForm *>(KivApplicationMainForm()))
      frame->AddMdiChild(this);
  if (style == fsStayOnTop)
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void TKivFormLX::SetTaskBarButton(bool value)
{
  if (value == fTaskBarButton)
    return;
  if (fTaskBarButton)
    LeaveTaskBarList();
  // An MDI child reaches this line only when asking for a button, because an unchanged value
  // returns early.
  if (fFormStyle == fsMDIChild)
    throw EKivError(tr("A MDI child or a contained form can not have its own task bar button."));
  fTaskBarButton = value;
  if (value) {
    TaskBarList().append(this);
    // A window of its own, with no owner, gets its own task-bar entry.
    if (parentWidget())
      setParent(nullptr, windowFlags() | Qt::Window);
  }
}

void TKivFormLX::LeaveTaskBarList()
{
  // A form that is not on the list returns at once, so calling this again, as the destructor does,
  // changes nothing.
  if (!TaskBarList().removeOne(this))
    return;
  fTaskBarButton = false;
  // Example: the main form and one other form are on the list with a close pending. When the other
  // leaves, the size is 1 and the first is the main form, so it is closed again and now passes the
  // count test in closeEvent.
  if (gClosePending && TaskBarList().size() == 1 && TaskBarList().first() == gMainForm)
    gMainForm->close();
}

QList<TKivFormLX *> TKivFormLX::TaskBarForms() { return TaskBarList(); }

void TKivFormLX::TaskBarForms_CloseQuery()
{
  // Works on a copy, so a CanClose that changes the list cannot disturb the loop. The form added
  // last is asked first.
  const QList<TKivFormLX *> forms = TaskBarList();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it)
    if (!(*it)->CanClose())
      throw EKivAbort();
}

void TKivFormLX::TaskBarForms_CloseOthers(bool freeThem)
{
  // Works on a copy because each deleted form removes itself from the live list through its
  // destructor.
  const QList<TKivFormLX *> forms = TaskBarList();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if (*it == this)
      continue;
    if (freeThem)
      delete *it;
    else
      (*it)->close();
  }
}

void TKivFormLX::closeEvent(QCloseEvent *event)
{
  const TCloseAction action = AskToClose(event);
  // caNone ends here without freeing, hiding or minimising anything.
  if (action == caNone)
    return;
  // The main window waits, hidden, until the other task-bar windows are gone.
  if (this == gMainForm && fTaskBarButton && TaskBarList().size() >= 2) {
    // The hidden main form stays on the list; each other form checks for this case when it leaves.
    gClosePending = true;
    event->ignore();
    hide();
    return;
  }
  if (action == caFree) {
    // An MDI child is owned by its sub-window, so the sub-window is deleted. deleteLater waits
    // until control is back in the event loop.
    if (QMdiSubWindow *sub = SubWindow())
      sub->deleteLater();
    else
      deleteLater();
  } else if (action == caMinimize) {
    // Ignored so the window is minimised instead of hidden.
    event->ignore();
    WindowWidget()->showMinimized();
  }
}

void TKivFormLX::changeEvent(QEvent *event)
{
  // A task-bar window that comes to the front while a modal dialog is open hands the
  // activation on to the dialog, so that it is never hidden behind its owner.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && fTaskBarButton) {
    QWidget *modal = QApplication::activeModalWidget();
    // Skips a modal widget that is this form itself or lies inside it.
    if (modal && modal != this && !isAncestorOf(modal)) {
      modal->raise();
      modal->activateWindow();
    }
  }
  TKivTranslatableForm::changeEvent(event);
}

QMdiSubWindow *TKivFormLX::SubWindow() const { return qobject_cast<QMdiSubWindow *>(parentWidget()); }

QWidget *TKivFormLX::WindowWidget()
{
  if (QMdiSubWindow *sub = SubWindow())
    return sub;
  return this;
}

void TKivFormLX::SetMDIControlBar(QWidget *bar)
{
  if (bar == fControlBar)
    return;
  fControlBar = bar;
  RedockIfActive();
}

void TKivFormLX::SetMDIToolBar(QToolBar *bar)
{
  if (bar == fToolBar)
    return;
  fToolBar = bar;
  RedockIfActive();
}

void TKivFormLX::SetMDIStatusBar(TKivStatusBar *bar)
{
  if (bar == fStatusBar)
    return;
  fStatusBar = bar;
  // The bookkeeping is updated first, so a redock uses the new bar's panel count.
  UpdateStatusBarBookkeeping();
  RedockIfActive();
}

void TKivFormLX::UpdateStatusBarBookkeeping()
{
  const int panels = fStatusBar ? fStatusBar->PanelCount() : 0;
  // Example: a bar of two panels gives MergeIndex 1 and TrailingCount 1, so child panels go before
  // the last frame panel. Without a bar, both are 0.
  fMergeIndex = fStatusBar ? panels - 1 : 0;
  fTrailingCount = panels >= 1 ? 1 : 0;
}

bool TKivFormLX::IsActiveMaximisedChild() const
{
  auto *frame = qobject_cast<TKivMdiMainForm *>(KivApplicationMainForm());
  QMdiSubWindow *sub = SubWindow();
  // True only while the frame's MDI area has this sub-window active and maximised.
  return frame && sub && frame->MdiArea()->activeSubWindow() == sub && sub->isMaximized();
}

void TKivFormLX::RedockIfActive()
{
  if (fFormStyle != fsMDIChild || !IsActiveMaximisedChild())
    return;
  // Undocks and then docks, so the bars just replaced are moved in afresh.
  MDIChild_UpdateMdiDockState(false);
  MDIChild_UpdateMdiDockState(true);
}

void TKivFormLX::MDIChild_UpdateMdiDockState(bool docked)
{
  Check(fFormStyle == fsMDIChild, QStringLiteral("Internal Error: MDIChild_UpdateMdiDockState can only be called from MDI child forms."));
  TKivFormLX *frame = KivApplicationMainForm();
  // Returns early when the form is already in the wanted state or there is no main form, and
  // fDocked keeps its value.
  if (docked == fDocked || !frame)
    return;

  // The tool bar moves only when both forms have a tool bar and a control bar. It is hidden while
  // it moves between layouts.
  if (fToolBar && fControlBar && frame->fToolBar && frame->fControlBar) {
    fToolBar->hide();
    if (docked) {
      // When docked, the child's tool bar goes right after the frame's own tool bar. When
      // undocked, it returns to the front of the child's control bar.
      const int afterFrameBar = frame->fControlBar->layout()->indexOf(frame->fToolBar) + 1;
      MoveIntoBar(fToolBar, frame->fControlBar, afterFrameBar);
    } else {
      MoveIntoBar(fToolBar, fControlBar, 0);
    }
    fToolBar->show();
  }

  if (fStatusBar && frame->fStatusBar) {
    TKivStatusBar *frameBar = frame->fStatusBar;
    // The child's own status bar is hidden while its panels are shown in the frame's.
    fStatusBar->setVisible(!docked);
    if (docked) {
      // Example: frame panels A,B give MergeIndex 1 and TrailingCount 1. A child with 3 panels
      // needs 1+1+3 = 5, so three panels are inserted at index 1, giving A,c,c,c,B, and indices
      // 1..3 take the child's widths and texts.
      const int wanted = frame->fMergeIndex + frame->fTrailingCount + fStatusBar->PanelCount();
      while (frameBar->PanelCount() < wanted)
        frameBar->InsertPanel(frame->fMergeIndex);
      for (int i = 0; i < fStatusBar->PanelCount(); ++i) {
        frameBar->SetPanelWidth(frame->fMergeIndex + i, fStatusBar->PanelWidth(i));
        frameBar->SetPanelText(frame->fMergeIndex + i, fStatusBar->PanelText(i));
      }
    } else {
      // Deletes from the last merged panel down to MergeIndex, keeping the frame's leading and
      // trailing panels; with the numbers above and 5 panels, i runs 3, 2, 1.
      for (int i = frameBar->PanelCount() - frame->fTrailingCount - 1; i >= frame->fMergeIndex; --i)
        frameBar->DeletePanel(i);
    }
  }
  // Set even when no bars qualified, so fDocked follows the request rather than what was moved.
  fDocked = docked;
}

void TKivFormLX::MDIChild_UpdateStatusBar(int panelIndex)
{
  Check(fFormStyle == fsMDIChild, QStringLiteral("Internal Error: MDIChild_UpdateStatusBar can only be called from MDI child forms."));
  TKivFormLX *frame = KivApplicationMainForm();
  if (!fDocked || !fStatusBar || !frame || !frame->fStatusBar)
    return;
  // The index is offset by MergeIndex, matching where docking placed the child's panels.
  frame->fStatusBar->SetPanelText(frame->fMergeIndex + panelIndex, fStatusBar->PanelText(panelIndex));
}

KIV_TRANSLATABLE_FORM(TKivFormLX, [] { return new TKivFormLX; })
