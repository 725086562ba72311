// The lock-downs of database and server, and the day's unlock.

#include "Data/VantoSettings.h"
#include "KivVCL/KivQuery.h"
#include "Security/VantoCipher.h"
#include "Security/VantoDailyServerCode.h"
#include "Security/VantoSecurityVerifier.h"
#include "tests/Security/SecurityFixture.h"
#include "tests/support/ErrorOf.h"

namespace {

// Checks VerifySecurity, fed by the fixture's server and database connections, under its two
// lock-downs. With vpLockDatabase set it removes hand-made roles, members and grants from the
// database. With vpLockServer set it demotes hand-made superusers but keeps sa and the auditor.
// The helpers build such foreign rights and report whether any remain; each test sets a lock
// property, calls Verify and reads the returned change messages. UnlockServer suspends both checks
// until the stored unlock code stops matching the day's code, which the last test shows by storing
// the hash of yesterday's code.
class SecurityVerification : public SecurityFixture
{
protected:
  // Returns the change messages of one verification; an empty list means nothing needed changing.
  QStringList Verify() { return VerifySecurity(server, database, {}, {}); }

  // A hand-made role of this database with a member, and a login with rights of its own.
  void MakeForeignRights()
  {
    TVantoDatabaseRoles roles(database);
    // The database roles are verified first so that accountant and the application role exist
    // before rights are granted to them.
    VerifyDatabaseRoles(database, {}, {});
    roles.CreateRole(QStringLiteral("handmade"));
    member = NewLogin(QStringLiteral("Member"));
    roles.CreateDatabaseUser(member);
    roles.AddRoleMember(QStringLiteral("handmade"), member);
    // Three kinds of foreign right are made: a direct grant to the new login, an extra grant to
    // the known role accountant, and membership of the application role.
    database.Pg().CommandFormatted(QStringLiteral("GRANT SELECT, UPDATE ON Property TO %I"), {member});
    database.Pg().CommandFormatted(QStringLiteral("GRANT DELETE ON TblBkUp TO %I"), {roles.RealName(QStringLiteral("accountant"))});
    database.Pg().CommandFormatted(QStringLiteral("GRANT %I TO %I"), {roles.RealName(TVantoDatabaseRoles::ApplicationRole), member});
  }

  bool ForeignRightsRemain()
  {
    TVantoDatabaseRoles roles(database);
    // True if any one of the three kinds survives, so a verification must clear all three for this
    // to be false.
    return roles.RoleExists(QStringLiteral("handmade")) || roles.Grantees().contains(member)
           || roles.IsRoleMember(TVantoDatabaseRoles::ApplicationRole, member);
  }

  QString HandMadeSuperuser()
  {
    HoldServerVerifications();
    const QString boss = NewLogin(QStringLiteral("Boss"));
    server.AddServerRoleMember(boss, TServerRole::SysAdmin);
    return boss;
  }

  // The server's "sa", made a superuser when this test run has none yet.
  void EnsureSa()
  {
    const QString sa = VantoSettings::ServerAdminLogin();
    try {
      // The existence check comes first because CREATE ROLE of an existing login raises an error.
      if (!server.LoginExists(sa))
        server.Connection().Pg().CommandFormatted(QStringLiteral("CREATE ROLE %I LOGIN SUPERUSER"), {sa});
    } catch (const EPgError &) {
      // Another test created it at the same moment.
    }
  }

