#pragma once

#include "KivVCL/Widgets/KivMdiChildFrm.h"

#include <QTreeWidget>
#include <functional>
#include <memory>

class QAction;
class TVantoSecurityManager;
class TVantoUserManagement;

// A tree or list of the Manage Users screen that decides itself which drags it starts and
// which drops it takes.
class TUserDragTree : public QTreeWidget
{
  Q_OBJECT

public:
  explicit TUserDragTree(QWidget *parent = nullptr);

  std::function<bool()> MayStartDrag;
  // Source is the widget the drag came from; Target the item under the mouse.
  std::function<bool(QWidget *source, QTreeWidgetItem *target)> AcceptsDrop;
  std::function<void(QWidget *source, QTreeWidgetItem *target)> Dropped;

protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  bool Accepts(QDropEvent *event);
};

// "Manage Users": the users of the database beside the known roles with their members.
// Users are added, removed, given passwords and moved into and out of roles here; the
// permission dialog edits one user's roles and screens. All of it is done as the auditor.
class TManageUsersForm : public TKivMdiChildForm
{
  Q_OBJECT

public:
  // Without a manager the window shows nothing (the build renders it so).
  explicit TManageUsersForm(TVantoSecurityManager *manager);
  ~TManageUsersForm() override;

  TUserDragTree *UserList() const { return fUserList; }
  TUserDragTree *RoleTree() const { return fRoleTree; }
  QAction *AddUserAction() const { return fAddUserAction; }
  QAction *RemoveUserAction() const { return fRemoveUserAction; }
  QAction *ChangePasswordAction() const { return fChangePasswordAction; }
  QAction *SetPermissionsAction() const { return fSetPermissionsAction; }
  TVantoUserManagement *Users() const { return fUsers.get(); }

  // The user chosen in the list or tree that was used last, or none.
  QString SelectedUser() const;
  // The member node chosen in the tree (none for a role node) and its role.
  QString SelectedMember() const;
  QString SelectedRole() const;

  void FillRoleTree();
  void AddUserActionExecute();
  void RemoveUserActionExecute();
  void ChangePasswordActionExecute();
  void SetPermissionsActionExecute();
  // What a drop does: a user from the list or a member from the tree on the role Target,
  // or a member back on the list.
  void DropOnRole(QWidget *source, const QString &targetRole);
  void DropOnUserList();

  // Shows the permission dialog of a user; the dialog of the program unless a test sets it.
  std::function<void(TVantoUserManagement &users, const QString &userName)> ShowPermissions;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void UseSide(QTreeWidget *side);
  void UpdateActions();
  static QString RoleOfNode(QTreeWidgetItem *item);

  std::unique_ptr<TVantoUserManagement> fUsers;
  TUserDragTree *fUserList, *fRoleTree;
  QTreeWidget *fSide = nullptr;
  QAction *fAddUserAction, *fRemoveUserAction, *fChangePasswordAction, *fSetPermissionsAction;
};
