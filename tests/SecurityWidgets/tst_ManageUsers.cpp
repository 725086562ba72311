// The Manage Users screen, the permission dialog and the audit form, offscreen, on real
// databases of the test server.

#include "Accounting/VantoAccountingScreens.h"
#include "KivVCL/Widgets/KivPrompter.h"
#include "Security/SecurityModule.h"
#include "Security/VantoCipher.h"
#include "Security/VantoLogWriter.h"
#include "Security/VantoSecurityScreens.h"
#include "Security/VantoUserManagement.h"
#include "Security/VantoUserRecords.h"
#include "Security/Widgets/ManageUserFrm.h"
#include "Security/Widgets/ManageUsersFrm.h"
#include "Security/Widgets/ScreenPermissionGrid.h"
#include "Security/Widgets/VantoAuditFrm.h"
#include "Security/Widgets/VantoSecurityWidgets.h"
#include "tests/Security/LoginFixture.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

using VantoSecurityScreens::ManageUsers;
using VantoSecurityScreens::SystemSetup;

// Looks for the top-level node whose first column is the role. With no member it returns that
// node; otherwise it returns the direct child with that text. If a node of that name lacks the
// member, it keeps scanning later top-level nodes and returns nullptr when none matches.
QTreeWidgetItem *FindNode(QTreeWidget *tree, const QString &role, const QString &member = QString())
{
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem *node = tree->topLevelItem(i);
    if (node->text(0) != role)
      continue;
    if (member.isEmpty())
      return node;
    for (int j = 0; j < node->childCount(); ++j)
      if (node->child(j)->text(0) == member)
        return node->child(j);
  }
  return nullptr;
}

// Returns the first-column text of each top-level item, in display order, for comparing whole
// lists.
QStringList Texts(QTreeWidget *list)
{
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    texts << list->topLevelItem(i)->text(0);
  return texts;
}

// A security administrator logged in to the program with the Security module's windows.
class ManageUsersWindow : public LoginFixture
{
protected:
  // The order matters. The user becomes securityadmin on the server before logging in, and the
  // manager is registered before the widgets are built from the Security module. The prompt is
  // installed before LoginWith, so the login's questions go to it.
  void SetUp() override
  {
    LoginFixture::SetUp();
    server.AddServerRoleMember(user, TServerRole::SecurityAdmin);
    SetSecurityManager(&*manager);
    widgets.emplace(modules.Get<TVantoSecurityModule>());
    SetVantoLoginPrompt(&prompt);
    LoginWith(Password);
  }
  // Undoes SetUp in reverse order: the widgets are destroyed while still logged in, then the
  // session is closed and the manager unregistered before the base teardown.
  void TearDown() override
  {
    widgets.reset();
    manager->Logout();
    SetSecurityManager(nullptr);
    LoginFixture::TearDown();
  }

