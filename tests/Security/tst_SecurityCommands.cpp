// vantoctl's database commands as an administrator runs them on a server.

#include "Data/VantoDatabaseRoles.h"
#include "Data/VantoServerAdmin.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivLocalServer.h"
#include "tests/Security/FreshServer.h"
#include "tests/Security/SecurityFixture.h"
#include "tests/support/VantoctlRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Runs the vantoctl command-line tool as a separate process against a test server and checks its
// exit codes and printed text for the database commands. The fixture supplies a ready database,
// its connection and the process helpers StartVantoctl, OutputOf and Vantoctl. VantoctlOn, defined
// further down, adds a chosen server, extra environment and standard input. The fresh-server test
// builds a server of its own rather than using the fixture. It then goes through creating the
// auditor login, the per-server auditor password kept in the user's settings, and learning that
// password on a second workstation whose configuration folder is empty.
class SecurityCommands : public SecurityFixture
{};

TEST_F(SecurityCommands, TwoProcessesVerifyingOneDatabaseAtOnceBothSucceed)
{
  // Both processes are started before either is waited on, so the two verifications of the same
  // database overlap in time.
  QProcess first, second;
  for (QProcess *process : {&first, &second})
    StartVantoctl(*process, {QStringLiteral("db"), QStringLiteral("verify"), db.Name()});
  for (QProcess *process : {&first, &second}) {
    ASSERT_TRUE(process->waitForFinished(VantoctlTimeout));
    // The tool's output is attached to the expectation so a failing run shows why it failed.
    EXPECT_EQ(process->exitCode(), 0) << OutputOf(*process).toStdString();
  }
  // A third run after the overlapping ones must report nothing changed, so together they left the
  // database in its verified state.
  EXPECT_EQ(Vantoctl({"db", "verify", db.Name()}),
            std::make_pair(0, QStringLiteral("Database %1 verified: nothing changed.\n").arg(db.Name())));
  EXPECT_TRUE(TVantoDatabaseRoles(database).RoleExists(TVantoDatabaseRoles::GateRole));
}

// vantoctl on Server; Input goes to its standard input.
std::pair<int, QString> VantoctlOn(const FreshServer &server, const QStringList &arguments, const QProcessEnvironment &extra = {},
                                   const QByteArray &input = {})
{
  QProcess process;
  StartVantoctl(process, arguments, extra, server.Name());
  // The input is written and the write channel closed before waiting, so a tool that reads a
  // password from standard input gets end of file after the given lines.
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(VantoctlTimeout);
  return {process.exitCode(), OutputOf(process)};
}

QProcessEnvironment LoginEnvironment(const QString &login, const QString &password)
{
  QProcessEnvironment environment;
  // PGUSER and PGPASSWORD are the libpq variables for login and password, so the child connects
  // with these instead of its defaults.
  environment.insert(QStringLiteral("PGUSER"), login);
  environment.insert(QStringLiteral("PGPASSWORD"), password);
  return environment;
}

TEST(SecurityCommandsOnAFreshServer, CreateMakesTheAuditorLoginWithAPasswordOfItsOwnAndLeavesAVerifiedDatabase)
{
  FreshServer fresh;
  const QString auditor = VantoSettings::AuditorLogin();
  {
    TVantoServerAdmin installer;
    installer.Connect(fresh.Name(), fresh.Superuser(), FreshServer::Password());
    // vt_helper may create roles but is no superuser, so a create run with it cannot make the
    // auditor, which the checks further down show to be a sysadmin.
    installer.Connection().ExecuteCommand(QStringLiteral("CREATE ROLE vt_helper LOGIN CREATEROLE PASSWORD 'helper'"));
  }
  // A login that may not create a superuser is told which login to have created.
  const auto [refusedCode, refused] = VantoctlOn(fresh, {"db", "create", "vt Fresh"},
                                                 LoginEnvironment(QStringLiteral("vt_helper"), QStringLiteral("helper")));
  EXPECT_EQ(refusedCode, 1);
  EXPECT_TRUE(refused.contains(QStringLiteral("The login \"%1\" does not exist on the server").arg(auditor))) << refused.toStdString();

  // The same create run with the server's superuser succeeds.
  const auto [code, output] = VantoctlOn(fresh, {"db", "create", "vt Fresh"}, LoginEnvironment(fresh.Superuser(), FreshServer::Password()));
  ASSERT_EQ(code, 0) << output.toStdString();
  EXPECT_TRUE(output.endsWith(QStringLiteral("Database vt Fresh created.\n"))) << output.toStdString();
  const QString password = VantoSettings::AuditorPasswordFor(fresh.Name());
  // The auditor's password for this server must differ from the general auditor password.
  EXPECT_NE(password, VantoSettings::AuditorPassword());
  // The new password is printed once so the administrator can carry it to other workstations.
  EXPECT_TRUE(output.contains(password)) << "shown once to the administrator";
  const QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  // The settings file holds that password, so only its owner may read or write it.
  EXPECT_EQ(QFile::permissions(settings.fileName()), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

  {
    TVantoServerAdmin admin;
    admin.ConnectAsAuditor(fresh.Name());
    EXPECT_TRUE(admin.IsSysAdmin());
    EXPECT_EQ(admin.ListVantoDatabases(), QStringList{QStringLiteral("vt Fresh")});
    TVantoConnection database;
    database.OpenAsAuditor(fresh.Name(), QStringLiteral("vt Fresh"));
    EXPECT_TRUE(TVantoDatabaseRoles(database).RoleExists(QStringLiteral("accountant")));
  }
  EXPECT_EQ(VantoctlOn(fresh, {"db", "verify", "vt Fresh"}).first, 0);

  // Another workstation learns the password once, typed on standard input.
  QTemporaryDir otherWorkstation;
  QProcessEnvironment other;
  // XDG_CONFIG_HOME points the child's settings at an empty folder, like a workstation that has
  // never stored the password.
  other.insert(QStringLiteral("XDG_CONFIG_HOME"), otherWorkstation.path());
  // Without a stored password the verify run fails.
  EXPECT_EQ(VantoctlOn(fresh, {"db", "verify", "vt Fresh"}, other).first, 1);
  // A wrong password typed to auditor password is refused, and the right one below is accepted and
  // stored.
  EXPECT_EQ(VantoctlOn(fresh, {"auditor", "password"}, other, "wrong\n").first, 1);
  EXPECT_EQ(VantoctlOn(fresh, {"auditor", "password"}, other, password.toUtf8() + '\n').first, 0);
  EXPECT_EQ(VantoctlOn(fresh, {"db", "verify", "vt Fresh"}, other),
            std::make_pair(0, QStringLiteral("Database vt Fresh verified: nothing changed.\n")));
}

} // namespace
