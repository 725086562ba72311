// vantoctl run as a process against the test server.

#include "KivVCL/KivQuery.h"
#include "Shell/VantoDatabaseAdmin.h"
#include "tests/support/LibpqEnvironment.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/VantoctlRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The vantoctl executable, handed to bash as $0 in VantoctlWithBytes.
const QString VantoctlPath = QStringLiteral(VANTOCTL_PATH);
constexpr int Timeout = VantoctlTimeout;

// vantoctl with arguments given as bytes, which need not be UTF-8: QProcess would encode
// them, so bash hands them over from its $'\xHH' quotes.
std::pair<int, QString> VantoctlWithBytes(const QList<QByteArray> &arguments)
{
  // After -c and the script, bash's next argument becomes $0, here VantoctlPath. exec replaces
  // bash, so the exit code read below is vantoctl's own.
  QString script = QStringLiteral("exec \"$0\"");
  for (const QByteArray &argument : arguments) {
    script += QStringLiteral(" $'");
    for (char byte : argument)
      script += QStringLiteral("\\x%1").arg(uchar(byte), 2, 16, QLatin1Char('0'));
    script += QLatin1Char('\'');
  }
  QProcess process;
  process.setProcessEnvironment(EnvironmentWithoutLibpq());
  process.start(QStringLiteral("bash"), {QStringLiteral("-c"), script, VantoctlPath});
  process.waitForFinished(Timeout);
  return {process.exitCode(), OutputOf(process)};
}

bool DatabaseExists(const QString &name)
{
  // The query runs in the postgres database, so it works whether or not the database asked about
  // exists.
  TVantoConnection server;
  server.OpenAsAuditor(TestServerName(), QStringLiteral("postgres"));
  return QueryOptionalValue(server, QStringLiteral("SELECT EXISTS (SELECT FROM pg_database WHERE datname = $1)"), false, {name}).toBool();
}

// Drops a database that a test creates with vantoctl, and what a creation of it cut short left.
class CreatedDatabase
{
public:
  explicit CreatedDatabase(QString name) : fName(std::move(name)) {}
  // Drops both the name and the one BuildName derives from it, which a cut-short creation can
  // leave. IF EXISTS makes either drop harmless when the database is absent, and WITH (FORCE) ends
  // sessions still attached to it.
  ~CreatedDatabase()
  {
    try {
      TVantoConnection server;
      server.OpenAsAuditor(TestServerName(), QStringLiteral("postgres"));
      for (const QString &name : {fName, TVantoDatabaseAdmin::BuildName(fName)})
        server.Pg().CommandFormatted(QStringLiteral("DROP DATABASE IF EXISTS %I WITH (FORCE)"), {name});
    } catch (const std::exception &) {
      // The server is gone; the cluster is thrown away with the test run.
    }
  }
  // Not copyable, so only one object drops a given name.
  CreatedDatabase(const CreatedDatabase &) = delete;
  CreatedDatabase &operator=(const CreatedDatabase &) = delete;
  const QString &Name() const { return fName; }

private:
  QString fName;
};

// Two processes upgrade the same fresh database at once. Both must exit 0, and afterwards info
// must show six modules at version 5.
TEST(DatabaseCommands, TwoUpgradesOfANewDatabaseAtOnceBothSucceed)
{
  TestDatabase db;
  QProcess first, second;
  for (QProcess *process : {&first, &second})
    StartVantoctl(*process, {QStringLiteral("db"), QStringLiteral("upgrade"), db.Name()});
  for (QProcess *process : {&first, &second}) {
    ASSERT_TRUE(process->waitForFinished(Timeout));
    EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
  }
  const auto [code, output] = Vantoctl({"db", "info", db.Name()});
  EXPECT_EQ(code, 0);
  EXPECT_EQ(output.count(QStringLiteral("version 5, used")), 6) << output.toStdString();
}

