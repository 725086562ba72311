#pragma once

#include "KivVCL/Widgets/KivFormsLX.h"

class QHBoxLayout;
class QMdiArea;
class QMenuBar;
class QMdiSubWindow;

// The MDI frame: menu bar, a control bar with the tool bar, the MDI area, and a status
// bar of two panels. It docks the active child while that is maximised.
class TKivMdiMainForm : public TKivFormLX
{
  Q_OBJECT

public:
  explicit TKivMdiMainForm(QWidget *parent = nullptr);
  ~TKivMdiMainForm() override;

  QMenuBar *MenuBar() const { return fMenuBar; }
  QWidget *ControlBar() const { return fControlBar; }
  QToolBar *ToolBar() const { return fToolBar; }
  TKivStatusBar *StatusBar() const { return fStatusBar; }
  QMdiArea *MdiArea() const { return fMdiArea; }
  // The row that holds the MDI area; descendants add side panels to it.
  QHBoxLayout *ClientRow() const { return fClientRow; }

  // Shows Child in the MDI area (called when a form becomes an MDI child).
  QMdiSubWindow *AddMdiChild(TKivFormLX *child);
  // The forms of the MDI children, in creation order.
  QList<TKivFormLX *> MdiChildren() const;

private:
  void SubWindowActivated(QMdiSubWindow *window);
  void SubWindowStateChanged(QMdiSubWindow *window);

  QMenuBar *fMenuBar;
  QWidget *fControlBar;
  QToolBar *fToolBar;
  QHBoxLayout *fClientRow;
  QMdiArea *fMdiArea;
  TKivStatusBar *fStatusBar;
  QPointer<QMdiSubWindow> fDockedWindow;
};
