/*
 * Builds the Manage Users window: a list of database users beside a tree of roles whose children
 * are their members, with four actions offered through a User menu, the tool bar and each side's
 * pop-up menu. Whichever side last got focus, a new current item or a double click becomes fSide,
 * and SelectedUser reads from that side, so the actions act on it and are enabled only when it
 * yields a user. TUserDragTree asks the window through three callbacks whether a drag may start,
 * whether a drop is taken and what a drop does. Each change goes to TVantoUserManagement, and the
 * role tree is then rebuilt from its RoleTree instead of being moved in place.
 */
#include "Security/Widgets/ManageUsersFrm.h"

#include "KivVCL/KivFormat.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivPrompter.h"
#include "Security/VantoLoginPrompt.h"
#include "Security/VantoSecurity.h"
#include "Security/VantoUserManagement.h"
#include "Security/Widgets/ManageUserFrm.h"

#include <QAction>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The caption doubles as tool tip and status tip. The shortcut fires only while focus is on a
// widget the action was added to, or on one of that widget's children, so Delete pressed in
// another window does not remove a user.
QAction *ToolBarAction(QObject *owner, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
  auto *action = new QAction(caption, owner);
  action->setObjectName(QLatin1String(name));
  action->setToolTip(caption);
  action->setStatusTip(caption);
  action->setShortcut(shortcut);
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  return action;
}

// Asks for a new password twice; false when either question is cancelled.
bool AskNewPassword(const QString &login, QString &password)
{
  // Both prompts must be answered. If the second is cancelled, Password already holds the first
  // answer, so callers must check the result before using it.
  if (!VantoLoginPrompt().AskPassword(QObject::tr("Enter New Password"), KivFormat(QObject::tr("Enter the new password for %s."), {login}),
                                      password))
    return false;
  QString retyped;
  if (!VantoLoginPrompt().AskPassword(QObject::tr("Retype New Password"),
                                      KivFormat(QObject::tr("Retype the new password for %s."), {login}), retyped))
    return false;
  // A mismatch throws instead of returning false, so the caller's action stops before anything is
  // stored.
  if (password != retyped)
    throw EKivError(QObject::tr("You didn't retype the password correctly."));
  return true;
}

} // namespace

