// The rules of the Manage Users screen and of its permission dialog, on a real database of
// the test server.

#include "Accounting/VantoAccountingScreens.h"
#include "Security/VantoSecurityScreens.h"
#include "Security/VantoUserManagement.h"
#include "Security/VantoUserPermissions.h"
#include "Security/VantoUserRecords.h"
#include "tests/Security/LoginFixture.h"
#include "tests/support/ErrorOf.h"

namespace {

using VantoSecurityScreens::ManageUsers;
using VantoSecurityScreens::SystemSetup;

// Tests TVantoUserManagement and TVantoUserPermissions, which back the Manage Users screen and its
// permission dialog, against a real test database. LoginFixture supplies the manager, the current
// user and the server. SetUp builds the user management object on that manager after the fixture
// is ready, and TearDown destroys it before the fixture goes; this is why it is held in an
// optional. The tests cover adding users, giving them roles and removing them, and the guards
// against users removing themselves or dropping their own securityadmin role. They also check how
// the permission dialog combines role ticks with per-screen overrides that Save writes as
// UserScreen rows.
class UserManagement : public LoginFixture
{
protected:
  void SetUp() override
  {
    LoginFixture::SetUp();
    // Built only here, after LoginFixture::SetUp, because it is made from the fixture's manager.
    users.emplace(*manager);
  }
  void TearDown() override
  {
    // Reset before the fixture is torn down, so the object does not outlive the manager it was
    // built from.
    users.reset();
    LoginFixture::TearDown();
  }

  QStringList MembersOf(const QString &role)
  {
    // Scans the role tree for the role's node; an unknown role yields a one-item marker list,
    // which a test can tell apart from a role with no members.
    for (const TVantoUserManagement::TRoleMembers &node : users->RoleTree())
      if (node.Role == role)
        return node.Members;
    return {QStringLiteral("(no such role)")};
  }
  int OverrideCount(const QString &login)
  {
    // Counts the login's rows in UserScreen; -1 only if the query yields no value.
    return QueryOptionalValue(database, QStringLiteral("SELECT count(*) FROM UserScreen WHERE UserName = $1"), -1, {login}).toInt();
  }

