#pragma once

#include "KivVCL/Widgets/KivMdiMainFrm.h"
#include "Shell/SecurityManagerLink.h"
#include "Shell/VantoInterfaces.h"
#include "Shell/Widgets/VantoSplashFrm.h"

#include <QPointer>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class IVantoSecurityManager;


// The main window: the Screens tree on the left, the File and Edit menus, the status bar
// with server, database and user, and the System Setup Wizard panel on the right. It
// decides nothing itself: it asks the security manager and follows its login changes.
class TVantoMainForm : public TKivMdiMainForm
{
  Q_OBJECT

public:
  // Creates the window and logs in (the manager is the process's security manager).
  explicit TVantoMainForm(QWidget *parent = nullptr);
  ~TVantoMainForm() override;

  // Adds the wizard label for condition Index.
  QLabel *AddLabel(int index);
  QList<QLabel *> WizardLabels() const { return fWizardLabels; }
  QTreeWidget *ScreenView() const { return fScreenView; }
  QMenu *FileMenu() const { return fFileMenu; }
  QFrame *SetupWizardPanel() const { return fSetupWizardPanel; }
  QWidget *LeftPanel() const { return fLeftPanel; }
  TVantoSplashForm *Splash() const { return fSplash; }
  QAction *FileAuditAction() const { return fFileAuditAction; }

  // Refreshes the wizard panel; Forced also when it is hidden.
  void UpdateSetupWizardTimerTimer(bool forced);
  void CheckForSetupWizardTimerTimer();
  void SecurityManagerLinkLoginChange(IVantoSecurityManager *sender);
  void SecurityManagerLinkBeforeLogout(IVantoSecurityManager *sender);
  void KivSpeedButton1Click();
  void ScreenViewClick(QTreeWidgetItem *item);
  void FormActivate();
  void UpdateActions();

protected:
  bool CloseQuery() override;
  void FormClose(TCloseAction &action) override;
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void CreateActions();
  void CreateMenus();
  void CreateLeftPanel();
  void CreateSetupWizardPanel();
  QAction *MakeAction(const char *name, const QString &caption, const QString &hint, const QKeySequence &shortcut = {});
  void EditCommand(const char *slot);
  // Runs a command of the security manager, with the hourglass when Busy; what it throws goes on.
  void RunCommand(const std::function<void()> &work, bool busy);
  void OpenScreen(const QString &screenName);
  IVantoSecurityManager *Manager() const;

  TSecurityManagerLink fSecurityManagerLink;
  QPointer<TVantoSplashForm> fSplash;
  TScreenInfoArray fScreenInfos;
  QList<QAction *> fScreenMenuItems;
  QList<QLabel *> fWizardLabels;
  int fSplitterGrabOffset = 0;
  QPointer<QWidget> fLastActiveForm;

  QAction *fFileLoginAction = nullptr, *fFileLogoutAction = nullptr, *fFileChangePasswordAction = nullptr;
  QAction *fFileAuditAction = nullptr, *fFileConfigureWorkstationAction = nullptr, *fFileExitAction = nullptr;
  QAction *fEditCopyAction = nullptr, *fEditCutAction = nullptr, *fEditPasteAction = nullptr;
  QAction *fEditSelectAllAction = nullptr, *fEditUndoAction = nullptr;
  QAction *fScreenDividerBegin = nullptr, *fScreenDividerEnd = nullptr;
  QMenu *fFileMenu = nullptr, *fEditMenu = nullptr;
  QWidget *fLeftPanel = nullptr;
  QTabWidget *fLeftPageControl = nullptr;
  QTreeWidget *fScreenView = nullptr;
  QFrame *fSetupWizardPanel = nullptr;
  QLabel *fFirstTemplateWizardLbl = nullptr;
  QTimer *fCheckForSetupWizardTimer = nullptr, *fUpdateSetupWizardTimer = nullptr;
};
