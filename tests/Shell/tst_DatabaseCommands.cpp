// vantoctl run as a process against the test server.

#include "tests/support/LibpqEnvironment.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QProcess>

namespace {

const QString VantoctlPath = QStringLiteral(VANTOCTL_PATH);
constexpr int Timeout = 120000;

// Starts vantoctl on the test server. It gets the test's environment without the libpq
// variables, plus Extra.
void StartVantoctl(QProcess &process, const QStringList &arguments, const QProcessEnvironment &extra = {})
{
  QProcessEnvironment environment = EnvironmentWithoutLibpq();
  environment.insert(extra);
  process.setProcessEnvironment(environment);
  process.start(VantoctlPath, QStringList{QStringLiteral("--server"), TestServerName()} + arguments);
}

QString OutputOf(QProcess &process)
{
  return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// vantoctl on the test server; answers exit code and output.
std::pair<int, QString> Vantoctl(const QStringList &arguments)
{
  QProcess process;
  StartVantoctl(process, arguments);
  process.waitForFinished(Timeout);
  return {process.exitCode(), OutputOf(process)};
}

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
  EXPECT_EQ(Vantoctl({"db", "create", name}),
            std::make_pair(1, QStringLiteral("vantoctl: The database \"%1\" already exists.\n").arg(name)));

  TVantoConnection admin;
  db.Open(admin);
  admin.ExecuteCommand(QStringLiteral("CREATE ROLE vt_stranger"));
  admin.Pg().CommandFormatted(QStringLiteral("ALTER DATABASE %I OWNER TO vt_stranger"), {name});
  EXPECT_EQ(Vantoctl({"db", "upgrade", name}),
            std::make_pair(1, QStringLiteral("vantoctl: This is not a VANTO Database.  Please select one that is.\n")));
  EXPECT_EQ(Vantoctl({"db", "info", "postgres"}),
            std::make_pair(1, QStringLiteral("vantoctl: This is not a VANTO Database.  Please select one that is.\n")));
  admin.Pg().CommandFormatted(QStringLiteral("DROP DATABASE %I"), {name});
  admin.ExecuteCommand(QStringLiteral("DROP ROLE vt_stranger"));
}

// Sets the libpq variables to a server, database and login that do not exist, for its scope.
class BogusLibpqEnvironment
{
public:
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
  TestDatabase db(TestSchema::Modules);
  const BogusLibpqEnvironment bogus;
  const auto [code, output] = Vantoctl({"db", "info", db.Name()});
  EXPECT_EQ(code, 0) << output.toStdString();
  EXPECT_EQ(output.count(QStringLiteral("version 5, used")), 6) << output.toStdString();
}

} // namespace
