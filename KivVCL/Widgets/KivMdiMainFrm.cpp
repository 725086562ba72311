/*
 * Builds the MDI frame and tracks which child sub-window is docked, meaning its bars are merged
 * into the frame's. Both activation changes and maximise or restore changes go through the child's
 * MDIChild_UpdateMdiDockState. fDockedWindow remembers the docked child so it can be undocked when
 * another child becomes active. The first frame built registers itself as the application main
 * form.
 */
#include "KivVCL/Widgets/KivMdiMainFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivStatusBar.h"

#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Returns null for a null window or for one whose widget is not of the form family.
TKivFormLX *FormOf(QMdiSubWindow *window) { return window ? qobject_cast<TKivFormLX *>(window->widget()) : nullptr; }
}

TKivMdiMainForm::TKivMdiMainForm(QWidget *parent)
    : TKivFormLX(parent), fMenuBar(new QMenuBar(this)), fControlBar(new QWidget(this)), fToolBar(new QToolBar(fControlBar)),
      fClientRow(new QHBoxLayout), fMdiArea(new QMdiArea(this)), fStatusBar(new TKivStatusBar(this))
{
  setObjectName(QStringLiteral("KivMdiMainForm"));
  setWindowTitle(QStringLiteral("KivMdiMainForm"));
  resize(640, 480);
  fControlBar->setObjectName(QStringLiteral("ControlBar"));
  fToolBar->setObjectName(QStringLiteral("ToolBar"));
  fStatusBar->setObjectName(QStringLiteral("StatusBar"));
  fMdiArea->setObjectName(QStringLiteral("MdiArea"));

  auto *barLayout = new QHBoxLayout(fControlBar);
  barLayout->setContentsMargins(0, 0, 0, 0);
  barLayout->setSpacing(0);
  barLayout->addWidget(fToolBar);
  barLayout->addStretch(1);
  fToolBar->setMovable(false);

  fClientRow->setContentsMargins(0, 0, 0, 0);
  fClientRow->setSpacing(0);
  fClientRow->addWidget(fMdiArea, 1);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(fMenuBar);
  layout->addWidget(fControlBar);
  layout->addLayout(fClientRow, 1);
  layout->addWidget(fStatusBar);

  // Two panels exist before SetMDIStatusBar, which derives MergeIndex 1 and TrailingCount 1 from
  // them, so child panels go between the two.
  fStatusBar->AddPanel(120);
  fStatusBar->AddPanel(120);

  // The style is set before the bars, so RedockIfActive, which acts only for MDI children, skips
  // them.
  SetFormStyle(fsMDIForm);
  SetMDIControlBar(fControlBar);
  SetMDIToolBar(fToolBar);
  SetMDIStatusBar(fStatusBar);
  SetTaskBarButton(true);
  // Only the first frame built becomes the main form; later frames leave it as it is.
  if (!KivApplicationMainForm())
    SetKivApplicationMainForm(this);

  KivConnect(fMdiArea, &QMdiArea::subWindowActivated, this, &TKivMdiMainForm::SubWindowActivated);
}

TKivMdiMainForm::~TKivMdiMainForm()
{
  // Children go first, while the frame's bars they may be docked into still exist.
  for (QMdiSubWindow *window : fMdiArea->subWindowList())
    delete window;
  // Cleared only when this frame is the registered main form.
  if (KivApplicationMainForm() == this)
    SetKivApplicationMainForm(nullptr);
}

QMdiSubWindow *TKivMdiMainForm::AddMdiChild(TKivFormLX *child)
{
  QMdiSubWindow *window = fMdiArea->addSubWindow(child);
  // The sub-window is deleted when closed, and the child form inside it goes with it.
  window->setAttribute(Qt::WA_DeleteOnClose);
  // Maximising or restoring the sub-window redocks its form through SubWindowStateChanged.
  KivConnect(window, &QMdiSubWindow::windowStateChanged, this, [this, window] { SubWindowStateChanged(window); });
  return window;
}

QList<TKivFormLX *> TKivMdiMainForm::MdiChildren() const
{
  QList<TKivFormLX *> children;
  // Sub-windows that hold widgets outside the form family are skipped.
  for (QMdiSubWindow *window : fMdiArea->subWindowList(QMdiArea::CreationOrder))
    if (TKivFormLX *form = FormOf(window))
      children << form;
  return children;
}

void TKivMdiMainForm::SubWindowActivated(QMdiSubWindow *window)
{
  // The previously docked child is undocked first, so its panels leave the frame's status bar
  // before the new child's arrive.
  if (fDockedWindow && fDockedWindow != window)
    if (TKivFormLX *previous = FormOf(fDockedWindow))
      previous->MDIChild_UpdateMdiDockState(false);
  // Cleared so that a null window, meaning no active child, leaves nothing docked.
  fDockedWindow = nullptr;
  if (TKivFormLX *form = FormOf(window)) {
    // A child that is activated while restored is asked to undock, which does nothing if it was
    // not docked.
    form->MDIChild_UpdateMdiDockState(window->isMaximized());
    if (window->isMaximized())
      fDockedWindow = window;
  }
}

void TKivMdiMainForm::SubWindowStateChanged(QMdiSubWindow *window)
{
  TKivFormLX *form = FormOf(window);
  if (!form)
    return;
  // Only the active, maximised child docks; maximising a background sub-window leaves it undocked.
  const bool dock = window->isMaximized() && fMdiArea->activeSubWindow() == window;
  form->MDIChild_UpdateMdiDockState(dock);
  if (dock)
    fDockedWindow = window;
  else if (fDockedWindow == window)
    fDockedWindow = nullptr;
}

KIV_TRANSLATABLE_FORM(TKivMdiMainForm, [] { return new TKivMdiMainForm; })