// Drops never insert rows here (see dropEvent), so the drop indicator is turned off.
TUserDragTree::TUserDragTree(QWidget *parent) : QTreeWidget(parent)
{
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  setDragDropMode(QAbstractItemView::DragDrop);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

// A missing MayStartDrag lets every drag start. When copying is offered the drag is narrowed to
// copy only, so Qt never removes the dragged item from the source as it would after a move.
void TUserDragTree::startDrag(Qt::DropActions supportedActions)
{
  if (!MayStartDrag || MayStartDrag())
    QTreeWidget::startDrag(supportedActions.testFlag(Qt::CopyAction) ? Qt::DropActions(Qt::CopyAction) : supportedActions);
}

// Only drops with a widget source are taken, so drags from other programs, which have none, are
// refused; AcceptsDrop must also be set and agree. The target is the item under the drop point, or
// null over empty space.
bool TUserDragTree::Accepts(QDropEvent *event)
{
  auto *source = qobject_cast<QWidget *>(event->source());
  return source && AcceptsDrop && AcceptsDrop(source, itemAt(event->position().toPoint()));
}

void TUserDragTree::dragEnterEvent(QDragEnterEvent *event)
{
  if (Accepts(event))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TUserDragTree::dragMoveEvent(QDragMoveEvent *event)
{
  if (Accepts(event))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TUserDragTree::dropEvent(QDropEvent *event)
{
  // The items stay where they are: the drop changes the server, and the window reads it back.
  const bool accepted = Accepts(event);
  // IgnoreAction with accept ends the drop as handled but with nothing moved, so neither view
  // changes its rows on its own.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  if (accepted && Dropped)
    Dropped(qobject_cast<QWidget *>(event->source()), itemAt(event->position().toPoint()));
}

TManageUsersForm::TManageUsersForm(TVantoSecurityManager *manager)
    : fUserList(new TUserDragTree), fRoleTree(new TUserDragTree),
      fAddUserAction(ToolBarAction(this, "AddUserAction", tr("Add User..."), QKeySequence(Qt::CTRL | Qt::Key_Insert))),
      fRemoveUserAction(ToolBarAction(this, "RemoveUserAction", tr("Remove User"), QKeySequence(Qt::Key_Delete))),
      fChangePasswordAction(ToolBarAction(this, "ChangePasswordAction", tr("Change Password..."))),
      fSetPermissionsAction(ToolBarAction(this, "SetPermissionsAction", tr("Set Permissions..."), QKeySequence(Qt::ALT | Qt::Key_Return)))
{
  setObjectName(QStringLiteral("ManageUsersForm"));
  setWindowTitle(tr("Manage Users"));
  resize(480, 380);
  // Each entry starts with an objectName set below (RolesLbl, UserList, UserMenu, the four
  // actions), so renaming one of those objects needs the same change here.
  KivTranslatableProps = {QStringLiteral("Caption"),
                          QStringLiteral("RolesLbl.Caption"),
                          QStringLiteral("UserList.Columns[0].Caption"),
                          QStringLiteral("UserMenu.Caption"),
                          QStringLiteral("AddUserAction.Caption"),
                          QStringLiteral("AddUserAction.Hint"),
                          QStringLiteral("AddUserAction.ShortCut"),
                          QStringLiteral("RemoveUserAction.Caption"),
                          QStringLiteral("RemoveUserAction.Hint"),
                          QStringLiteral("RemoveUserAction.ShortCut"),
                          QStringLiteral("ChangePasswordAction.Caption"),
                          QStringLiteral("ChangePasswordAction.Hint"),
                          QStringLiteral("SetPermissionsAction.Caption"),
                          QStringLiteral("SetPermissionsAction.Hint"),
                          QStringLiteral("SetPermissionsAction.ShortCut")};
  // By default this opens the real modal dialog as a child of this window; a test can replace it.
  ShowPermissions = [this](TVantoUserManagement &users, const QString &userName) { ShowUserPermissions(users, userName, this); };

  fUserList->setObjectName(QStringLiteral("UserList"));
  fUserList->setHeaderLabels({tr("Users")});
  fUserList->setRootIsDecorated(false);
  fUserList->header()->setStretchLastSection(true);
  fRoleTree->setObjectName(QStringLiteral("RoleTree"));
  fRoleTree->setHeaderHidden(true);
  auto *rolesLbl = new QLabel(tr("Roles"));
  rolesLbl->setObjectName(QStringLiteral("RolesLbl"));
  auto *rolePane = new QWidget;
  auto *roleLayout = new QVBoxLayout(rolePane);
  roleLayout->setContentsMargins(0, 0, 0, 0);
  roleLayout->addWidget(rolesLbl);
  roleLayout->addWidget(fRoleTree, 1);
  auto *splitter = new QSplitter;
  splitter->setObjectName(QStringLiteral("Splitter"));
  splitter->addWidget(fUserList);
  splitter->addWidget(rolePane);
  ClientLayout()->addWidget(splitter, 1);

  // The actions: a "User" menu and the tool bar, and the pop-up menu of the list and the tree.
  const QList<QAction *> menuOrder{fAddUserAction, fRemoveUserAction, fChangePasswordAction, fSetPermissionsAction};
  auto *userMenu = new QMenu(tr("User"), this);
  userMenu->setObjectName(QStringLiteral("UserMenu"));
  userMenu->addActions(menuOrder);
  auto *menuButton = new QToolButton;
  menuButton->setObjectName(QStringLiteral("UserMenuBtn"));
  menuButton->setMenu(userMenu);
  menuButton->setPopupMode(QToolButton::InstantPopup);
  menuButton->setText(userMenu->title());
  ChildToolBar()->addWidget(menuButton);
  ChildToolBar()->addActions({fRemoveUserAction, fAddUserAction, fSetPermissionsAction});
  // Both sides get the same pop-up actions. The event filter catches focus, so clicking into a
  // side whose current item does not change still makes it the side the actions read from.
  for (QTreeWidget *side : {static_cast<QTreeWidget *>(fUserList), static_cast<QTreeWidget *>(fRoleTree)}) {
    side->setContextMenuPolicy(Qt::ActionsContextMenu);
    side->addActions(menuOrder);
    side->installEventFilter(this);
    KivConnect(side, &QTreeWidget::currentItemChanged, this, [this, side] { UseSide(side); });
    KivConnect(side, &QTreeWidget::itemDoubleClicked, this, [this, side] {
      UseSide(side);
      // A double click on a role node yields no selected user, so the action stays disabled and
      // nothing opens.
      if (fSetPermissionsAction->isEnabled())
        fSetPermissionsAction->trigger();
    });
  }
  KivConnect(fAddUserAction, &QAction::triggered, this, &TManageUsersForm::AddUserActionExecute);
  KivConnect(fRemoveUserAction, &QAction::triggered, this, &TManageUsersForm::RemoveUserActionExecute);
  KivConnect(fChangePasswordAction, &QAction::triggered, this, &TManageUsersForm::ChangePasswordActionExecute);
  KivConnect(fSetPermissionsAction, &QAction::triggered, this, &TManageUsersForm::SetPermissionsActionExecute);

  // Only member nodes, which have a parent, can be dragged out of the role tree; role nodes
  // cannot.
  fRoleTree->MayStartDrag = [this] { return !SelectedMember().isEmpty(); };
  // A user from the list may be dropped on any node, which stands for that node's role. A member
  // from the tree may be dropped only on a different role; e.g. member "ann" of Sales dropped on
  // "bob" under Admin moves her to Admin, but dropped on Sales it is refused.
  fRoleTree->AcceptsDrop = [this](QWidget *source, QTreeWidgetItem *target) {
    if (!target)
      return false;
    if (source == fUserList)
      return fUserList->currentItem() != nullptr;
    return source == fRoleTree && !SelectedMember().isEmpty() && RoleOfNode(target) != SelectedRole();
  };
  fRoleTree->Dropped = [this](QWidget *source, QTreeWidgetItem *target) { DropOnRole(source, RoleOfNode(target)); };
  // The list takes only members dragged out of the tree, and the drop takes them out of their
  // role; the item under the mouse does not matter.
  fUserList->AcceptsDrop = [this](QWidget *source, QTreeWidgetItem *) { return source == fRoleTree && !SelectedMember().isEmpty(); };
  fUserList->Dropped = [this](QWidget *, QTreeWidgetItem *) { DropOnUserList(); };
  fUserList->MayStartDrag = [this] { return fUserList->currentItem() != nullptr; };

  // This runs before fUsers exists, so a window without a manager still starts with its user
  // actions disabled (fSide is null and no user is selected).
  UpdateActions();
  if (!manager)
    return;
  // The window works through its own TVantoUserManagement, built from the manager and owned by
  // fUsers.
  fUsers = std::make_unique<TVantoUserManagement>(*manager);
  FillRoleTree();
  for (const QString &user : fUsers->ListDatabaseUsers())
    new QTreeWidgetItem(fUserList, {user});
}

TManageUsersForm::~TManageUsersForm() = default;

// FocusIn is only noted; the base filter still decides whether the event goes on.
bool TManageUsersForm::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::FocusIn)
    UseSide(static_cast<QTreeWidget *>(watched));
  return TKivMdiChildForm::eventFilter(watched, event);
}

void TManageUsersForm::UseSide(QTreeWidget *side)
{
  fSide = side;
  UpdateActions();
}

// Add User always stays enabled. The other three need a user: the current list item when the list
// was used last, or a member node when the tree was.
void TManageUsersForm::UpdateActions()
{
  const bool hasUser = !SelectedUser().isEmpty();
  fRemoveUserAction->setEnabled(hasUser);
  fChangePasswordAction->setEnabled(hasUser);
  fSetPermissionsAction->setEnabled(hasUser);
}

// A member node stands for its parent's role and a role node for itself; e.g. "ann" under "Sales"
// gives "Sales". Null gives an empty string.
QString TManageUsersForm::RoleOfNode(QTreeWidgetItem *item)
{
  if (!item)
    return {};
  return item->parent() ? item->parent()->text(0) : item->text(0);
}

// This depends on fSide, not on the current items alone: after the tree was used, a list item that
// is still current does not count.
QString TManageUsersForm::SelectedUser() const
{
  if (fSide == fUserList && fUserList->currentItem())
    return fUserList->currentItem()->text(0);
  if (fSide == fRoleTree)
    return SelectedMember();
  return {};
}

QString TManageUsersForm::SelectedMember() const
{
  QTreeWidgetItem *node = fRoleTree->currentItem();
  return node && node->parent() ? node->text(0) : QString();
}

QString TManageUsersForm::SelectedRole() const { return RoleOfNode(fRoleTree->currentItem()); }

// Updates are held back while the tree is cleared and refilled, and every role is expanded so its
// members show. Clearing loses the current item, so the actions are recomputed.
void TManageUsersForm::FillRoleTree()
{
  fRoleTree->setUpdatesEnabled(false);
  fRoleTree->clear();
  for (const TVantoUserManagement::TRoleMembers &node : fUsers->RoleTree()) {
    auto *role = new QTreeWidgetItem(fRoleTree, {node.Role});
    for (const QString &member : node.Members)
      new QTreeWidgetItem(role, {member});
    role->setExpanded(true);
  }
  fRoleTree->setUpdatesEnabled(true);
  UpdateActions();
}

// An existing login is added with no password. A new login is first checked by CheckNewLogin and
// then needs a password typed twice. Cancelling any prompt adds nothing. The new item becomes
// current and the list becomes the used side, so the other actions apply to it.
void TManageUsersForm::AddUserActionExecute()
{
  QString login;
  if (!KivPrompter().InputQuery(this, tr("Add User"), tr("Enter the new user name."), login))
    return;
  std::optional<QString> password;
  if (!fUsers->LoginExists(login)) {
    fUsers->CheckNewLogin(login);
    password.emplace();
    if (!AskNewPassword(login, *password))
      return;
  }
  fUsers->AddUser(login, password);
  auto *item = new QTreeWidgetItem(fUserList, {login});
  fUserList->setCurrentItem(item);
  UseSide(fUserList);
}

void TManageUsersForm::RemoveUserActionExecute()
{
  // On the tree side, removing means leaving the selected role, not deleting the login;
  // RefreshIfCurrent runs after the tree is rebuilt.
  if (fSide == fRoleTree) {
    const QString member = SelectedMember();
    if (member.isEmpty())
      return;
    fUsers->DropRoleMember(member, SelectedRole());
    FillRoleTree();
    fUsers->RefreshIfCurrent(member);
    return;
  }
  QTreeWidgetItem *item = fUserList->currentItem();
  if (fSide != fUserList || !item)
    return;
  const QString login = item->text(0);
  // CheckMayRemove runs before the question, so a login it refuses is never offered for removal.
  // Only Yes goes on.
  fUsers->CheckMayRemove(login);
  if (KivPrompter().Question(this, KivFormat(tr("Are you sure you want to remove the user: %s"), {login}),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
      != QMessageBox::Yes)
    return;
  fUsers->RemoveUser(login);
  // The item is deleted only after RemoveUser has returned, so if RemoveUser throws, the list is
  // left as it was. The tree is then reread from the server.
  delete item;
  FillRoleTree();
}

void TManageUsersForm::ChangePasswordActionExecute()
{
  const QString login = SelectedUser();
  if (login.isEmpty())
    return;
  QString password;
  if (AskNewPassword(login, password))
    fUsers->SetPassword(login, password);
}

void TManageUsersForm::SetPermissionsActionExecute()
{
  const QString login = SelectedUser();
  if (login.isEmpty())
    return;
  // The dialog is modal, so the tree is rebuilt only after it closes, picking up any role changes
  // made in it.
  ShowPermissions(*fUsers, login);
  FillRoleTree();
}

void TManageUsersForm::DropOnRole(QWidget *source, const QString &targetRole)
{
  QString login;
  try {
    // These checks repeat AcceptsDrop's because this method is public and may be called directly.
    if (source == fUserList && fUserList->currentItem()) {
      login = fUserList->currentItem()->text(0);
      fUsers->AddRoleMember(login, targetRole);
    } else if (source == fRoleTree && !SelectedMember().isEmpty() && targetRole != SelectedRole()) {
      login = SelectedMember();
      // A move is done as leaving the old role first and then joining the new one.
      fUsers->DropRoleMember(login, SelectedRole());
      fUsers->AddRoleMember(login, targetRole);
    }
  } catch (...) {
    // If any step throws, the tree is still rebuilt to show what the server now holds before the
    // error passes on. For example, if AddRoleMember fails after DropRoleMember succeeded, the
    // member is then shown in neither role.
    FillRoleTree();
    throw;
  }
  FillRoleTree();
  // RefreshIfCurrent runs only after success, and only when a user was involved.
  if (!login.isEmpty())
    fUsers->RefreshIfCurrent(login);
}

void TManageUsersForm::DropOnUserList()
{
  // The dragged member leaves its current role, as Remove does on the tree side.
  const QString member = SelectedMember();
  if (member.isEmpty())
    return;
  fUsers->DropRoleMember(member, SelectedRole());
  FillRoleTree();
  fUsers->RefreshIfCurrent(member);
}

// The registered factory builds the form without a manager, so that instance has empty sides and
// no TVantoUserManagement.
KIV_TRANSLATABLE_FORM(TManageUsersForm, [] { return new TManageUsersForm(nullptr); })