  // Opens the screen through the manager, as a menu would, and then fetches the window the widgets
  // hold.
  TManageUsersForm *Open()
  {
    manager->OpenScreen(ManageUsers);
    return widgets->ManageUsersForm();
  }
  // Requires exactly one exact match, so a missing or duplicated login fails here rather than
  // selecting the wrong row.
  void SelectUser(TManageUsersForm *form, const QString &login)
  {
    const QList<QTreeWidgetItem *> found = form->UserList()->findItems(login, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << login.toStdString();
    form->UserList()->setCurrentItem(found.first());
  }
  // The database name prefix keeps the login distinct per test database. It is registered with
  // ForgetLoginAtTheEnd before the form creates it.
  QString NewUserName(const QString &suffix)
  {
    const QString login = db.Name() + QLatin1Char('_') + suffix;
    ForgetLoginAtTheEnd(login);
    return login;
  }

  ScriptedPrompter prompter;
  // Held in an optional so that SetUp builds it after the manager is set and TearDown destroys it
  // before logout.
  std::optional<TVantoSecurityWidgets> widgets;
};

TEST_F(ManageUsersWindow, OpensOnceFromItsScreenWithTheUsersAndRolesAndCountsTheSetupTask)
{
  // Opening the screen sets this session flag and satisfies setup condition 0.
  EXPECT_FALSE(manager->Session()->GetBoolProp(vpManageUserScreenShown));
  TManageUsersForm *form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Manage Users");
  EXPECT_TRUE(manager->Session()->GetBoolProp(vpManageUserScreenShown));
  EXPECT_TRUE(manager->GetSetupCondition(0)->IsSatisfied());
  EXPECT_EQ(Texts(form->UserList()), QStringList{user});
  QStringList roles = Texts(form->RoleTree());
  // Role names are listed alphabetically, including db_backupoperator beside the program's own
  // roles.
  EXPECT_EQ(roles, QStringList({"accountant", "contact-data-entry", "db_backupoperator", "report-writer", "research", "securityadmin",
                                "supervisor"}));
  EXPECT_NE(FindNode(form->RoleTree(), QStringLiteral("securityadmin"), user), nullptr);
  EXPECT_FALSE(form->RemoveUserAction()->isEnabled());

  // A second Open returns the same window and keeps its user-management object.
  TVantoUserManagement *users = form->Users();
  EXPECT_EQ(Open(), form);
  EXPECT_EQ(form->Users(), users) << "the open window is brought forward, not connected again";
}

TEST_F(ManageUsersWindow, UsersAreAddedGivenPasswordsAndRemovedAfterTheQuestion)
{
  TManageUsersForm *form = Open();
  const QString clerk = NewUserName(QStringLiteral("clerk"));
  // The user name comes from the prompter, and the two passwords from the login prompt. Mismatched
  // passwords abort the add, so no login is created.
  prompter.texts = {clerk};
  prompt.Passwords = {QStringLiteral("one"), QStringLiteral("two")};
  EXPECT_EQ(ErrorOf([&] { form->AddUserActionExecute(); }), "You didn't retype the password correctly.");
  EXPECT_FALSE(form->Users()->LoginExists(clerk));

  prompter.texts = {clerk};
  prompt.Passwords = {QStringLiteral("first"), QStringLiteral("first")};
  form->AddUserActionExecute();
  EXPECT_EQ(prompter.inputs.last(), QStringList({"Add User", "Enter the new user name.", ""}));
  // Each recorded entry is caption and prompt joined by a colon. The last two are the new password
  // and its retype.
  EXPECT_EQ(prompt.Asked.mid(prompt.Asked.size() - 2),
            QStringList({QStringLiteral("Enter New Password:Enter the new password for %1.").arg(clerk),
                         QStringLiteral("Retype New Password:Retype the new password for %1.").arg(clerk)}));
  EXPECT_EQ(Texts(form->UserList()), QStringList({user, clerk}));
  EXPECT_EQ(form->SelectedUser(), clerk);
  EXPECT_TRUE(form->RemoveUserAction()->isEnabled());

  // An existing login only becomes a user: no password is asked.
  const QString existing = NewLogin(QStringLiteral("existing"));
  prompter.texts = {existing};
  const int asked = int(prompt.Asked.size());
  form->AddUserActionExecute();
  EXPECT_EQ(prompt.Asked.size(), asked);
  EXPECT_TRUE(form->Users()->ListDatabaseUsers().contains(existing));

  SelectUser(form, clerk);
  prompt.Passwords = {QStringLiteral("second"), QStringLiteral("second")};
  form->ChangePasswordActionExecute();
  {
    // Opening a session with the new password proves the change. The block closes the session
    // before the removal below.
    TVantoConnection session;
    OpenAs(session, clerk, QStringLiteral("second"));
  }

  // On No the login stays; on Yes the login and its list row go away.
  prompter.answers = {QMessageBox::No};
  form->RemoveUserActionExecute();
  EXPECT_EQ(prompter.questions.last(), "Are you sure you want to remove the user: " + clerk);
  EXPECT_TRUE(form->Users()->LoginExists(clerk));
  prompter.answers = {QMessageBox::Yes};
  form->RemoveUserActionExecute();
  EXPECT_FALSE(form->Users()->LoginExists(clerk));
  EXPECT_FALSE(Texts(form->UserList()).contains(clerk));

  SelectUser(form, user);
  const int questions = int(prompter.questions.size());
  // Removing yourself is refused before any question is asked, so the question count is unchanged.
  EXPECT_EQ(ErrorOf([&] { form->RemoveUserActionExecute(); }), "You can't remove yourself.");
  EXPECT_EQ(prompter.questions.size(), questions) << "refused before the question";
}

TEST_F(ManageUsersWindow, DropsMoveUsersBetweenRolesAndTheCurrentUsersScreensFollow)
{
  TManageUsersForm *form = Open();
  const QString clerk = NewLogin(QStringLiteral("clerk"));
  // The clerk is added through Users directly, bypassing the form, so its list row is added by
  // hand.
  form->Users()->AddUser(clerk, std::nullopt);
  new QTreeWidgetItem(form->UserList(), {clerk});
  SelectUser(form, clerk);
  // A drop from the user list adds the selected user to the role.
  form->DropOnRole(form->UserList(), QStringLiteral("research"));
  ASSERT_NE(FindNode(form->RoleTree(), QStringLiteral("research"), clerk), nullptr);

  form->RoleTree()->setCurrentItem(FindNode(form->RoleTree(), QStringLiteral("research"), clerk));
  EXPECT_EQ(form->SelectedUser(), clerk);
  EXPECT_EQ(form->SelectedRole(), "research");
  // A drop from the role tree moves the member: it leaves research as well as joining accountant.
  form->DropOnRole(form->RoleTree(), QStringLiteral("accountant"));
  EXPECT_EQ(FindNode(form->RoleTree(), QStringLiteral("research"), clerk), nullptr);
  form->RoleTree()->setCurrentItem(FindNode(form->RoleTree(), QStringLiteral("accountant"), clerk));
  // A drop of a role member onto the user list removes that membership.
  form->DropOnUserList();
  EXPECT_EQ(FindNode(form->RoleTree(), QStringLiteral("accountant"), clerk), nullptr);

  // Dragging yourself out of securityadmin is refused, and neither role changes.
  form->RoleTree()->setCurrentItem(FindNode(form->RoleTree(), QStringLiteral("securityadmin"), user));
  EXPECT_EQ(ErrorOf([&] { form->DropOnRole(form->RoleTree(), QStringLiteral("supervisor")); }),
            "You can not drop yourself from \"securityadmin\".");
  EXPECT_NE(FindNode(form->RoleTree(), QStringLiteral("securityadmin"), user), nullptr);
  EXPECT_EQ(FindNode(form->RoleTree(), QStringLiteral("supervisor"), user), nullptr);

  // After the current user joins accountant, its allowed screens include ManagePeriods without a
  // new login.
  EXPECT_FALSE(AllowedScreenNames().contains(VantoAccountingScreens::ManagePeriods));
  SelectUser(form, user);
  form->DropOnRole(form->UserList(), QStringLiteral("accountant"));
  EXPECT_TRUE(AllowedScreenNames().contains(VantoAccountingScreens::ManagePeriods));
}

TEST_F(ManageUsersWindow, ThePermissionDialogEditsRolesAndScreensTogetherAndSavesOnApply)
{
  TManageUsersForm *form = Open();
  const QString clerk = NewLogin(QStringLiteral("clerk"));
  form->Users()->AddUser(clerk, std::nullopt);
  TManageUserForm dialog(form->Users(), clerk);
  EXPECT_EQ(dialog.windowTitle(), "Permissions for: " + clerk);
  TScreenPermissionGrid *grid = dialog.ScreenGrid();
  const int systemSetup = grid->RowOfScreen(SystemSetup);
  ASSERT_GE(systemSetup, 0);
  // At first the Allowed cell is blank and the permission follows the role. Apply and Show All are
  // disabled.
  EXPECT_EQ(grid->Cell(TScreenPermissionGrid::AllowedCol, systemSetup), "");
  EXPECT_EQ(grid->Cell(TScreenPermissionGrid::PermissionCol, systemSetup), "Based on Role");
  EXPECT_FALSE(dialog.ApplyAction()->isEnabled());
  EXPECT_FALSE(dialog.ShowAllAction()->isEnabled());

  QListWidgetItem *securityAdmin = dialog.RoleList()->findItems(QStringLiteral("securityadmin"), Qt::MatchExactly).first();
  // Checking a role recomputes the grid at once, without saving, and enables Apply. Exclude then
  // overrides the role's grant.
  securityAdmin->setCheckState(Qt::Checked);
  EXPECT_EQ(grid->Cell(TScreenPermissionGrid::AllowedCol, grid->RowOfScreen(SystemSetup)), "Yes");
  EXPECT_TRUE(dialog.ApplyAction()->isEnabled());
  grid->ChoosePermission(grid->RowOfScreen(SystemSetup), QStringLiteral("Exclude"));
  EXPECT_EQ(grid->Cell(TScreenPermissionGrid::AllowedCol, grid->RowOfScreen(SystemSetup)), "");

  // Filtering by a role hides the screens not in it and makes that role current. Show All brings
  // every screen back and disables itself.
  dialog.RoleFilterBox()->setCurrentIndex(dialog.RoleFilterBox()->findText(QStringLiteral("securityadmin")));
  EXPECT_GE(grid->RowOfScreen(SystemSetup), 0);
  EXPECT_EQ(grid->RowOfScreen(VantoAccountingScreens::ManagePeriods), -1) << "not a screen of the filter role";
  EXPECT_EQ(dialog.RoleList()->currentItem(), securityAdmin);
  EXPECT_TRUE(dialog.ShowAllAction()->isEnabled());
  dialog.ShowAllAction()->trigger();
  EXPECT_GE(grid->RowOfScreen(VantoAccountingScreens::ManagePeriods), 0);
  EXPECT_FALSE(dialog.ShowAllAction()->isEnabled());

  // Apply saves the roles and the screen exclusion, disables itself and reloads the grid from the
  // database.
  dialog.ApplyAction()->trigger();
  EXPECT_FALSE(dialog.ApplyAction()->isEnabled());
  EXPECT_EQ(LoadUserScreens(database, clerk, false), QStringList{SystemSetup});
  EXPECT_EQ(form->Users()->GetUserRoles(clerk), QStringList{"securityadmin"});
  EXPECT_EQ(grid->Cell(TScreenPermissionGrid::PermissionCol, grid->RowOfScreen(SystemSetup)), "Exclude") << "loaded again";
}

TEST_F(ManageUsersWindow, NobodyChangesTheirOwnManageUsersPermissionOrSecurityAdminRole)
{
  TManageUsersForm *form = Open();
  TManageUserForm dialog(form->Users(), user);
  QListWidgetItem *securityAdmin = dialog.RoleList()->findItems(QStringLiteral("securityadmin"), Qt::MatchExactly).first();
  // Your own securityadmin entry is shown checked but cannot be changed.
  EXPECT_FALSE(securityAdmin->flags().testFlag(Qt::ItemIsEnabled));
  EXPECT_EQ(securityAdmin->checkState(), Qt::Checked);
  TScreenPermissionGrid *grid = dialog.ScreenGrid();
  // Excluding Manage Users for yourself is refused with a message. The cell reverts to the role
  // setting, and Apply stays disabled.
  grid->ChoosePermission(grid->RowOfScreen(ManageUsers), QStringLiteral("Exclude"));
  EXPECT_EQ(ui.errors.last(), "You can not change this permission for yourself.");
  EXPECT_EQ(grid->Cell(TScreenPermissionGrid::PermissionCol, grid->RowOfScreen(ManageUsers)), "Based on Role");
  EXPECT_FALSE(dialog.ApplyAction()->isEnabled());
}

TEST_F(ManageUsersWindow, TheAuditFormListsTheLogExportsItDeletesItAndUninstallsTheToolAndLogsOut)
{
  ASSERT_TRUE(manager->ShowAuditFormOn) << "installed by the Security widgets";
  // Three entries are written. Deleting one table row makes the middle entry show MISSING in
  // column 6.
  for (int i = 0; i < 3; ++i)
    WriteLogEntry(database, 10, QStringLiteral("Entry"), QStringLiteral("Level"), QStringLiteral("Security"), QStringLiteral("x"));
  database.ExecuteCommand(QStringLiteral("DELETE FROM TblBkUp WHERE TblBkUpId = 1002"));
  QTemporaryDir folder;
  // An empty file at the tool path lets the uninstall be seen deleting it.
  const QString toolPath = folder.filePath(QStringLiteral("tool"));
  QFile tool(toolPath);
  ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
  tool.close();

  TVantoAuditForm form(&database, toolPath);
  EXPECT_EQ(form.windowTitle(), "Vanto Audit Form");
  ASSERT_EQ(form.LogListView()->topLevelItemCount(), 3);
  EXPECT_EQ(form.LogListView()->topLevelItem(1)->text(6), "MISSING");
  const QString exported = folder.filePath(QStringLiteral("log.csv"));
  form.ExportLogTo(exported);
  QFile file(exported);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The export has one header row and one line per entry, which gives three newlines after the
  // header.
  EXPECT_TRUE(file.readLine().startsWith("\"ID\",\"Username\",\"When Logged\""));
  EXPECT_EQ(file.readAll().count('\n'), 3);

  // On No the log is kept. On Yes both the list and the table are emptied.
  prompter.answers = {QMessageBox::No};
  form.DeleteLogClick();
  EXPECT_EQ(form.LogListView()->topLevelItemCount(), 3);
  prompter.answers = {QMessageBox::Yes};
  form.DeleteLogClick();
  EXPECT_EQ(prompter.questions.last(), "Are you sure you want to delete the auditor log?");
  EXPECT_EQ(form.LogListView()->topLevelItemCount(), 0);
  EXPECT_EQ(QueryOptionalValue(database, QStringLiteral("SELECT count(*) FROM TblBkUp"), -1).toInt(), 0);

  // Cancel keeps both the file and the login. Yes deletes the file and logs the manager out.
  prompter.answers = {QMessageBox::Cancel};
  form.UninstallClick();
  EXPECT_TRUE(QFile::exists(toolPath));
  EXPECT_TRUE(manager->IsLoggedIn());
  prompter.answers = {QMessageBox::Yes};
  form.UninstallClick();
  EXPECT_EQ(prompter.questions.last(), "Are you sure you want to uninstall auditor accessibility?");
  EXPECT_FALSE(QFile::exists(toolPath));
  EXPECT_FALSE(manager->IsLoggedIn());
}

TEST_F(ManageUsersWindow, TheInstalledAuditFormMayDeleteTheLogThoughTheSessionActsAsTheApplicationRole)
{
  // The entry is written through the program's session, the same session that shows the form
  // below.
  WriteLogEntry(*manager->Session(), 1, QStringLiteral("Entry"), QStringLiteral("Level"), QStringLiteral("Security"), user);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto *form = qobject_cast<TVantoAuditForm *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    shown = true;
    EXPECT_EQ(form->LogListView()->topLevelItemCount(), 1);
    prompter.answers = {QMessageBox::Yes};
    form->DeleteLogClick();
    // Setting the modal result ends the form's modal loop, so ShowAuditFormOn returns.
    form->SetModalResult(mrOk);
  });
  manager->ShowAuditFormOn(*manager->Session());
  EXPECT_TRUE(shown);
  EXPECT_TRUE(ui.errors.isEmpty()) << ui.errors.join(QLatin1Char('\n')).toStdString();
  // Deleting from the installed form succeeds without errors and empties the table.
  EXPECT_EQ(QueryOptionalValue(database, QStringLiteral("SELECT count(*) FROM TblBkUp"), -1).toInt(), 0);
}

} // namespace