  std::optional<TVantoUserManagement> users;
};

TEST_F(UserManagement, UsersAreAddedGivenRolesAndRemovedWithTheirOverrides)
{
  // The database owner is not listed, only the fixture's user.
  EXPECT_EQ(users->ListDatabaseUsers(), QStringList{user}) << "the owner is no user of the list";

  const QString clerk = db.Name() + QStringLiteral("_clerk");
  ForgetLoginAtTheEnd(clerk);
  // Given a password, AddUser creates the login as well as the database user.
  users->AddUser(clerk, QStringLiteral("clerk pw"));
  const QString existing = NewLogin(QStringLiteral("existing"));
  // Given no password, the login must already exist and is only made a user of this database; the
  // next check shows a missing login is refused.
  users->AddUser(existing, std::nullopt);
  EXPECT_EQ(ErrorOf([&] { users->AddUser(db.Name() + QStringLiteral("_nobody"), std::nullopt); }),
            QStringLiteral("The login \"%1_nobody\" does not exist.").arg(db.Name()));
  // An upper-cased name clashes with the existing login, and the message shows the login as it is
  // stored.
  EXPECT_EQ(ErrorOf([&] { users->AddUser(clerk.toUpper(), QStringLiteral("x")); }),
            QStringLiteral("The login \"%1\" already exists.").arg(clerk));
  EXPECT_EQ(users->ListDatabaseUsers(), QStringList({clerk, existing, user}));
  {
    TVantoConnection session;
    OpenAs(session, clerk, QStringLiteral("clerk pw"));
  }

  users->AddRoleMember(clerk, QStringLiteral("accountant"));
  users->AddRoleMember(clerk, QStringLiteral("securityadmin"));
  users->AddRoleMember(existing, QStringLiteral("research"));
  EXPECT_EQ(MembersOf(QStringLiteral("accountant")), QStringList{clerk});
  EXPECT_TRUE(MembersOf(QStringLiteral("securityadmin")).contains(clerk));
  // GetUserRoles puts securityadmin, a server role, before the database role accountant.
  EXPECT_EQ(users->GetUserRoles(clerk), QStringList({"securityadmin", "accountant"}));
  // A move is a drop from the old role and an addition to the new one.
  users->DropRoleMember(existing, QStringLiteral("research"));
  users->AddRoleMember(existing, QStringLiteral("supervisor"));
  EXPECT_TRUE(MembersOf(QStringLiteral("research")).isEmpty());
  EXPECT_EQ(MembersOf(QStringLiteral("supervisor")), QStringList{existing});
  // Only the known roles: never the application role, which holds the rights on the data.
  EXPECT_EQ(ErrorOf([&] { users->AddRoleMember(clerk, QStringLiteral("vanto_application")); }),
            "Internal Error: Role (vanto_application) not allowed.");

  // An override is set first so the removal can be seen to delete the user's UserScreen rows too.
  SetUserScreen(database, clerk, SystemSetup, 1);
  users->RemoveUser(clerk);
  EXPECT_FALSE(users->LoginExists(clerk));
  EXPECT_EQ(OverrideCount(clerk), 0);
  EXPECT_EQ(users->ListDatabaseUsers(), QStringList({existing, user}));
  EXPECT_FALSE(MembersOf(QStringLiteral("securityadmin")).contains(clerk));
  EXPECT_TRUE(MembersOf(QStringLiteral("accountant")).isEmpty());
}

TEST_F(UserManagement, ALoginWithRightsInAnotherDatabaseStaysWhenItsUserIsRemoved)
{
  const QString shared = NewLogin(QStringLiteral("shared"));
  users->AddUser(shared, std::nullopt);
  const TestDatabase other{TestSchema::Empty};
  // A CONNECT grant on another database gives the login rights elsewhere, so RemoveUser drops only
  // this database's user and keeps the login.
  database.Pg().CommandFormatted(QStringLiteral("GRANT CONNECT ON DATABASE %I TO %I"), {other.Name(), shared});
  users->RemoveUser(shared);
  EXPECT_TRUE(users->LoginExists(shared));
  EXPECT_FALSE(users->ListDatabaseUsers().contains(shared));
  // Revoked so the grant does not stay on the login after the test.
  database.Pg().CommandFormatted(QStringLiteral("REVOKE CONNECT ON DATABASE %I FROM %I"), {other.Name(), shared});
}

TEST_F(UserManagement, AServerAdministratorsLoginKeepsItsPasswordAndStaysWhenItsUserIsRemoved)
{
  HoldServerVerifications();
  const QString admin = NewLogin(QStringLiteral("admin"));
  server.AddServerRoleMember(admin, TServerRole::SysAdmin);
  users->AddUser(admin, std::nullopt);
  // A server administrator's password is refused here; the removal below also keeps that login.
  EXPECT_EQ(ErrorOf([&] { users->SetPassword(admin, QStringLiteral("taken over")); }),
            QStringLiteral("The password of the server administrator \"%1\" cannot be changed here.").arg(admin));
  users->RemoveUser(admin);
  EXPECT_TRUE(users->LoginExists(admin));
  EXPECT_FALSE(users->ListDatabaseUsers().contains(admin));
  // The sysadmin membership is dropped again at the end of the test.
  server.DropServerRoleMember(admin, TServerRole::SysAdmin);
}

TEST_F(UserManagement, NobodyRemovesThemselfOrLeavesSecurityAdminByThemself)
{
  // Made a server security administrator so that the securityadmin guards apply to the current
  // user.
  server.AddServerRoleMember(user, TServerRole::SecurityAdmin);
  // The upper-cased name is still recognised as the current user.
  EXPECT_EQ(ErrorOf([&] { users->RemoveUser(user.toUpper()); }), "You can't remove yourself.");
  EXPECT_EQ(ErrorOf([&] { users->DropRoleMember(user, QStringLiteral("securityadmin")); }),
            "You can not drop yourself from \"securityadmin\".");
  // Setting an empty role list would drop securityadmin, so it is refused with the same message.
  EXPECT_EQ(ErrorOf([&] { users->SetUserRoles({}, user); }), "You can not drop yourself from \"securityadmin\".");
  EXPECT_TRUE(users->ListDatabaseUsers().contains(user));
  EXPECT_EQ(users->GetUserRoles(user), QStringList{"securityadmin"});
  users->AddRoleMember(user, QStringLiteral("accountant"));
  users->DropRoleMember(user, QStringLiteral("accountant")); // a database role is no lock-out
  EXPECT_EQ(users->GetUserRoles(user), QStringList{"securityadmin"});
}

TEST(ScreenPermissionTexts, AreTheItemsOfThePermissionBoxInOrder)
{
  // The texts follow the order of the permission box, and a value and its text convert both ways;
  // an unknown text or the value 3 throws.
  EXPECT_EQ(ScreenPermissionTexts(), QStringList({"Based on Role", "Include", "Exclude"}));
  for (const int permission : {spBasedOnRole, spInclude, spExclude})
    EXPECT_EQ(ScreenPermissionOfText(ScreenPermissionText(permission)), permission);
  EXPECT_EQ(ErrorOf([] { ScreenPermissionOfText(QStringLiteral("Maybe")); }), "Internal Error: String not found in permission box.");
  EXPECT_EQ(ErrorOf([] { ScreenPermissionText(3); }), "Internal Error: Object not found in permission box.");
}

class UserPermissions : public UserManagement
{
protected:
  void SetUp() override
  {
    UserManagement::SetUp();
    // Each permission test starts with a fresh clerk login made a user without a password.
    clerk = NewLogin(QStringLiteral("clerk"));
    users->AddUser(clerk, std::nullopt);
  }
  // Allowed and permission of a screen as the dialog lists it, "-" when not listed.
  static QString Shown(const TVantoUserPermissions &permissions, const QString &screen)
  {
    // Returns, for example, "Yes Include" for an allowed screen with an Include override.
    for (const TVantoUserPermissions::TRow &row : permissions.Rows())
      if (row.ScreenName == screen)
        return (row.Allow ? QStringLiteral("Yes ") : QStringLiteral("No ")) + ScreenPermissionText(row.Permission);
    return QStringLiteral("-");
  }

