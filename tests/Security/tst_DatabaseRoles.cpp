// The rights the verification of database roles leaves, tried by logging in.

#include "Data/VantoSettings.h"
#include "KivVCL/KivQuery.h"
#include "Security/VantoLogWriter.h"
#include "Security/VantoSecurityVerifier.h"
#include "tests/Security/SecurityFixture.h"
#include "tests/support/ErrorOf.h"

#include <optional>

namespace {

// SetUp adds to SecurityFixture two views over Property and a function that counts through
// ReportView. It then verifies the roles with ReportView as the only report view and ReportCount
// as the only report function. The view is named in lower case here and in mixed case in a later
// test; PostgreSQL folds unquoted names to lower case, so both name the same view.
class DatabaseRoles : public SecurityFixture
{
protected:
  void SetUp() override
  {
    SecurityFixture::SetUp();
    database.ExecuteCommand(QStringLiteral("CREATE VIEW ReportView AS SELECT PropName FROM Property"));
    database.ExecuteCommand(QStringLiteral("CREATE VIEW OtherView AS SELECT PropName FROM Property"));
    database.ExecuteCommand(
        QStringLiteral("CREATE FUNCTION ReportCount() RETURNS bigint LANGUAGE sql AS 'SELECT count(*) FROM ReportView'"));
    VerifyDatabaseRoles(database, {QStringLiteral("reportview")}, {QStringLiteral("ReportCount")});
    // roles is optional so that it is built only here, after the base SetUp has made the database
    // it takes.
    roles.emplace(database);
  }

  std::optional<TVantoDatabaseRoles> roles;
};

TEST_F(DatabaseRoles, ALoginReachesTheDataOnlyThroughTheGate)
{
  const QString user = NewLogin(QStringLiteral("User"));
  TVantoDatabaseRoles(database).CreateDatabaseUser(user);
  TVantoConnection session;
  OpenAs(session, user);
  // Being a database user gives the login no data rights of its own: before SetAppRole, neither
  // the table nor a view answers.
  EXPECT_FALSE(Runs(session, QStringLiteral("SELECT count(*) FROM Property")));
  EXPECT_FALSE(Runs(session, QStringLiteral("SELECT count(*) FROM ReportView")));

  // Acting as the application role, the session reads tables and views and may write, while
  // session_user still names the login.
  session.SetAppRole(roles->RealName(TVantoDatabaseRoles::ApplicationRole));
  EXPECT_TRUE(Runs(session, QStringLiteral("SELECT count(*) FROM Property")));
  EXPECT_TRUE(Runs(session, QStringLiteral("SELECT count(*) FROM OtherView")));
  EXPECT_TRUE(Runs(session, QStringLiteral("UPDATE Property SET PropValue = PropValue")));
  EXPECT_EQ(QueryOptionalValue(session, QStringLiteral("SELECT session_user"), QString()).toString(), user);

  // The log: appended to, never changed; the password copies and overrides: out of reach.
  EXPECT_EQ(WriteLogEntry(session, 5, QStringLiteral("d"), QStringLiteral("s"), QStringLiteral("c"), user), 1001);
  EXPECT_FALSE(Runs(session, QStringLiteral("UPDATE TblBkUp SET Severity = 1")));
  EXPECT_FALSE(Runs(session, QStringLiteral("DELETE FROM TblBkUp")));
  EXPECT_FALSE(Runs(session, QStringLiteral("TRUNCATE TblBkUp")));
  EXPECT_FALSE(Runs(session, QStringLiteral("SELECT * FROM Users")));
  EXPECT_FALSE(Runs(
      session, QStringLiteral("INSERT INTO UserScreen (UserName, ScreenName, IsGranted) VALUES ('me', 'Security.ManageUsers', true)")));
  // The owner's connection can still delete log rows, so the refusals above come from the role's
  // rights and not from the table.
  EXPECT_TRUE(Runs(database, QStringLiteral("DELETE FROM TblBkUp")));
}

TEST_F(DatabaseRoles, ALoginThatIsNoUserOfTheDatabaseCannotConnect)
{
  const QString stranger = NewLogin(QStringLiteral("Stranger"));
  TVantoConnection session;
  // Without CreateDatabaseUser the login cannot even open the database.
  EXPECT_THROW(OpenAs(session, stranger), EPgError);
}

TEST_F(DatabaseRoles, ReportWriterReadsTheReportViewsAndNothingElse)
{
  const QString writer = NewLogin(QStringLiteral("Writer"));
  // A report-writer member needs no application role. It reads only the view and function that
  // were named to VerifyDatabaseRoles, while the other view, the table and GetNextInt stay closed.
  roles->CreateDatabaseUser(writer);
  roles->AddRoleMember(QStringLiteral("report-writer"), writer);
  TVantoConnection session;
  OpenAs(session, writer);
  EXPECT_TRUE(Runs(session, QStringLiteral("SELECT count(*) FROM ReportView")));
  EXPECT_TRUE(Runs(session, QStringLiteral("SELECT ReportCount()")));
  EXPECT_FALSE(Runs(session, QStringLiteral("SELECT count(*) FROM OtherView")));
  EXPECT_FALSE(Runs(session, QStringLiteral("SELECT count(*) FROM Property")));
  EXPECT_FALSE(Runs(session, QStringLiteral("SELECT GetNextInt('x', 1)")));
}

TEST_F(DatabaseRoles, AVerificationChangesOnlyWhatDiffers)
{
  // A second verification with the same names finds nothing to change and returns an empty list;
  // the eight roles come back in alphabetical order.
  EXPECT_EQ(VerifyDatabaseRoles(database, {QStringLiteral("ReportView")}, {QStringLiteral("ReportCount")}), QStringList());
  EXPECT_EQ(roles->ListRoles(), QStringList({"accountant", "contact-data-entry", "db_backupoperator", "report-writer", "research",
                                             "supervisor", "vanto_application", "vanto_gate"}));

  database.Pg().CommandFormatted(QStringLiteral("GRANT TRUNCATE ON Property TO %I"),
                                 {roles->RealName(TVantoDatabaseRoles::ApplicationRole)});
  database.Pg().CommandFormatted(QStringLiteral("REVOKE SELECT ON ReportView FROM %I"), {roles->RealName(QStringLiteral("report-writer"))});
  database.ExecuteCommand(QStringLiteral("GRANT SELECT ON Property TO PUBLIC"));
  const QString user = NewLogin(QStringLiteral("User"));
  roles->CreateDatabaseUser(user);
  roles->SetInheritsRights(TVantoDatabaseRoles::GateRole, true);
  // The verification undoes every change and reports each in one message. Roles appear by their
  // short names and objects in lower case.
  EXPECT_EQ(
      VerifyDatabaseRoles(database, {QStringLiteral("ReportView")}, {QStringLiteral("ReportCount")}),
      QStringList({"Made vanto_gate inherit no rights", "Revoked SELECT on table property from PUBLIC",
                   "Revoked TRUNCATE on table property from vanto_application", "Granted SELECT on view reportview to report-writer"}));
  EXPECT_FALSE(roles->InheritsRights(TVantoDatabaseRoles::GateRole));
  // Memberships are left alone: the user that CreateDatabaseUser put in the gate role is still a
  // member.
  EXPECT_TRUE(roles->IsRoleMember(TVantoDatabaseRoles::GateRole, user));
}

} // namespace