TEST(DatabaseCommands, CreateRefusesAnExistingDatabaseAndOthersRefuseForeignOnes)
{
  TestDatabase db;
  const QString name = db.Name() + QStringLiteral(" New");
  EXPECT_EQ(Vantoctl({"db", "create", name}), std::make_pair(0, QStringLiteral("Database %1 created.\n").arg(name)));
  // Creating the same name a second time must fail with exit code 1 and the message alone.
  EXPECT_EQ(Vantoctl({"db", "create", name}),
            std::make_pair(1, QStringLiteral("vantoctl: The database \"%1\" already exists.\n").arg(name)));

  TVantoConnection admin;
  db.Open(admin);
  admin.ExecuteCommand(QStringLiteral("CREATE ROLE vt_stranger"));
  // Once the database belongs to another role, upgrade and info refuse it as a foreign database.
  // Info gives the same answer for the server's own postgres database.
  admin.Pg().CommandFormatted(QStringLiteral("ALTER DATABASE %I OWNER TO vt_stranger"), {name});
  EXPECT_EQ(Vantoctl({"db", "upgrade", name}),
            std::make_pair(1, QStringLiteral("vantoctl: This is not a VANTO Database.  Please select one that is.\n")));
  EXPECT_EQ(Vantoctl({"db", "info", "postgres"}),
            std::make_pair(1, QStringLiteral("vantoctl: This is not a VANTO Database.  Please select one that is.\n")));
  // The database is dropped before the role, because PostgreSQL will not drop a role that still
  // owns a database. EXPECT failures above do not stop the test, so this cleanup still runs.
  admin.Pg().CommandFormatted(QStringLiteral("DROP DATABASE %I"), {name});
  admin.ExecuteCommand(QStringLiteral("DROP ROLE vt_stranger"));
}

// What "db info" finds after a "db create" that was cut short.
enum class LeftAfterKill { Nothing, CutShort, Complete };

// Looks at what a killed "db create" of Name left, checks that "db create" then makes a
// complete database (or finds the complete one), and answers what was left.
LeftAfterKill ExpectCreateFinishesWhatAKillLeft(const QString &name)
{
  // The state is judged by the exact info message. "does not exist" means Nothing and "cut short"
  // means CutShort. Anything else counts as Complete and must then list all six modules at version
  // 5.
  const auto [infoCode, info] = Vantoctl({"db", "info", name});
  LeftAfterKill left = LeftAfterKill::Complete;
  if (info == QStringLiteral("vantoctl: The database \"%1\" does not exist.\n").arg(name))
    left = LeftAfterKill::Nothing;
  else if (info == QStringLiteral("vantoctl: The creation of the database \"%1\" was cut short; create it again.\n").arg(name))
    left = LeftAfterKill::CutShort;
  else
    EXPECT_EQ(info.count(QStringLiteral("version 5, used")), 6) << info.toStdString();
  // Info may succeed only on a complete database. Both incomplete states must make it exit
  // non-zero.
  EXPECT_EQ(infoCode == 0, left == LeftAfterKill::Complete) << info.toStdString();

  // On a complete database, create must fail with "already exists". Otherwise it must succeed,
  // whether it starts from nothing or from the remains of a cut-short creation.
  EXPECT_EQ(Vantoctl({"db", "create", name}),
            left == LeftAfterKill::Complete ? std::make_pair(1, QStringLiteral("vantoctl: The database \"%1\" already exists.\n").arg(name))
                                            : std::make_pair(0, QStringLiteral("Database %1 created.\n").arg(name)));

  const auto [code, output] = Vantoctl({"db", "info", name});
  EXPECT_EQ(code, 0);
  EXPECT_EQ(output.count(QStringLiteral("version 5, used")), 6) << output.toStdString();
  // Whatever state was left, no database under the BuildName name may remain after a finished
  // create.
  EXPECT_FALSE(DatabaseExists(TVantoDatabaseAdmin::BuildName(name)));
  return left;
}

