#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"

#include <QPointer>
#include <QToolBar>

#include "KivVCL/Widgets/KivStatusBar.h"

class QMdiSubWindow;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

// The form family of every screen and top-level window. It adds task-bar buttons of
// their own (with the rule that the main window waits for the others before it closes),
// bringing a pending modal dialog to the user, and MDI merging: a maximised active
// child's tool bar and status panels are shown in the frame's.
class TKivFormLX : public TKivTranslatableForm
{
  Q_OBJECT

public:
  explicit TKivFormLX(QWidget *parent = nullptr);
  ~TKivFormLX() override;

  TFormStyle FormStyle() const { return fFormStyle; }
  void SetFormStyle(TFormStyle style);
  bool TaskBarButton() const { return fTaskBarButton; }
  void SetTaskBarButton(bool value);

  QWidget *MDIControlBar() const { return fControlBar; }
  QToolBar *MDIToolBar() const { return fToolBar; }
  TKivStatusBar *MDIStatusBar() const { return fStatusBar; }
  void SetMDIControlBar(QWidget *bar);
  void SetMDIToolBar(QToolBar *bar);
  void SetMDIStatusBar(TKivStatusBar *bar);

  // Where a child's panels go in this form's status bar, and how many stay behind them.
  int MergeIndex() const { return fMergeIndex; }
  int TrailingCount() const { return fTrailingCount; }
  bool Docked() const { return fDocked; }

  // Moves this MDI child's tool bar and status panels into the frame or back.
  void MDIChild_UpdateMdiDockState(bool docked);
  // Copies the text of this docked child's status panel Index into the frame.
  void MDIChild_UpdateStatusBar(int panelIndex);

  // Asks every task-bar form, the last first, whether it may close; a refusal ends with EKivAbort.
  static void TaskBarForms_CloseQuery();
  // Frees (or asks to close) every task-bar form but this one, the last first.
  void TaskBarForms_CloseOthers(bool freeThem);
  static QList<TKivFormLX *> TaskBarForms();

  // The MDI sub-window holding this child (nullptr for other forms).
  QMdiSubWindow *SubWindow() const;
  // The window to act on: the sub-window of a child, else the form.
  QWidget *WindowWidget();

protected:
  // Recomputes MergeIndex and TrailingCount after the status bar's panels changed.
  void UpdateStatusBarBookkeeping();
  TCloseAction DefaultCloseAction() const override { return fFormStyle == fsMDIChild ? caFree : caHide; }
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  void LeaveTaskBarList();
  void RedockIfActive();
  bool IsActiveMaximisedChild() const;

  TFormStyle fFormStyle = fsNormal;
  bool fTaskBarButton = false;
  QPointer<QWidget> fControlBar;
  QPointer<QToolBar> fToolBar;
  QPointer<TKivStatusBar> fStatusBar;
  int fMergeIndex = 0;
  int fTrailingCount = 0;
  bool fDocked = false;
};

// The application's main form when it is of this family (set by the MDI frame).
TKivFormLX *KivApplicationMainForm();
void SetKivApplicationMainForm(TKivFormLX *form);
