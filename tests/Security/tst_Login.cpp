// The security manager's login, logout, password change and screen rights on real
// databases of the test server.

#include "Data/VantoSettings.h"
#include "KivVCL/KivQuery.h"
#include "Programs/VantoProgramModules.h"
#include "Security/VantoSecurity.h"
#include "Security/VantoSecurityScreens.h"
#include "Security/VantoSecurityVerifier.h"
#include "Security/VantoUserRecords.h"
#include "Shell/SecurityManagerLink.h"
#include "Shell/VantoModuleVersions.h"
#include "tests/Security/LoginFixture.h"
#include "tests/Security/ScriptedLoginPrompt.h"
#include "tests/Shell/FakeModule.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/RecordingUi.h"

#include <QSettings>

namespace {

// Login runs LoginFixture on the Modules schema unless a subclass picks another. SessionValue
// queries through the manager's own session, so it sees what the logged-in user sees. UsersTable
// joins every Users row as text in name order, so a change to any column of any row alters the
// string.
class Login : public LoginFixture
{
protected:
  explicit Login(TestSchema schema = TestSchema::Modules) : LoginFixture(schema) {}

  QString SessionValue(const QString &sql) { return QueryOptionalValue(*manager->Session(), sql, QString()).toString(); }
  QString UsersTable()
  {
    return QueryOptionalValue(database, QStringLiteral("SELECT string_agg(Users::text, '|' ORDER BY UserName) FROM Users"), QString())
        .toString();
  }
};

// Starts from an empty schema, so the first login must install the modules itself.
class FirstLogin : public Login
{
protected:
  FirstLogin() : Login(TestSchema::Empty) {}
};

TEST_F(FirstLogin, InstallsEveryModuleAndConnectsTheModulesToASessionActingAsTheApplicationRole)
{
  QStringList log;
  // Zlast depends on Aafter, and Aafter on the security module; the shared log records each
  // connect and disconnect in order.
  FakeModule last(QStringLiteral("Zlast"), {QStringLiteral("Aafter")}, &log);
  FakeModule after(QStringLiteral("Aafter"), {TVantoModuleRegistry::SecurityModuleName}, &log);
  for (FakeModule *fake : {&last, &after}) {
    fake->Steps = {};
    registry.RegisterModule(fake);
  }
  LoginWith(Password);

  ASSERT_TRUE(manager->IsLoggedIn());
  // The session logs in as the user but acts as the application role.
  EXPECT_EQ(SessionValue(QStringLiteral("SELECT session_user")), user);
  EXPECT_EQ(SessionValue(QStringLiteral("SELECT current_user")),
            TVantoDatabaseRoles(database).RealName(TVantoDatabaseRoles::ApplicationRole));
  const QList<TVantoModule *> used = registry.GetUsedModules();
  // Each used module has one Module row at the program's database version.
  EXPECT_EQ(
      QueryOptionalValue(database, QStringLiteral("SELECT count(*) FROM Module WHERE DbVer = $1"), 0, {ProgramDatabaseVersion()}).toInt(),
      used.size());
  for (TVantoModule *module : used)
    EXPECT_EQ(module->Connection(), manager->Session()) << module->GetModuleName().toStdString();
  // Connects follow the dependencies, and the prompt was asked exactly once, naming server,
  // database and user.
  EXPECT_EQ(log, QStringList({"Aafter:connect", "Zlast:connect"}));
  EXPECT_EQ(prompt.Asked, QStringList{QStringLiteral("login:%1 - %2:%3").arg(TestServerName(), db.Name(), user)});

  manager->Logout();
  EXPECT_FALSE(manager->IsLoggedIn());
  // Logout disconnects in reverse order and clears each module's connection.
  EXPECT_EQ(log, QStringList({"Aafter:connect", "Zlast:connect", "Zlast:disconnect", "Aafter:disconnect"}));
  for (TVantoModule *module : used)
    EXPECT_EQ(module->Connection(), nullptr);
}

TEST_F(Login, ASecurityAdministratorSeesTheSecurityScreensAndTheSetupConditions)
{
  // Membership of the server's security admin role is what grants the security screens.
  server.AddServerRoleMember(user, TServerRole::SecurityAdmin);
  int changes = 0;
  TSecurityManagerLink link;
  link.SetOnLoginChange([&](IVantoSecurityManager *) { ++changes; });
  // Assigning the handler fires it at once, before any login.
  EXPECT_EQ(changes, 1);
  LoginWith(Password);
  EXPECT_TRUE(AllowedScreenNames().contains(VantoSecurityScreens::ManageUsers));
  EXPECT_TRUE(AllowedScreenNames().contains(VantoSecurityScreens::SystemSetup));
  ASSERT_GE(manager->SetupConditionCount(), 2) << "the user's own and System Setup, then the modules'";
  EXPECT_EQ(manager->GetSetupCondition(0)->GetCaption(), "Manage Users");
  // The Manage Users condition is satisfied only once the session's vpManageUserScreenShown
  // property is set.
  EXPECT_FALSE(manager->GetSetupCondition(0)->IsSatisfied());
  manager->Session()->SetBoolProp(vpManageUserScreenShown, true);
  EXPECT_TRUE(manager->GetSetupCondition(0)->IsSatisfied());
  EXPECT_GE(changes, 3); // the logout inside the login, then the login

  // Overrides change the rights at the next refresh.
  SetUserScreen(database, user, VantoSecurityScreens::SystemSetup, 1);
  // After the refresh, the override taking away System Setup applies, while Manage Users, not
  // overridden, stays; opening the removed screen is refused.
  manager->RefreshScreenRights();
  EXPECT_TRUE(AllowedScreenNames().contains(VantoSecurityScreens::ManageUsers));
  EXPECT_FALSE(AllowedScreenNames().contains(VantoSecurityScreens::SystemSetup));
  EXPECT_EQ(ErrorOf([&] { manager->OpenScreen(VantoSecurityScreens::SystemSetup); }),
            "Screen (Security.SystemSetup) not allowed for this user.");
  // GetScreenRoles names the server role that grants the screen, and the audit form is refused to
  // this user.
  EXPECT_EQ(manager->GetScreenRoles(VantoSecurityScreens::SystemSetup), QStringList{"securityadmin"});
  EXPECT_EQ(ErrorOf([&] { manager->ShowAuditForm(); }), "Internal Error: User must be \"xtmob-hfqtsta\".");

  manager->Logout();
  // After logout there are no screens and no setup conditions, and opening a screen asks for a
  // login first.
  EXPECT_TRUE(AllowedScreenNames().isEmpty());
  EXPECT_EQ(manager->SetupConditionCount(), 0);
  EXPECT_EQ(ErrorOf([&] { manager->OpenScreen(VantoSecurityScreens::ManageUsers); }), "You must first log in.");
}

TEST_F(Login, AWrongPasswordLeavesTheUsersTableAsItWasAndNoSession)
{
  database.SetBoolProp(vpPasswordExpirationEnabled, true);
  LoginWith(Password);
  manager->Logout();
  // Expiry is on and the last change is pushed 40 days back. The wrong password then fails at the
  // connection, and the Users table is left exactly as it was.
  database.ExecuteCommand(QStringLiteral("UPDATE Users SET LastModified = LOCALTIMESTAMP - interval '40 days'"));
  const QString before = UsersTable();
  ASSERT_FALSE(before.isEmpty());
  EXPECT_THROW(LoginWith(QStringLiteral("mistyped")), EPgConnectionError);
  EXPECT_FALSE(manager->IsLoggedIn());
  EXPECT_EQ(UsersTable(), before);
}

TEST_F(Login, GraceLoginsCountDownThenLeaveNoScreenUntilTheNewPasswordIsUsed)
{
  server.AddServerRoleMember(user, TServerRole::SecurityAdmin);
  database.SetBoolProp(vpPasswordExpirationEnabled, true);
  database.SetIntProp(vpPasswordExpirationDays, 30);
  LoginWith(Password);
  EXPECT_TRUE(ui.messages.isEmpty());
  // Thirty-one days is past the 30-day limit, so each login from now on warns.
  database.ExecuteCommand(QStringLiteral("UPDATE Users SET LastModified = LOCALTIMESTAMP - interval '31 days'"));
  // The first four expired logins count down from 3 to 0 and still give the screens.
  for (int left : {3, 2, 1, 0}) {
    ui.messages.clear();
    LoginWith(Password);
    EXPECT_EQ(
        ui.messages,
        QStringList{QStringLiteral("Your password has expired.\nYou may login %1 more times.\nPlease change your password immediately.")
                        .arg(left)});
    EXPECT_TRUE(AllowedScreenNames().contains(VantoSecurityScreens::ManageUsers));
  }
  ui.messages.clear();
  // The fifth login still succeeds but allows no screen, and a refresh does not bring the screens
  // back.
  LoginWith(Password);
  EXPECT_EQ(ui.messages, QStringList{"Your password has expired.\nPlease change your password immediately."});
  EXPECT_TRUE(manager->IsLoggedIn());
  EXPECT_TRUE(AllowedScreenNames().isEmpty());
  manager->RefreshScreenRights();
  EXPECT_TRUE(AllowedScreenNames().isEmpty());

  const QString newPassword = QStringLiteral("brand new");
  // Answering both questions alike changes the password. Logging in with the new one brings no
  // warning, restores the screens and sets GraceLogins back to -1.
  prompt.Passwords = {newPassword, newPassword};
  manager->ChangePassword();
  EXPECT_EQ(ui.messages.last(), "Password has been changed.");
  ui.messages.clear();
  LoginWith(newPassword);
  EXPECT_TRUE(ui.messages.isEmpty());
  EXPECT_TRUE(AllowedScreenNames().contains(VantoSecurityScreens::ManageUsers));
  EXPECT_EQ(QueryOptionalValue(database, QStringLiteral("SELECT GraceLogins FROM Users WHERE UserName = $1"), 0, {user}).toInt(), -1);
}

TEST_F(Login, ChangingThePasswordNeedsASessionAndTheSameTextTwice)
{
  EXPECT_EQ(ErrorOf([&] { manager->ChangePassword(); }), "You must first log in.");
  LoginWith(Password);
  // The two answers are compared case-sensitively, so "one" and "One" differ.
  prompt.Passwords = {QStringLiteral("one"), QStringLiteral("One")};
  EXPECT_EQ(ErrorOf([&] { manager->ChangePassword(); }), "You didn't retype the password correctly.");
  // With only one answer scripted, the retype question is cancelled and the password stays as it
  // was.
  prompt.Passwords = {QStringLiteral("one")};
  manager->ChangePassword(); // cancelled at the second question
  EXPECT_EQ(prompt.Asked.mid(prompt.Asked.size() - 2),
            QStringList({QStringLiteral("Enter New Password:Enter the new password for %1.").arg(user),
                         QStringLiteral("Retype New Password:Retype the new password for %1.").arg(user)}));
  manager->Logout();
  LoginWith(Password); // still the old password
  EXPECT_TRUE(manager->IsLoggedIn());
}

TEST_F(Login, AVetoBeforeLogoutKeepsTheSessionAndCancellingTheDialogChangesNothing)
{
  LoginWith(Password);
  TVantoConnection *session = manager->Session();
  TSecurityManagerLink link;
  // Throwing EKivAbort from BeforeLogout vetoes the logout. A login logs out first, so it is
  // vetoed as well, and the old session stays.
  link.BeforeLogout = [](IVantoSecurityManager *) { throw EKivAbort(); };
  EXPECT_THROW(manager->Logout(), EKivAbort);
  EXPECT_THROW(LoginWith(Password), EKivAbort);
  EXPECT_EQ(manager->Session(), session);
  // With no scripted logins the dialog is cancelled, and the session is left as it was.
  prompt.Logins.clear();
  manager->Login(); // the dialog is cancelled
  EXPECT_EQ(manager->Session(), session);
  link.BeforeLogout = nullptr;
  manager->Logout();
  EXPECT_FALSE(manager->IsLoggedIn());
}

TEST_F(Login, ALoginThatCannotActAsTheApplicationRoleEndsLoggedOut)
{
  // The outsider may connect and is a security admin but was never made a database user through
  // CreateDatabaseUser. Its login throws and ends logged out, with no screens or conditions, yet
  // still reports the changes.
  const QString outsider = NewLogin(QStringLiteral("outsider"));
  database.Pg().CommandFormatted(QStringLiteral("GRANT CONNECT ON DATABASE %I TO %I"), {db.Name(), outsider});
  server.AddServerRoleMember(outsider, TServerRole::SecurityAdmin);
  int changes = 0;
  TSecurityManagerLink link;
  link.SetOnLoginChange([&](IVantoSecurityManager *) { ++changes; });
  prompt.Logins << ScriptedLoginPrompt::Login{outsider, Password};
  EXPECT_THROW(manager->Login(), EPgError);
  EXPECT_FALSE(manager->IsLoggedIn());
  EXPECT_TRUE(AllowedScreenNames().isEmpty());
  EXPECT_EQ(manager->SetupConditionCount(), 0);
  EXPECT_GE(changes, 2);
}

TEST_F(Login, AnEmptyNameIsRefusedAndADatabaseOfAnotherOwnerAsksForTheConfiguration)
{
  // A blank name is refused, with the remembered last user cleared as well.
  prompt.Logins << ScriptedLoginPrompt::Login{QString(), Password};
  {
    QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
    settings.setValue(QStringLiteral("Workstation/LastUser"), QString());
  }
  TVantoSecurityManager blank(registry);
  EXPECT_EQ(ErrorOf([&] { blank.Login(); }), "You must supply a username and password.");

  const QString foreignDatabase = db.Name() + QStringLiteral("_foreign");
  // A database owned by another login is rejected with a message, and then the configuration is
  // asked for. The script cancels it, so Login throws EKivAbort.
  database.Pg().CommandFormatted(QStringLiteral("CREATE DATABASE %I OWNER %I"), {foreignDatabase, NewLogin(QStringLiteral("owner"))});
  QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  settings.setValue(QStringLiteral("Workstation/DatabaseName"), foreignDatabase);
  settings.sync();
  TVantoSecurityManager foreign(registry);
  prompt.Logins << ScriptedLoginPrompt::Login{user, Password};
  EXPECT_THROW(foreign.Login(), EKivAbort); // the configuration was cancelled
  database.Pg().CommandFormatted(QStringLiteral("DROP DATABASE %I"), {foreignDatabase});
  EXPECT_EQ(ui.messages, QStringList{"This is not a VANTO Database.  Please select one that is."});
  EXPECT_EQ(prompt.Asked.last(), "configure");
}

TEST(SecurityManagerLink, AssigningOnLoginChangeFiresItOnce)
{
  int fired = 0;
  TSecurityManagerLink link;
  // Assigning the handler fires it exactly once, straight away.
  link.SetOnLoginChange([&](IVantoSecurityManager *) { ++fired; });
  EXPECT_EQ(fired, 1);
}

} // namespace