QString NameForKilledCreation(int number)
{
  // The process id keeps the names of separate test processes apart, and Number keeps apart the
  // databases of one run. Example: pid 4242 and number 3 give "vt_4242 Ünfertig 3".
  return QStringLiteral("vt_%1 Ünfertig %2").arg(QCoreApplication::applicationPid()).arg(number);
}

struct KillStep {
  const char *Step;
  LeftAfterKill Left;
};
// gtest prints a parameter through this, so failure messages show the step name.
void PrintTo(const KillStep &step, std::ostream *out) { *out << step.Step; }

class CreationKilled : public ::testing::TestWithParam<KillStep>
{};

TEST_P(CreationKilled, AtAStepLeavesNothingOrWhatCreateFinishes)
{
  const CreatedDatabase database(NameForKilledCreation(0));
  QProcess process;
  QProcessEnvironment killAt;
  // The test expects vantoctl to crash when it reaches the named step, as the CrashExit assertion
  // below requires.
  killAt.insert(QStringLiteral("VANTOCTL_TEST_KILL_AT"), QString::fromUtf8(GetParam().Step));
  StartVantoctl(process, {QStringLiteral("db"), QStringLiteral("create"), database.Name()}, killAt);
  ASSERT_TRUE(process.waitForFinished(Timeout));
  ASSERT_EQ(process.exitStatus(), QProcess::CrashExit) << OutputOf(process).toStdString();
  EXPECT_EQ(ExpectCreateFinishesWhatAKillLeft(database.Name()), GetParam().Left);
}

// Killed at "locked", nothing is left. Killed from "created" through each module install, a
// cut-short database is left. Killed at "renamed", the database is already complete.
INSTANTIATE_TEST_SUITE_P(Steps, CreationKilled,
                         ::testing::Values(KillStep{"locked", LeftAfterKill::Nothing}, KillStep{"created", LeftAfterKill::CutShort},
                                           KillStep{"installed Security", LeftAfterKill::CutShort},
                                           KillStep{"installed Accounting", LeftAfterKill::CutShort},
                                           KillStep{"installed Donation", LeftAfterKill::CutShort},
                                           KillStep{"renamed", LeftAfterKill::Complete}),
                         [](const ::testing::TestParamInfo<KillStep> &info) {
                           // gtest test names take only letters, digits and underscores, so
                           // "installed Security" becomes installed_Security.
                           return QString::fromUtf8(info.param.Step).replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
                         });

TEST(CreationKilledAtRandom, LeavesNothingOrWhatCreateFinishes)
{
  // How long a whole creation takes here, so that the kills fall inside it.
  QElapsedTimer clock;
  clock.start();
  {
    const CreatedDatabase timed(NameForKilledCreation(0));
    ASSERT_EQ(Vantoctl({"db", "create", timed.Name()}).first, 0);
  }
  // The time is read after the block closes, so it includes the CreatedDatabase drop as well as
  // the creation.
  const int creationMs = int(clock.elapsed());

  for (int kill = 1; kill <= 4; ++kill) {
    // bounded(n) gives 0 to n-1. For example, a creationMs of 800 gives a kill anywhere from 0 to
    // 799 ms after the start.
    const int delayMs = QRandomGenerator::global()->bounded(creationMs);
    SCOPED_TRACE(QStringLiteral("killed after %1 of %2 ms").arg(delayMs).arg(creationMs).toStdString());
    const CreatedDatabase database(NameForKilledCreation(kill));
    QProcess process;
    StartVantoctl(process, {QStringLiteral("db"), QStringLiteral("create"), database.Name()});
    QThread::msleep(delayMs);
    process.kill();
    ASSERT_TRUE(process.waitForFinished(Timeout));
    // The state that is left is not checked against an expectation, since any of the three may
    // follow a random kill. Only the follow-up create and info must be right.
    ExpectCreateFinishesWhatAKillLeft(database.Name());
  }
}