  QString clerk;
};

TEST_F(UserPermissions, RolesAndOverridesAreEditedTogetherAndSavedAsOverridesThatDiffer)
{
  TVantoUserPermissions edited(*users, clerk);
  edited.Load();
  // Roles lists the roles the dialog can tick, in alphabetical order.
  EXPECT_EQ(edited.Roles(), QStringList({"accountant", "contact-data-entry", "db_backupoperator", "report-writer", "research",
                                         "securityadmin", "supervisor"}));
  EXPECT_TRUE(edited.IsRoleEnabled(QStringLiteral("securityadmin")));
  EXPECT_EQ(Shown(edited, ManageUsers), "No Based on Role");
  EXPECT_FALSE(edited.Changed());

  // Ticking a role allows its screens in the dialog at once, before any save.
  edited.SetRoleTicked(QStringLiteral("securityadmin"), true);
  EXPECT_TRUE(edited.Changed());
  EXPECT_EQ(Shown(edited, ManageUsers), "Yes Based on Role");
  edited.SetPermission(SystemSetup, spExclude);
  edited.SetPermission(ManageUsers, spInclude);
  // Unticking securityadmin leaves the explicit Include on ManageUsers in force, and the Exclude
  // keeps SystemSetup denied.
  edited.SetRoleTicked(QStringLiteral("securityadmin"), false);
  EXPECT_EQ(Shown(edited, ManageUsers), "Yes Include") << "explicit rights stay when a role goes";
  EXPECT_EQ(Shown(edited, SystemSetup), "No Exclude");
  edited.SetRoleTicked(QStringLiteral("supervisor"), true);
  // supervisor grants TempOpenPeriod, so ticking it allows that screen by role.
  EXPECT_EQ(Shown(edited, VantoAccountingScreens::TempOpenPeriod), "Yes Based on Role");

  // The filter lists the screens its role grants, with the other roles that grant them.
  edited.SetFilterRole(QStringLiteral("securityadmin"));
  QStringList listed;
  // Every listed row is granted by the filter role, and OtherRoles leaves that role out.
  for (const TVantoUserPermissions::TRow &row : edited.Rows()) {
    EXPECT_TRUE(manager->GetScreenRoles(row.ScreenName).contains("securityadmin")) << row.ScreenName.toStdString();
    EXPECT_FALSE(row.OtherRoles.contains("securityadmin"));
    listed << row.ScreenName + QLatin1Char(':') + row.OtherRoles.join(QLatin1Char(','));
  }
  // ManageUsers and SystemSetup are granted by securityadmin alone, so nothing follows the colon.
  EXPECT_TRUE(listed.contains(QString(ManageUsers + QLatin1Char(':'))));
  EXPECT_TRUE(listed.contains(QString(SystemSetup + QLatin1Char(':'))));
  // An empty filter lists all the screens again.
  edited.SetFilterRole(QString());
  EXPECT_GT(edited.Rows().size(), 2);

  // Save writes the ticked roles and only the overrides that differ from the roles: the Include on
  // ManageUsers and the Exclude on SystemSetup.
  edited.Save();
  EXPECT_FALSE(edited.Changed());
  EXPECT_EQ(users->GetUserRoles(clerk), QStringList{"supervisor"});
  // true lists the granted overrides and false the denied ones.
  EXPECT_EQ(LoadUserScreens(database, clerk, true), QStringList{ManageUsers});
  EXPECT_EQ(LoadUserScreens(database, clerk, false), QStringList{SystemSetup});

  TVantoUserPermissions reloaded(*users, clerk);
  reloaded.Load();
  EXPECT_TRUE(reloaded.IsRoleTicked(QStringLiteral("supervisor")));
  EXPECT_EQ(Shown(reloaded, ManageUsers), "Yes Include");
  reloaded.SetPermission(ManageUsers, spBasedOnRole);
  // Back to role-based, ManageUsers is not allowed, since supervisor does not grant it.
  EXPECT_EQ(Shown(reloaded, ManageUsers), "No Based on Role");
  reloaded.Save();
  EXPECT_TRUE(LoadUserScreens(database, clerk, true).isEmpty()) << "back to the role: the override is deleted";
  EXPECT_EQ(LoadUserScreens(database, clerk, false), QStringList{SystemSetup});
}

TEST_F(UserPermissions, TheCurrentUserKeepsManageUsersAndSeesOwnChangesAtOnce)
{
  server.AddServerRoleMember(user, TServerRole::SecurityAdmin);
  // Logs in again so the session picks up the new server role and its screens.
  LoginWith(Password);
  ASSERT_TRUE(AllowedScreenNames().contains(SystemSetup));
  TVantoUserPermissions own(*users, user);
  own.Load();
  // The user's own securityadmin tick is shown but cannot be changed.
  EXPECT_FALSE(own.IsRoleEnabled(QStringLiteral("securityadmin")));
  EXPECT_TRUE(own.IsRoleTicked(QStringLiteral("securityadmin")));
  for (const int permission : {spInclude, spExclude}) {
    // Each attempt throws and leaves the row as it was.
    EXPECT_EQ(ErrorOf([&] { own.SetPermission(ManageUsers, permission); }), "You can not change this permission for yourself.");
    EXPECT_EQ(Shown(own, ManageUsers), "Yes Based on Role");
  }
  // Other screens may still be changed for oneself, and the session's allowed screens follow after
  // the save.
  own.SetPermission(SystemSetup, spExclude);
  own.Save();
  EXPECT_TRUE(AllowedScreenNames().contains(ManageUsers));
  EXPECT_FALSE(AllowedScreenNames().contains(SystemSetup)) << "the session's screens follow the saved change";
}

} // namespace
