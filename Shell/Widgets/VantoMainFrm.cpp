/*
 * Builds the main MDI window and keeps it in step with the security manager's login state. A login
 * change rebuilds the screen tree and File-menu screen items from the allowed screens, refills the
 * status bar, and on logout closes every screen; before a logout each child form may refuse. Two
 * one-second timers drive the setup wizard panel: one refreshes it while visible, the other forces
 * a refresh when the active window changes. Commands go through RunCommand so the actions' enabled
 * state follows the login state after each one.
 */
#include "Shell/Widgets/VantoMainFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "Data/VantoSettings.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivExceptionDisplay.h"
#include "KivVCL/Widgets/KivRegistry.h"
#include "KivVCL/Widgets/KivStatusBar.h"
#include "KivVCL/KivUserInterface.h"
#include "Shell/VantoModule.h"
#include "Shell/VantoSecurityManager.h"
#include "Shell/Widgets/VantoSplashFrm.h"
#include "VantoVersion.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

namespace {

// Key under which the window's placement is saved on close and restored on its first activation.
const QString PlacementKey = QStringLiteral("MainForm");
constexpr int ScreenRecordRole = Qt::UserRole + 1;  // index into ScreenInfos, -1 for a category
// Width in pixels of the drag zone at the left panel's right edge, and the narrowest the panel can
// be dragged.
constexpr int SplitterGrip = 5;

// A label that reports a click, for the wizard tasks.
class THotLabel : public QLabel
{
public:
  using QLabel::QLabel;
  std::function<void()> OnClick;

protected:
  // Fires on release, like a button, and only for the left button with a handler set.
  void mouseReleaseEvent(QMouseEvent *event) override
  {
    if (event->button() == Qt::LeftButton && OnClick)
      OnClick();
  }
};

} // namespace

// Actions are created before the menus and toolbar that add them.
TVantoMainForm::TVantoMainForm(QWidget *parent) : TKivMdiMainForm(parent)
{
  setObjectName(QStringLiteral("VantoMainForm"));
  resize(780, 560);
  CreateActions();
  CreateMenus();
  CreateLeftPanel();
  CreateSetupWizardPanel();

  // Replaces the base status bar's panels: indexes 0 to 2 take server, database and user on each
  // login change, the fourth shows background work.
  TKivStatusBar *status = StatusBar();
  while (status->PanelCount() > 0)
    status->DeletePanel(0);
  for (int width : {80, 80, 80})
    status->AddPanel(width);
  status->AddPanel(120, tr("(background)"));
  UpdateStatusBarBookkeeping();

  // Properties the translation layer collects, written as object name and property.
  KivTranslatableProps = {QStringLiteral("Caption"),       QStringLiteral("FileMenu.Caption"),
                          QStringLiteral("EditMenu.Caption"),    QStringLiteral("ScreenTabSheet.Caption"),
                          QStringLiteral("KivLabel1.Caption"),    QStringLiteral("FileLoginAction.Caption"),
                          QStringLiteral("FileLogoutAction.Caption"), QStringLiteral("FileChangePasswordAction.Caption"),
                          QStringLiteral("FileAuditAction.Caption"), QStringLiteral("FileConfigureWorkstationAction.Caption"),
                          QStringLiteral("FileExitAction.Caption"), QStringLiteral("EditCopyAction.Caption"),
                          QStringLiteral("EditCutAction.Caption"), QStringLiteral("EditPasteAction.Caption"),
                          QStringLiteral("EditSelectAllAction.Caption"), QStringLiteral("EditUndoAction.Caption")};
  // Only the actions given a non-empty hint in CreateActions.
  for (const char *action : {"FileLoginAction", "FileLogoutAction", "FileChangePasswordAction", "FileConfigureWorkstationAction",
                             "FileExitAction", "EditCopyAction", "EditCutAction", "EditPasteAction"})
    KivTranslatableProps << QLatin1String(action) + QStringLiteral(".Hint");
  // Only the actions created with a shortcut.
  for (const char *action : {"EditCopyAction", "EditCutAction", "EditPasteAction", "EditUndoAction"})
    KivTranslatableProps << QLatin1String(action) + QStringLiteral(".ShortCut");

  // Both timers are children of the window and stop with it.
  fCheckForSetupWizardTimer = new QTimer(this);
  fUpdateSetupWizardTimer = new QTimer(this);
  for (QTimer *timer : {fCheckForSetupWizardTimer, fUpdateSetupWizardTimer})
    timer->setInterval(1000);
  KivConnect(fCheckForSetupWizardTimer, &QTimer::timeout, this, &TVantoMainForm::CheckForSetupWizardTimerTimer);
  // The update timer passes false, so it only refreshes a panel already shown; forced refreshes
  // come from the check timer and login changes.
  KivConnect(fUpdateSetupWizardTimer, &QTimer::timeout, this, [this] { UpdateSetupWizardTimerTimer(false); });
  fCheckForSetupWizardTimer->start();
  fUpdateSetupWizardTimer->start();

  // The before-logout handler throws EKivAbort when a child form refuses to close.
  fSecurityManagerLink.BeforeLogout = [this](IVantoSecurityManager *sender) { SecurityManagerLinkBeforeLogout(sender); };
  fSecurityManagerLink.SetOnLoginChange([this](IVantoSecurityManager *sender) { SecurityManagerLinkLoginChange(sender); });

  setWindowTitle(QStringLiteral("VANTO %1.%2.%3").arg(VANTO_VERSION_MAJOR).arg(VANTO_VERSION_MINOR).arg(VANTO_VERSION_RELEASE));
  // The splash stays until the window's first activation, when FormActivate schedules its
  // deletion.
  fSplash = new TVantoSplashForm(this);
  fSplash->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  fSplash->show();
  // The window is built before the event loop runs: a failed login is shown here. Without
  // a security manager (the build renders the window's texts) there is nothing to log in to.
  if (SecurityManager())
    KivRunShowingErrors([this] { RunCommand([this] { Manager()->Login(); }, true); });
}