TEST(DatabaseCommands, MistakesOnTheCommandLineExitWithTheUsageCodeBeforeAnythingIsDone)
{
  const QByteArray server = TestServerName().toUtf8();
  // The bytes 0xff and 0xfe never occur in UTF-8, so this name cannot be decoded.
  const QByteArray invalidName("vt_\xff\xfe");
  const QByteArray nameWithNewline("vt_first\nsecond");
  const struct {
    QList<QByteArray> Arguments;
    const char *Message;
  } cases[] = {
      {{"--server", server, "db", "drop", "vt_x"}, "vantoctl: Unknown database command \"drop\"; use create, upgrade, info or verify.\n"},
      {{"server", "restart"}, "vantoctl: Unknown server command \"restart\"; use start, stop or status.\n"},
      {{"--serve", server, "db", "info", "vt_x"}, "vantoctl: Unknown option 'serve'.\n"},
      {{"--server", server, "db", "create", invalidName}, "vantoctl: The database name is not valid UTF-8.\n"},
      {{"--server", server, "db", "create", nameWithNewline}, "vantoctl: The database name contains a control character (U+000A).\n"},
      {{"--server", server, "db", "info", "vt_\x1b[2J"}, "vantoctl: The database name contains a control character (U+001B).\n"},
      {{"--server", server, "db", "info", "vt_\xc3"}, "vantoctl: The database name is not valid UTF-8.\n"},
      {{"--server", "\xc3(", "db", "info", "vt_x"}, "vantoctl: The server name is not valid UTF-8.\n"},
      {{"--server", "db\r.example.org", "db", "info", "vt_x"}, "vantoctl: The server name contains a control character (U+000D).\n"},
      {{"--data", "/tmp/vt_\xe9t\xe9", "server", "status"}, "vantoctl: The data folder is not valid UTF-8.\n"},
      {{"--data=/tmp/vt_\x7f", "server", "status"}, "vantoctl: The data folder contains a control character (U+007F).\n"},
  };
  // Every mistake, wherever it sits on the command line, must give exit code 2 and exactly its
  // message.
  for (const auto &mistake : cases) {
    SCOPED_TRACE(mistake.Message);
    EXPECT_EQ(VantoctlWithBytes(mistake.Arguments), std::make_pair(2, QString::fromUtf8(mistake.Message)));
  }
  // What the names would have become had their bytes been decoded with replacements.
  EXPECT_FALSE(DatabaseExists(QString::fromUtf8(invalidName)));
  EXPECT_FALSE(DatabaseExists(QString::fromUtf8(nameWithNewline)));
}

// Sets the libpq variables to a server, database and login that do not exist, for its scope.
class BogusLibpqEnvironment
{
public:
  // The variables are set for the whole test process, so any process the test starts inherits them
  // unless its environment strips them.
  BogusLibpqEnvironment()
  {
    for (const auto &[name, value] : Values)
      qputenv(name, value);
  }
  ~BogusLibpqEnvironment() { RemoveLibpqEnvironment(); }

private:
  static constexpr std::pair<const char *, const char *> Values[] = {
      {"PGHOST", "/nonexistent"}, {"PGPORT", "1"}, {"PGDATABASE", "nowhere"}, {"PGUSER", "nobody"}, {"PGPASSWORD", "wrong"}};
};

TEST(DatabaseCommands, LibpqVariablesOfTheTestSideDoNotReachVantoctl)
{
  // The database is opened before the bogus variables exist, so the test side's own setup does not
  // see them.
  TestDatabase db(TestSchema::Modules);
  const BogusLibpqEnvironment bogus;
  // If the variables reached vantoctl, libpq would try the nonexistent host and info would fail.
  const auto [code, output] = Vantoctl({"db", "info", db.Name()});
  EXPECT_EQ(code, 0) << output.toStdString();
  EXPECT_EQ(output.count(QStringLiteral("version 5, used")), 6) << output.toStdString();
}

} // namespace
