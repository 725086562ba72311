// The users' password copies, password expiry with grace logins, screen overrides and the
// screen rights they give.

#include "Contact/VantoContactScreens.h"
#include "KivVCL/KivQuery.h"
#include "Security/VantoPasswordCopy.h"
#include "Security/VantoScreenRights.h"
#include "Security/VantoSecurityScreens.h"
#include "Security/VantoSecurityVerifier.h"
#include "Security/VantoUserRecords.h"
#include "Shell/RegistryTables.h"
#include "tests/Security/SecurityFixture.h"
#include "tests/support/ErrorOf.h"

namespace {

// Tests the security records each login keeps in a database. VantoPasswordCopy makes a salted
// PBKDF2 copy of the password and matches it without regard to letter case. CheckPasswordAndExpiry
// keeps the password age and grace logins in Users, SetUserScreen keeps screen overrides in
// UserScreen, and ApplyScreenRights combines roles and overrides into allowed screens. The
// fixture's helpers read a user's Users row directly and age its LastModified so expiry can be
// tested without waiting. CheckPasswordAndExpiry returns -1 when no expiry applies and otherwise
// the grace logins left.
TEST(PasswordCopy, MatchesThePasswordInAnyLetterCaseAndNothingElse)
{
  const QString copy = VantoPasswordCopy::Make(QStringLiteral("Straße Grün"));
  // The copy begins with its scheme, and no part of the password appears in it.
  EXPECT_TRUE(copy.startsWith(QStringLiteral("pbkdf2-sha256$")));
  EXPECT_FALSE(copy.contains(QStringLiteral("Gr"), Qt::CaseInsensitive));
  EXPECT_TRUE(VantoPasswordCopy::Matches(copy, QStringLiteral("Straße Grün")));
  // Letter case is ignored, but a changed letter, ü to u, is not.
  EXPECT_TRUE(VantoPasswordCopy::Matches(copy, QStringLiteral("STRAßE GRÜN")));
  EXPECT_FALSE(VantoPasswordCopy::Matches(copy, QStringLiteral("Straße Grun")));
  EXPECT_FALSE(VantoPasswordCopy::Matches(copy, QString()));
  EXPECT_NE(VantoPasswordCopy::Make(QStringLiteral("Straße Grün")), copy); // salted
  // Empty text, the plain password, zero or non-numeric fields and another scheme are all refused,
  // never matched.
  for (const char *notACopy : {"", "Straße Grün", "pbkdf2-sha256$0$00$00", "pbkdf2-sha256$x$y$z", "sha256$1$00$00"})
    EXPECT_FALSE(VantoPasswordCopy::Matches(QString::fromUtf8(notACopy), QStringLiteral("Straße Grün"))) << notACopy;
}

class UserRecords : public SecurityFixture
{
protected:
  QString User() { return db.Name() + QStringLiteral("_user"); }
  // The user's record as the server stores it, every column as text.
  QString Record()
  {
    // Casting the whole row to text makes a change in any column show up in a comparison.
    return QueryOptionalValue(database, QStringLiteral("SELECT Users::text FROM Users WHERE UserName = $1"), QString(), {User()})
        .toString();
  }
  int StoredGrace()
  {
    // -99 when the user has no row.
    return QueryOptionalValue(database, QStringLiteral("SELECT GraceLogins FROM Users WHERE UserName = $1"), -99, {User()}).toInt();
  }
  void ChangedDaysAgo(int days)
  {
    // LOCALTIMESTAMP minus whole days, so LastModified then reads as a change that many days ago.
    database.Execute(QStringLiteral("UPDATE Users SET LastModified = LOCALTIMESTAMP - make_interval(days => $2) WHERE UserName = $1"),
                     {User(), days});
  }
  void EnableExpiry(bool enabled, int days = 30)
  {
    database.SetBoolProp(vpPasswordExpirationEnabled, enabled);
    database.SetIntProp(vpPasswordExpirationDays, days);
  }
};

TEST_F(UserRecords, AFirstLoginKeepsAHashedCopyThatALetterCaseChangeLeavesAlone)
{
  // On the first login the row is created with a hashed copy, and grace logins stay at -1.
  EXPECT_EQ(CheckPasswordAndExpiry(database, User(), QStringLiteral("Secret")), -1);
  const QString first = Record();
  EXPECT_TRUE(first.contains(QStringLiteral("pbkdf2-sha256$"))) << first.toStdString();
  EXPECT_FALSE(first.contains(QStringLiteral("Secret"), Qt::CaseInsensitive));
  EXPECT_EQ(StoredGrace(), -1);

  // The same password in other letter case leaves the row unchanged.
  CheckPasswordAndExpiry(database, User(), QStringLiteral("SECRET"));
  EXPECT_EQ(Record(), first);
  ChangedDaysAgo(10);
  const QString aged = Record();
  // A different password replaces the copy and sets LastModified back to now, after it was moved
  // 10 days back.
  CheckPasswordAndExpiry(database, User(), QStringLiteral("Other"));
  EXPECT_NE(Record(), aged);
  EXPECT_TRUE(QueryOptionalValue(database,
                                 QStringLiteral("SELECT LastModified > LOCALTIMESTAMP - interval '1 hour' FROM Users WHERE UserName = $1"),
                                 false, {User()})
                  .toBool());
}

TEST_F(UserRecords, AnExpiredPasswordGivesFourGraceLoginsThenNoneUntilANewPassword)
{
  EnableExpiry(true, 30);
  CheckPasswordAndExpiry(database, User(), QStringLiteral("Secret"));
  // 31 days is past the 30-day limit.
  ChangedDaysAgo(31);
  QList<int> results, stored;
  for (int login = 0; login < 6; ++login) {
    // The third login uses the password in mixed case, which still matches and still uses up a
    // grace login.
    results << CheckPasswordAndExpiry(database, User(), login == 2 ? QStringLiteral("sEcReT") : QStringLiteral("Secret"));
    stored << StoredGrace();
  }
  // 4 reports "3 more times", then 2, 1, 0; then no screens at all.
  EXPECT_EQ(results, QList<int>({4, 3, 2, 1, 0, 0}));
  EXPECT_EQ(stored, QList<int>({4, 3, 2, 1, 0, 0}));

  // A new password ends the expiry, and grace logins go back to -1.
  EXPECT_EQ(CheckPasswordAndExpiry(database, User(), QStringLiteral("New one")), -1);
  EXPECT_EQ(StoredGrace(), -1);
}

TEST_F(UserRecords, ThirtyDaysAreNotExpiredAndDisablingExpiryResetsTheGraceLogins)
{
  EnableExpiry(true, 30);
  CheckPasswordAndExpiry(database, User(), QStringLiteral("Secret"));
  // 29 days is within the limit; 45 is past it, and the first expired login returns 4.
  ChangedDaysAgo(29);
  EXPECT_EQ(CheckPasswordAndExpiry(database, User(), QStringLiteral("Secret")), -1);
  ChangedDaysAgo(45);
  EXPECT_EQ(CheckPasswordAndExpiry(database, User(), QStringLiteral("Secret")), 4);
  // Disabling expiry returns -1 and resets the stored grace logins.
  EnableExpiry(false);
  EXPECT_EQ(CheckPasswordAndExpiry(database, User(), QStringLiteral("Secret")), -1);
  EXPECT_EQ(StoredGrace(), -1);
}

TEST_F(UserRecords, OnlyTheExactPrivilegedLoginNamesKeepNoRecord)
{
  // Exactly these lower-case names are skipped and keep no row in Users.
  for (const QString &name : {QStringLiteral("sa"), QStringLiteral("xtmob-hfqtsta")})
    EXPECT_EQ(CheckPasswordAndExpiry(database, name, QStringLiteral("x")), -1);
  EXPECT_EQ(QueryOptionalValue(database, QStringLiteral("SELECT count(*) FROM Users"), -1).toInt(), 0);
  // "SA" is another login as far as the server is concerned.
  CheckPasswordAndExpiry(database, QStringLiteral("SA"), QStringLiteral("x"));
  EXPECT_EQ(QueryOptionalValue(database, QStringLiteral("SELECT string_agg(UserName, ',') FROM Users"), QString()).toString(), "SA");
}

TEST_F(UserRecords, SetUserScreenInsertsUpdatesDeletesOrDoesNothing)
{
  const QString screen = VantoSecurityScreens::ManageUsers;
  struct Case {
    int State;
    TUserScreenChange Change;
    const char *Stored; // the row afterwards: "granted", "denied" or "none"
  };
  // State 0 grants, 1 denies and 2 removes. A repeated state changes nothing, a state on a missing
  // row inserts one, and 2 on a missing row does nothing.
  const Case cases[] = {
      {2, TUserScreenChange::None, "none"},      {0, TUserScreenChange::Inserted, "granted"}, {0, TUserScreenChange::None, "granted"},
      {1, TUserScreenChange::Updated, "denied"}, {1, TUserScreenChange::None, "denied"},      {0, TUserScreenChange::Updated, "granted"},
      {2, TUserScreenChange::Deleted, "none"},   {1, TUserScreenChange::Inserted, "denied"},  {2, TUserScreenChange::Deleted, "none"},
  };
  int step = 0;
  for (const Case &c : cases) {
    EXPECT_EQ(SetUserScreen(database, User(), screen, c.State), c.Change) << "step " << step;
    const QString stored = QueryOptionalValue(database,
                                              QStringLiteral("SELECT CASE WHEN IsGranted THEN 'granted' ELSE 'denied' END FROM UserScreen"
                                                             " WHERE UserName = $1 AND ScreenName = $2"),
                                              QStringLiteral("none"), {User(), screen})
                               .toString();
    EXPECT_EQ(stored, QString::fromLatin1(c.Stored)) << "step " << step;
    ++step;
  }
  // Any state other than 0, 1 or 2 throws.
  EXPECT_EQ(ErrorOf([&] { SetUserScreen(database, User(), screen, 3); }), "Internal Error: Screen state (3) not allowed.");
}

TEST_F(UserRecords, ASessionReadsItsOwnOverridesAndOnlyASecurityAdministratorChangesThem)
{
  VerifyDatabaseRoles(database, {}, {});
  const QString clerk = NewLogin(QStringLiteral("clerk"));
  const QString admin = NewLogin(QStringLiteral("admin"));
  TVantoDatabaseRoles roles(database);
  roles.CreateDatabaseUser(clerk);
  roles.CreateDatabaseUser(admin);
  server.AddServerRoleMember(admin, TServerRole::SecurityAdmin);
  SetUserScreen(database, clerk, VantoContactScreens::Search, 1);
  SetUserScreen(database, admin, VantoSecurityScreens::ManageUsers, 0);

  TVantoConnection clerkSession, adminSession;
  OpenAs(clerkSession, clerk);
  OpenAs(adminSession, admin);
  for (TVantoConnection *session : {&clerkSession, &adminSession})
    session->SetAppRole(roles.RealName(TVantoDatabaseRoles::ApplicationRole));
  // The clerk cannot read UserScreen directly.
  EXPECT_FALSE(Runs(clerkSession, QStringLiteral("SELECT * FROM UserScreen")));
  QStringList denied;
  // MyUserScreens returns the session's own overrides: false gives the denied screens and true the
  // granted ones.
  QueryStrings(clerkSession, QStringLiteral("SELECT MyUserScreens(false)"), denied);
  EXPECT_EQ(denied, QStringList{VantoContactScreens::Search});
  QueryStrings(clerkSession, QStringLiteral("SELECT MyUserScreens(true)"), denied);
  EXPECT_TRUE(denied.isEmpty());

  // Writing an override needs a security administrator's session, so the clerk's attempt is
  // refused and the admin's deletion succeeds.
  EXPECT_EQ(ErrorOf([&] { SetUserScreen(clerkSession, clerk, VantoSecurityScreens::ManageUsers, 0); }),
            "Only a security administrator may change the screens of a user.");
  EXPECT_EQ(SetUserScreen(adminSession, clerk, VantoContactScreens::Search, 2), TUserScreenChange::Deleted);
  EXPECT_TRUE(LoadUserScreens(database, clerk, false).isEmpty());
}

// Screen rights from roles and overrides, without a database.
TEST(ScreenRights, PrecedenceIsDenialThenGrantThenRoleThenDefaultDenial)
{
  TScreenInfoTable screens;
  // Five screens: accountant grants A.Role and A.RoleDenied, supervisor grants A.OtherRole, and no
  // role grants A.Granted or A.Plain.
  for (const char *name : {"A.Role", "A.RoleDenied", "A.Granted", "A.Plain", "A.OtherRole"})
    screens.Add({QString::fromLatin1(name), QStringLiteral("A"), {}, {}, {}});
  TRoleScreenInfoTable roleScreens;
  roleScreens.Add({QStringLiteral("accountant"), QStringLiteral("A.Role")});
  roleScreens.Add({QStringLiteral("accountant"), QStringLiteral("A.RoleDenied")});
  roleScreens.Add({QStringLiteral("supervisor"), QStringLiteral("A.OtherRole")});

  TUserRights rights;
  rights.Roles = {QStringLiteral("accountant")};
  // Gone.Screen and Gone.Other name no screen of the table.
  rights.Granted = {QStringLiteral("A.Granted"), QStringLiteral("A.RoleDenied"), QStringLiteral("Gone.Screen")};
  rights.Denied = {QStringLiteral("A.RoleDenied"), QStringLiteral("Gone.Other")};
  ApplyScreenRights(screens, roleScreens, rights);

  struct Expected {
    const char *Screen;
    bool Allow;
    int Permission;
  };
  // Permission 2 marks a role-based row, 1 a denial and 0 a grant. A.RoleDenied is both granted
  // and denied, and the denial wins; A.OtherRole stays denied since the user lacks supervisor.
  for (const Expected &e : {Expected{"A.Role", true, 2}, Expected{"A.RoleDenied", false, 1}, Expected{"A.Granted", true, 0},
                            Expected{"A.Plain", false, 2}, Expected{"A.OtherRole", false, 2}}) {
    const TScreenInfoRow *row = screens.Find({QString::fromLatin1(e.Screen)});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Allow, e.Allow) << e.Screen;
    EXPECT_EQ(row->ScreenPermission, e.Permission) << e.Screen;
  }