TVantoMainForm::~TVantoMainForm()
{
  // Close the screens while the window they belong to still exists.
  for (QMdiSubWindow *window : MdiArea()->subWindowList())
    delete window;
}

// Commands reach the manager through here, failing with an internal error when none is installed,
// while the state checks elsewhere call SecurityManager() and treat null as logged out.
IVantoSecurityManager *TVantoMainForm::Manager() const
{
  IVantoSecurityManager *manager = SecurityManager();
  Check(manager != nullptr, QStringLiteral("Internal Error: No security manager."));
  return manager;
}

QAction *TVantoMainForm::MakeAction(const char *name, const QString &caption, const QString &hint, const QKeySequence &shortcut)
{
  auto *action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  // Without a hint the tooltip falls back to the caption and the status tip stays empty.
  action->setToolTip(hint.isEmpty() ? caption : hint);
  action->setStatusTip(hint);
  action->setShortcut(shortcut);
  return action;
}

void TVantoMainForm::CreateActions()
{
  fFileLoginAction = MakeAction("FileLoginAction", tr("Login..."), tr("Login"));
  fFileLoginAction->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  fFileLogoutAction = MakeAction("FileLogoutAction", tr("Logout"), tr("Logout"));
  fFileChangePasswordAction = MakeAction("FileChangePasswordAction", tr("Change Password..."), tr("Change Password"));
  fFileAuditAction = MakeAction("FileAuditAction", tr("Audit..."), QString());
  fFileConfigureWorkstationAction = MakeAction("FileConfigureWorkstationAction", tr("Configure Workstation..."), tr("Configure Workstation"));
  fFileExitAction = MakeAction("FileExitAction", tr("Exit"), tr("Exit"));
  fEditCopyAction = MakeAction("EditCopyAction", tr("&Copy"), tr("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
  fEditCutAction = MakeAction("EditCutAction", tr("Cu&t"), tr("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
  fEditPasteAction = MakeAction("EditPasteAction", tr("&Paste"), tr("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
  fEditSelectAllAction = MakeAction("EditSelectAllAction", tr("Select &All"), QString());
  fEditUndoAction = MakeAction("EditUndoAction", tr("&Undo"), QString(), QKeySequence(Qt::ALT | Qt::Key_Backspace));

  // The second argument shows the busy cursor only for login and reconfiguration.
  KivConnect(fFileLoginAction, &QAction::triggered, this, [this] { RunCommand([this] { Manager()->Login(); }, true); });
  KivConnect(fFileLogoutAction, &QAction::triggered, this, [this] { RunCommand([this] { Manager()->Logout(); }, false); });
  KivConnect(fFileChangePasswordAction, &QAction::triggered, this, [this] { RunCommand([this] { Manager()->ChangePassword(); }, false); });
  KivConnect(fFileAuditAction, &QAction::triggered, this, [this] { RunCommand([this] { Manager()->ShowAuditForm(); }, false); });
  KivConnect(fFileConfigureWorkstationAction, &QAction::triggered, this,
             [this] { RunCommand([this] { Manager()->ReconfigureAndLogin(); }, true); });
  connect(fFileExitAction, &QAction::triggered, this, &QWidget::close);
  // Each edit command invokes the named slot on the focused widget; a widget without that slot is
  // left alone.
  KivConnect(fEditCopyAction, &QAction::triggered, this, [this] { EditCommand("copy"); });
  KivConnect(fEditCutAction, &QAction::triggered, this, [this] { EditCommand("cut"); });
  KivConnect(fEditPasteAction, &QAction::triggered, this, [this] { EditCommand("paste"); });
  KivConnect(fEditSelectAllAction, &QAction::triggered, this, [this] { EditCommand("selectAll"); });
  KivConnect(fEditUndoAction, &QAction::triggered, this, [this] { EditCommand("undo"); });

  ToolBar()->addAction(fFileLoginAction);
  ToolBar()->addSeparator();
  for (QAction *action : {fEditCutAction, fEditCopyAction, fEditPasteAction, fEditUndoAction})
    ToolBar()->addAction(action);
  // Sets the login-dependent states before anyone has logged in.
  UpdateActions();
}

void TVantoMainForm::CreateMenus()
{
  fFileMenu = MenuBar()->addMenu(tr("&File"));
  fFileMenu->setObjectName(QStringLiteral("FileMenu"));
  fFileMenu->addAction(fFileLoginAction);
  fFileMenu->addAction(fFileLogoutAction);
  fFileMenu->addAction(fFileChangePasswordAction);
  fFileMenu->addSeparator()->setObjectName(QStringLiteral("N3"));
  fFileMenu->addAction(fFileAuditAction);
  fFileMenu->addAction(fFileConfigureWorkstationAction);
  // These separators bracket the screen actions that SecurityManagerLinkLoginChange inserts before
  // ScreenDividerEnd.
  fScreenDividerBegin = fFileMenu->addSeparator();
  fScreenDividerBegin->setObjectName(QStringLiteral("ScreenDividerBegin"));
  fScreenDividerEnd = fFileMenu->addSeparator();
  fScreenDividerEnd->setObjectName(QStringLiteral("ScreenDividerEnd"));
  fFileMenu->addAction(fFileExitAction);
  // Enabled states are refreshed each time the File menu opens.
  KivConnect(fFileMenu, &QMenu::aboutToShow, this, &TVantoMainForm::UpdateActions);

  fEditMenu = MenuBar()->addMenu(tr("&Edit"));
  fEditMenu->setObjectName(QStringLiteral("EditMenu"));
  fEditMenu->addAction(fEditUndoAction);
  fEditMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
  fEditMenu->addAction(fEditCutAction);
  fEditMenu->addAction(fEditCopyAction);
  fEditMenu->addAction(fEditPasteAction);
  fEditMenu->addSeparator()->setObjectName(QStringLiteral("N2"));
  fEditMenu->addAction(fEditSelectAllAction);
}

void TVantoMainForm::CreateLeftPanel()
{
  fLeftPanel = new QWidget(this);
  fLeftPanel->setObjectName(QStringLiteral("LeftPanel"));
  // The drag in eventFilter changes this fixed width.
  fLeftPanel->setFixedWidth(150);
  fLeftPanel->setMouseTracking(true);
  fLeftPanel->installEventFilter(this);
  auto *layout = new QVBoxLayout(fLeftPanel);
  layout->setContentsMargins(0, 0, SplitterGrip, 0);  // the right edge is the splitter grip

  fLeftPageControl = new QTabWidget(fLeftPanel);
  fLeftPageControl->setObjectName(QStringLiteral("LeftPageControl"));
  fScreenView = new QTreeWidget;
  fScreenView->setObjectName(QStringLiteral("ScreenView"));
  fScreenView->setHeaderHidden(true);
  fScreenView->setIndentation(19);
  fScreenView->setRootIsDecorated(false);
  // Sorting keeps categories and screens alphabetical whatever order GetAllowedScreens gives them
  // in.
  fScreenView->setSortingEnabled(true);
  fScreenView->sortByColumn(0, Qt::AscendingOrder);
  fScreenView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fScreenView->setMouseTracking(true);
  // A category node (-1) expands when it becomes current, e.g. by keyboard.
  KivConnect(fScreenView, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem *current) {
    if (current && current->data(0, ScreenRecordRole).toInt() < 0)
      current->setExpanded(true);
  });
  KivConnect(fScreenView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { ScreenViewClick(item); });
  auto *screenTabSheet = new QWidget;
  screenTabSheet->setObjectName(QStringLiteral("ScreenTabSheet"));
  screenTabSheet->setWindowTitle(tr("Screens"));
  auto *sheetLayout = new QVBoxLayout(screenTabSheet);
  sheetLayout->setContentsMargins(0, 0, 0, 0);
  sheetLayout->addWidget(fScreenView);
  fLeftPageControl->addTab(screenTabSheet, screenTabSheet->windowTitle());
  layout->addWidget(fLeftPageControl);
  ClientRow()->insertWidget(0, fLeftPanel);
}

void TVantoMainForm::CreateSetupWizardPanel()
{
  // The panel has no layout: its labels are placed by move at absolute positions.
  fSetupWizardPanel = new QFrame(this);
  fSetupWizardPanel->setObjectName(QStringLiteral("SetupWizardPanel"));
  fSetupWizardPanel->setFixedWidth(172);
  fSetupWizardPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
  fSetupWizardPanel->setAutoFillBackground(true);
  QPalette cream = fSetupWizardPanel->palette();
  cream.setColor(QPalette::Window, QColor(255, 251, 240));
  fSetupWizardPanel->setPalette(cream);

  auto *titlePanel = new QWidget(fSetupWizardPanel);
  titlePanel->setObjectName(QStringLiteral("KivPanel1"));
  titlePanel->setGeometry(1, 1, 170, 24);
  auto *titleLayout = new QHBoxLayout(titlePanel);
  titleLayout->setContentsMargins(3, 0, 1, 0);
  titleLayout->setSpacing(1);
  auto *title = new QLabel(tr("System Setup Wizard"), titlePanel);
  title->setObjectName(QStringLiteral("KivLabel1"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto *closeButton = new QPushButton(QStringLiteral("X"), titlePanel);
  closeButton->setObjectName(QStringLiteral("KivSpeedButton1"));
  closeButton->setFlat(true);
  closeButton->setFixedSize(16, 18);
  KivConnect(closeButton, &QPushButton::clicked, this, &TVantoMainForm::KivSpeedButton1Click);
  titleLayout->addWidget(title, 1);
  titleLayout->addWidget(closeButton);

  // Never shown: AddLabel copies this template's font, palette, position and height.
  fFirstTemplateWizardLbl = new QLabel(tr("1. First condition goes here."), fSetupWizardPanel);
  fFirstTemplateWizardLbl->setObjectName(QStringLiteral("FirstTemplateWizardLbl"));
  QFont link = fFirstTemplateWizardLbl->font();
  link.setUnderline(true);
  fFirstTemplateWizardLbl->setFont(link);
  QPalette navy = fFirstTemplateWizardLbl->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  fFirstTemplateWizardLbl->setPalette(navy);
  fFirstTemplateWizardLbl->move(8, 32);
  fFirstTemplateWizardLbl->adjustSize();
  fFirstTemplateWizardLbl->hide();

  // Hidden until UpdateSetupWizardTimerTimer finds an unsatisfied condition.
  fSetupWizardPanel->hide();
  ClientRow()->addWidget(fSetupWizardPanel);
}

QLabel *TVantoMainForm::AddLabel(int index)
{
  // Labels are added only with their own index, one after the last, which AddLabel relies on to
  // find the previous label.
  Check(index >= 0, QStringLiteral("Internal Error: AddLabel, Index must not be less than zero."));
  auto *label = new THotLabel(fSetupWizardPanel);
  label->setFont(fFirstTemplateWizardLbl->font());
  label->setPalette(fFirstTemplateWizardLbl->palette());
  label->setCursor(Qt::PointingHandCursor);
  label->setProperty("Tag", index);
  // Each label starts one label height below the previous one's bottom: with the template at y 32
  // and height 16, labels land at 32, 64, 96.
  const int top = index == 0 ? fFirstTemplateWizardLbl->y()
                             : fWizardLabels.at(index - 1)->y() + 2 * fWizardLabels.at(index - 1)->height();
  label->move(8, top);
  // Example: the 172-pixel panel gives labels 160 pixels wide.
  label->resize(fSetupWizardPanel->width() - 12, fFirstTemplateWizardLbl->height());
  // The index is read at click time and checked against the current count, since the conditions
  // may shrink between refresh and click.
  label->OnClick = [this, label] {
    const int tag = label->property("Tag").toInt();
    RunCommand([this, tag] {
      if (tag < Manager()->SetupConditionCount())
        Manager()->GetSetupCondition(tag)->Execute();
    }, false);
  };
  label->show();
  fWizardLabels.append(label);
  return label;
}

void TVantoMainForm::UpdateSetupWizardTimerTimer(bool forced)
{
  IVantoSecurityManager *manager = SecurityManager();
  // Logged out always hides the panel, forced or not.
  if (!manager || !manager->IsLoggedIn()) {
    fSetupWizardPanel->hide();
    return;
  }
  // Unforced refreshes skip a hidden panel, so closing it with X keeps it closed until the next
  // forced refresh.
  if (!forced && fSetupWizardPanel->isHidden())
    return;
  const int count = manager->SetupConditionCount();
  // Labels are removed from the end or appended so there is exactly one per condition, label i
  // showing condition i.
  while (fWizardLabels.size() > count)
    delete fWizardLabels.takeLast();
  while (fWizardLabels.size() < count)
    AddLabel(int(fWizardLabels.size()));
  bool anyOpen = false;
  for (int i = 0; i < count; ++i) {
    TSetupWizardCondition *condition = manager->GetSetupCondition(i);
    QLabel *label = fWizardLabels.at(i);
    label->setText(QStringLiteral("%1. %2").arg(i + 1).arg(condition->GetCaption()));
    QFont font = label->font();
    const bool satisfied = condition->IsSatisfied();
    // Satisfied tasks are struck through; the panel shows only while at least one task is open.
    font.setStrikeOut(satisfied);
    label->setFont(font);
    anyOpen = anyOpen || !satisfied;
  }
  fSetupWizardPanel->setVisible(anyOpen);
}

// Forces a wizard refresh whenever a different window becomes active, e.g. when a setup dialog
// closes.
void TVantoMainForm::CheckForSetupWizardTimerTimer()
{
  QWidget *active = QApplication::activeWindow();
  if (active != fLastActiveForm) {
    UpdateSetupWizardTimerTimer(true);
    fLastActiveForm = active;
  }
}

// The X only hides the panel; a later forced refresh with open tasks shows it again.
void TVantoMainForm::KivSpeedButton1Click() { fSetupWizardPanel->hide(); }

void TVantoMainForm::SecurityManagerLinkLoginChange(IVantoSecurityManager *sender)
{
  // The sender may be null; the process's manager is used then.
  IVantoSecurityManager *manager = sender ? sender : SecurityManager();
  if (fSplash)
    fSplash->repaint();
  UpdateSetupWizardTimerTimer(true);
  const bool loggedIn = manager && manager->IsLoggedIn();
  // On logout every remaining screen window is closed.
  if (!loggedIn) {
    TaskBarForms_CloseOthers(true);
    for (QMdiSubWindow *window : MdiArea()->subWindowList())
      delete window;
  }
  update();
  StatusBar()->SetPanelText(0, loggedIn ? manager->ServerName() : QString());
  StatusBar()->SetPanelText(1, loggedIn ? manager->DatabaseName() : QString());
  StatusBar()->SetPanelText(2, loggedIn ? manager->LastUser() : QString());

  // fScreenInfos backs the indexes stored in the tree nodes, so tree and menu items are rebuilt in
  // full each time it changes.
  fScreenInfos = manager ? manager->GetAllowedScreens() : TScreenInfoArray();
  // The previous File-menu screen actions are deleted before new ones are inserted.
  qDeleteAll(fScreenMenuItems);
  fScreenMenuItems.clear();

  fScreenView->setUpdatesEnabled(false);
  fScreenView->clear();
  QHash<QString, QTreeWidgetItem *> categories;
  for (int i = 0; i < fScreenInfos.size(); ++i) {
    const TScreenInfoRec &screen = fScreenInfos.at(i);
    // Menu-item screens go into the File menu between the two dividers instead of the tree.
    if (screen.MenuItem) {
      auto *item = new QAction(screen.ScreenDesc, this);
      const QString name = screen.ScreenName;
      KivConnect(item, &QAction::triggered, this, [this, name] { OpenScreen(name); });
      fFileMenu->insertAction(fScreenDividerEnd, item);
      fScreenMenuItems.append(item);
      continue;
    }
    // A reference into the hash, so a category node is created once, on its first screen, and
    // reused after.
    QTreeWidgetItem *&category = categories[screen.ScreenCat];
    if (!category) {
      category = new QTreeWidgetItem(fScreenView, {screen.ScreenCat});
      category->setData(0, ScreenRecordRole, -1);
    }
    auto *node = new QTreeWidgetItem(category, {screen.ScreenDesc});
    // The node keeps its index into fScreenInfos, which stays valid when sorting moves the node.
    node->setData(0, ScreenRecordRole, i);
    node->setToolTip(0, screen.ScreenHint);
  }
  fScreenView->expandAll();
  fScreenView->setUpdatesEnabled(true);
  UpdateActions();
}

void TVantoMainForm::SecurityManagerLinkBeforeLogout(IVantoSecurityManager *)
{
  TaskBarForms_CloseQuery();
  const QList<TKivFormLX *> children = MdiChildren();
  // Children are asked from the last to the first; the first refusal aborts the logout and later
  // children are not asked.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (!(*it)->CanClose())
      throw EKivAbort();
}

void TVantoMainForm::ScreenViewClick(QTreeWidgetItem *item)
{
  if (!item)
    return;
  const int record = item->data(0, ScreenRecordRole).toInt();
  // The bounds check also filters out category nodes, which store -1.
  if (record >= 0 && record < fScreenInfos.size())
    OpenScreen(fScreenInfos.at(record).ScreenName);
}

void TVantoMainForm::OpenScreen(const QString &screenName)
{
  RunCommand([this, screenName] { Manager()->OpenScreen(screenName); }, false);
}

void TVantoMainForm::UpdateActions()
{
  IVantoSecurityManager *manager = SecurityManager();
  const bool loggedIn = manager && manager->IsLoggedIn();
  fFileLogoutAction->setEnabled(loggedIn);
  fFileChangePasswordAction->setEnabled(loggedIn);
  // The Audit command is offered only while the auditor login is the session's user.
  const bool auditor = loggedIn && VantoSettings::IsAuditorLogin(manager->LastUser());
  fFileAuditAction->setEnabled(auditor);
  fFileAuditAction->setVisible(auditor);
}

void TVantoMainForm::EditCommand(const char *slot)
{
  if (QWidget *focus = QApplication::focusWidget())
    QMetaObject::invokeMethod(focus, slot);
}

void TVantoMainForm::RunCommand(const std::function<void()> &work, bool busy)
{
  // The busy cursor lives in this scope and goes away however the function ends.
  std::optional<KivBusyCursor> cursor;
  if (busy)
    cursor.emplace();
  // The actions follow the login state however the command ends.
  try {
    work();
  } catch (...) {
    UpdateActions();
    throw;
  }
  UpdateActions();
}

void TVantoMainForm::FormActivate()
{
  // Only the first activation does this work: afterwards fSplash is null.
  if (!fSplash)
    return;
  // Activation events are still on their way to the splash: let it go after them.
  fSplash->hide();
  fSplash->deleteLater();
  fSplash = nullptr;
  // Placement is restored once, after the splash is gone.
  RestoreFormPlacement(this, PlacementKey);
}

bool TVantoMainForm::CloseQuery()
{
  // Asked from the last child to the first; closing stops at the first refusal.
  const QList<TKivFormLX *> children = MdiChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (!(*it)->CanClose())
      return false;
  return true;
}

void TVantoMainForm::FormClose(TCloseAction &)
{
  // Saved under the same key FormActivate restores from.
  SaveFormPlacement(this, PlacementKey);
}

bool TVantoMainForm::event(QEvent *event)
{
  if (event->type() == QEvent::WindowActivate)
    FormActivate();
  return TKivMdiMainForm::event(event);
}

bool TVantoMainForm::eventFilter(QObject *watched, QEvent *event)
{
  // Only the left panel's own events are handled here.
  if (watched != fLeftPanel)
    return TKivMdiMainForm::eventFilter(watched, event);
  auto *mouse = static_cast<QMouseEvent *>(event);
  switch (event->type()) {
  case QEvent::MouseButtonPress:
    // The offset is the distance from the press to the right edge: width 150 and a press at x 147
    // give 3, inside the 5-pixel grip, so the mouse is grabbed.
    fSplitterGrabOffset = fLeftPanel->width() - int(mouse->position().x());
    if (fSplitterGrabOffset <= SplitterGrip)
      fLeftPanel->grabMouse();
    // Presses on the panel's own area are consumed, grabbed or not.
    return true;
  case QEvent::MouseMove:
    // Example: width 150 and x 145 give 5, below 6, so the resize cursor shows.
    fLeftPanel->setCursor(fLeftPanel->width() - mouse->position().x() < SplitterGrip + 1 ? Qt::SplitHCursor : Qt::ArrowCursor);
    if (QWidget::mouseGrabber() == fLeftPanel && fSplitterGrabOffset <= SplitterGrip)
      fLeftPanel->setFixedWidth(qMax(SplitterGrip, int(mouse->position().x()) + fSplitterGrabOffset));
    return true;
  case QEvent::MouseButtonRelease:
    if (QWidget::mouseGrabber() == fLeftPanel)
      fLeftPanel->releaseMouse();
    return true;
  default:
    return TKivMdiMainForm::eventFilter(watched, event);
  }
}

KIV_TRANSLATABLE_FORM(TVantoMainForm, [] { return new TVantoMainForm; })