namespace {

// Uses SecurityFixture as it stands, without the views and function of DatabaseRoles.
class AdministeredNames : public SecurityFixture
{};

TEST_F(AdministeredNames, QuotesBlanksSemicolonsAndCaseRoundTripAndOverlongNamesAreRefused)
{
  TVantoDatabaseRoles roles(database);
  // Verifying with no report views or functions still sets up the roles, among them the accountant
  // role used below.
  VerifyDatabaseRoles(database, {}, {});
  // Each suffix is one way a name can go wrong when spliced into SQL: quotes with a semicolon,
  // mixed case that would fold to lower case, and a trailing blank. The password carries quotes
  // and a semicolon as well.
  for (const QString &suffix : {QStringLiteral("O'Brien \"Jr\"; DROP ROLE x"), QStringLiteral("MixedCase"), QStringLiteral("trailing ")}) {
    const QString password = QStringLiteral("p'w\"; ") + suffix;
    const QString login = NewLogin(suffix, password);
    roles.CreateDatabaseUser(login);
    roles.AddRoleMember(QStringLiteral("accountant"), login);
    // The gate role comes from CreateDatabaseUser, listed in alphabetical order next to the role
    // added by hand.
    EXPECT_EQ(roles.RolesOf(login), QStringList({"accountant", "vanto_gate"}));
    TVantoConnection session;
    OpenAs(session, login, password);
    EXPECT_EQ(QueryOptionalValue(session, QStringLiteral("SELECT session_user"), QString()).toString(), login);
    // A password change takes effect at once: the old password is refused and the new one
    // accepted.
    server.SetLoginPassword(login, password + QLatin1Char('2'));
    EXPECT_THROW(OpenAs(session, login, password), EPgError);
    EXPECT_NO_THROW(OpenAs(session, login, password + QLatin1Char('2')));
  }
  // One database user for each of the three logins.
  EXPECT_EQ(roles.ListDatabaseUsers().size(), 3);

  const QString overlong(200, QLatin1Char('n'));
  // A 200-byte name is over PostgreSQL's 63-byte limit, and it is refused with a message instead
  // of being cut to fit.
  EXPECT_EQ(ErrorOf([&] { server.CreateLogin(overlong, QStringLiteral("x")); }),
            QStringLiteral("The username \"%1\" is longer than 63 bytes.").arg(overlong));
  EXPECT_EQ(ErrorOf([&] { server.CreateDatabase(overlong); }),
            QStringLiteral("The database name \"%1\" is longer than 63 bytes.").arg(overlong));
  EXPECT_EQ(ErrorOf([&] { roles.AddRoleMember(QStringLiteral("accountant"), QString()); }),
            "Internal Error: AllowThisMember must have non-blank ThisMember.");

  // A database name with a blank, a quote, a semicolon and double quotes is created and owned by
  // the auditor login. It is listed as a VANTO database, refused a second time with the server's
  // own message, and dropped through %I.
  const QString name = db.Name() + QStringLiteral(" O'Neil; \"Db\"");
  server.CreateDatabase(name);
  EXPECT_EQ(server.DatabaseOwner(name), VantoSettings::AuditorLogin());
  EXPECT_TRUE(server.ListVantoDatabases().contains(name));
  EXPECT_EQ(ErrorOf([&] { server.CreateDatabase(name); }), QStringLiteral("database \"%1\" already exists").arg(name));
  server.Connection().Pg().CommandFormatted(QStringLiteral("DROP DATABASE %I"), {name});
}

} // namespace