  rights = {};
  // A privileged login gets every screen allowed by role, even one with a denying override.
  rights.Privileged = true;
  rights.Denied = {QStringLiteral("A.Plain")};
  ApplyScreenRights(screens, roleScreens, rights);
  for (const TScreenInfoRow &row : screens.Rows())
    EXPECT_TRUE(row.Allow && row.ScreenPermission == 2) << row.ScreenName.toStdString();
  // ClearScreenRights disallows every row.
  ClearScreenRights(screens);
  for (const TScreenInfoRow &row : screens.Rows())
    EXPECT_FALSE(row.Allow) << row.ScreenName.toStdString();
}

TEST_F(UserRecords, TheRightsOfALoginComeFromItsRolesAndOverridesAndEveryScreenOnlyForTheRealPrivilegedLogins)
{
  VerifyDatabaseRoles(database, {}, {});
  const QString user = NewLogin(QStringLiteral("clerk"));
  TVantoDatabaseRoles roles(database);
  roles.CreateDatabaseUser(user);
  roles.AddRoleMember(QStringLiteral("accountant"), user);
  roles.AddRoleMember(QStringLiteral("supervisor"), user);
  server.AddServerRoleMember(user, TServerRole::SecurityAdmin);
  SetUserScreen(database, user, QStringLiteral("X.Granted"), 0);
  SetUserScreen(database, user, QStringLiteral("X.Denied"), 1);

  const TUserRights rights = ReadUserRights(server, database, user);
  EXPECT_FALSE(rights.Privileged);
  // securityadmin, from the server, comes before the database roles.
  EXPECT_EQ(rights.Roles, QStringList({"securityadmin", "supervisor", "accountant"}));
  EXPECT_EQ(rights.Granted, QStringList{"X.Granted"});
  EXPECT_EQ(rights.Denied, QStringList{"X.Denied"});

  EXPECT_TRUE(ReadUserRights(server, database, QStringLiteral("xtmob-hfqtsta")).Privileged);
  // Only the exact lower-case name counts as privileged.
  EXPECT_FALSE(ReadUserRights(server, database, QStringLiteral("XTMOB-HFQTSTA")).Privileged);
}

} // namespace