  // The login made by MakeForeignRights and read by ForeignRightsRemain; empty until
  // MakeForeignRights has run.
  QString member;
};

TEST_F(SecurityVerification, AHandMadeDatabaseRoleAndForeignRightsGoWithDatabaseSecurityInForce)
{
  // A new database has database security switched on.
  EXPECT_TRUE(DatabaseVerificationInForce(database));
  // Switched off first so the foreign rights survive one verification, which shows that only the
  // lock property triggers their removal.
  database.SetBoolProp(vpLockDatabase, false);
  MakeForeignRights();
  Verify();
  EXPECT_TRUE(ForeignRightsRemain()) << "not in force";

  database.SetBoolProp(vpLockDatabase, true);
  const QStringList changes = Verify();
  EXPECT_FALSE(ForeignRightsRemain()) << changes.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(changes.contains(QStringLiteral("Removed role handmade")));
  EXPECT_TRUE(changes.contains(QStringLiteral("Revoked DELETE on table tblbkup from accountant")));
  TVantoDatabaseRoles roles(database);
  EXPECT_TRUE(roles.RoleExists(QStringLiteral("accountant")));
  // After the removal the application role has exactly one member, the gate role.
  EXPECT_EQ(roles.RoleMembers(TVantoDatabaseRoles::ApplicationRole), QStringList{roles.RealName(TVantoDatabaseRoles::GateRole)});
  // A second verification finds nothing left to change.
  EXPECT_EQ(Verify(), QStringList());
}

TEST_F(SecurityVerification, ADatabaseNotOwnedByTheAuditorIsRefusedWithDatabaseSecurityInForce)
{
  database.SetBoolProp(vpLockDatabase, true);
  const QString owner = NewLogin(QStringLiteral("Owner"));
  database.Pg().CommandFormatted(QStringLiteral("ALTER DATABASE %I OWNER TO %I"), {db.Name(), owner});
  // With another owner, Verify throws instead of repairing the database.
  EXPECT_EQ(ErrorOf([&] { Verify(); }), "This is not a VANTO Database.  Please select one that is.");
  database.Pg().CommandFormatted(QStringLiteral("ALTER DATABASE %I OWNER TO %I"), {db.Name(), VantoSettings::AuditorLogin()});
}

TEST_F(SecurityVerification, AHandMadeSuperuserIsDemotedWithServerSecurityInForceButNotSaOrTheAuditor)
{
  // sa must exist as a superuser so the later check that it keeps sysadmin has something to check.
  EnsureSa();
  const QString boss = HandMadeSuperuser();
  Verify();
  // Without the server lock the hand-made superuser stays.
  EXPECT_TRUE(server.IsServerRoleMember(boss, TServerRole::SysAdmin)) << "not in force yet";

  database.SetBoolProp(vpLockServer, true);
  const QStringList changes = Verify();
  EXPECT_TRUE(changes.contains(QStringLiteral("Removed %1 from sysadmin").arg(boss))) << changes.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(server.IsServerRoleMember(boss, TServerRole::SysAdmin));
  EXPECT_TRUE(server.IsServerRoleMember(VantoSettings::ServerAdminLogin(), TServerRole::SysAdmin));
  EXPECT_TRUE(server.IsServerRoleMember(VantoSettings::AuditorLogin(), TServerRole::SysAdmin));
  // "sa" opens with the day's code.
  TVantoConnection sa;
  // With server security in force, sa's password is the day's code.
  EXPECT_NO_THROW(sa.OpenAs(TestServerName(), QStringLiteral("postgres"), DailyServerCode(), VantoSettings::ServerAdminLogin()));
}

TEST_F(SecurityVerification, AfterAnUnlockBothVerificationsRestUntilTheNextDay)
{
  database.SetBoolProp(vpLockServer, true);
  database.SetBoolProp(vpLockDatabase, true);
  MakeForeignRights();
  const QString boss = HandMadeSuperuser();

  // UnlockServer records the unlock by alice, stores the unlock code and writes a log entry.
  UnlockServer(server, database, QStringLiteral("alice"));
  EXPECT_TRUE(UnlockedToday(database));
  EXPECT_FALSE(ServerVerificationInForce(database));
  EXPECT_FALSE(DatabaseVerificationInForce(database));
  const QString stored = database.GetStrProp(vpUnlockServerCode);
  // The stored value must not hold the day's code in plain form; below, the test stores a value
  // made by UnlockCodeHash.
  EXPECT_FALSE(stored.contains(DailyServerCode())) << stored.toStdString();
  // The log entry's description is stored encrypted with the Log key, so it is decrypted before
  // comparing.
  EXPECT_EQ(
      Decrypt(QueryOptionalValue(database, QStringLiteral("SELECT Description FROM TblBkUp WHERE Severity = 10"), QString()).toString(),
              TVantoCipherKey::Log),
      "SQL Server has been unlocked for the day.");

  // After the unlock neither verification touches the foreign rights or the extra superuser.
  Verify();
  EXPECT_TRUE(ForeignRightsRemain());
  EXPECT_TRUE(server.IsServerRoleMember(boss, TServerRole::SysAdmin));

  // An unlock of yesterday is over.
  database.SetStrProp(vpUnlockServerCode, UnlockCodeHash(DailyServerCode(QDate::currentDate().addDays(-1))));
  EXPECT_TRUE(ServerVerificationInForce(database));
  Verify();
  EXPECT_FALSE(ForeignRightsRemain());
  EXPECT_FALSE(server.IsServerRoleMember(boss, TServerRole::SysAdmin));
}

} // namespace
