#pragma once

#include "KivVCL/Widgets/KivTranslatableFrm.h"
#include "Security/VantoUserPermissions.h"

#include <memory>

class QAction;
class QComboBox;
class QListWidget;
class QPushButton;
class TScreenPermissionGrid;
class TVantoUserManagement;

// The permission dialog "Permissions for: %s": the roles of one user and the user's
// permission for every screen, saved together by Apply or OK.
class TManageUserForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  // Without Users the dialog shows nothing (the build renders it so).
  TManageUserForm(TVantoUserManagement *users, const QString &userName, QWidget *parent = nullptr);
  ~TManageUserForm() override;

  QListWidget *RoleList() const { return fRoleList; }
  QComboBox *RoleFilterBox() const { return fRoleFilterBox; }
  TScreenPermissionGrid *ScreenGrid() const { return fScreenGrid; }
  QAction *ShowAllAction() const { return fShowAllAction; }
  QAction *ApplyAction() const { return fApplyAction; }
  QAction *OkAction() const { return fOkAction; }
  TVantoUserPermissions *Permissions() const { return fPermissions.get(); }

  // Reads the user's roles and rights as stored and fills the dialog.
  void Load();
  void FillGrid();
  void ApplyActionExecute();
  void OkActionExecute();

private:
  void RoleListItemChanged(int row);
  void RoleListItemClicked(int row);
  void RoleFilterBoxChange();
  void SelectFilterRoleInList();
  void UpdateActions();

  std::unique_ptr<TVantoUserPermissions> fPermissions;
  QListWidget *fRoleList;
  QComboBox *fRoleFilterBox;
  TScreenPermissionGrid *fScreenGrid;
  QAction *fShowAllAction, *fOkAction, *fApplyAction;
  bool fTicking = false;
  bool fLoading = false;
};

// Shows the permission dialog of UserName modally.
void ShowUserPermissions(TVantoUserManagement &users, const QString &userName, QWidget *parent = nullptr);
