/*
 * Tests InstallModules against real databases, and the version rules for a module's upgrade steps.
 * A fresh database gets every program module at the program version, an up-to-date one is only
 * read, and a newer one is refused. A failing module is rolled back while the modules before it
 * stay installed. The UpgradeSteps tests call a FakeModule's UpgradeDatabase directly with an
 * unopened connection, which the logging steps never touch. InstallationOfFakeModules registers
 * the real Security module first, since it provides the Module table that versions are stored in.
 */
#include "Security/VantoCipher.h"
#include "Security/SecurityModule.h"
#include "KivVCL/KivQuery.h"
#include "Shell/VantoModuleRegistry.h"
#include "Shell/VantoModuleVersions.h"
#include "Programs/VantoProgramModules.h"
#include "Shell/VantoSchemaInstaller.h"
#include "tests/Shell/FakeModule.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

bool TableExists(TVantoConnection &connection, const QString &name)
{
  return QueryOneValue(connection, QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {name}).toBool();
}

// A fresh database and the program's modules, ordered as at login.
class Installation : public ::testing::Test
{
protected:
  // Members are built in declaration order, so the registry exists before modules registers into
  // it, and it is ordered as at login.
  Installation() : modules(registry) { registry.OrderModules(); }
  void SetUp() override { db.Open(admin); }

  QStringList ModuleRows()
  {
    QStringList rows;
    QueryStrings(admin, QStringLiteral("SELECT ModuleName || ' ' || DbVer || ' ' || IsUsed FROM Module ORDER BY DbVer, ModuleName"), rows);
    return rows;
  }
  TestDatabase db;
  TVantoModuleRegistry registry;
  TVantoProgramModules modules;
  TVantoConnection admin;
};

TEST_F(Installation, NewDatabaseGetsEveryModuleAtTheProgramVersion)
{
  InstallModules(registry, admin);
  EXPECT_EQ(ModuleRows(), QStringList({"Accounting 5 true", "Contact 5 true", "Designee 5 true", "Donation 5 true", "Donor 5 true",
                                       "Security 5 true"}));
  EXPECT_EQ(Decrypt(admin.GetStrProp(vpLastAudOrg), TVantoCipherKey::Organisation), "None");
  EXPECT_EQ(QueryOptionalValue(admin, QStringLiteral("SELECT GetNextInt('AnySeed', 1000)"), 0).toInt(), 1001);
  // InstallModules leaves every module disconnected once it returns.
  for (TVantoModule *module : registry.GetUsedModules())
    EXPECT_EQ(module->Connection(), nullptr);
}

TEST_F(Installation, UpToDateDatabaseIsNotWrittenTo)
{
  InstallModules(registry, admin);
  // New sessions on the database are read-only, so any write by the second install would throw.
  // "(no error)" therefore shows that it only reads.
  admin.Pg().CommandFormatted(QStringLiteral("ALTER DATABASE %I SET default_transaction_read_only = on"), {db.Name()});
  TVantoConnection readOnly;
  db.Open(readOnly);
  EXPECT_EQ(ErrorOf([&] { InstallModules(registry, readOnly); }), "(no error)");
}

TEST_F(Installation, NewerDatabaseNeedsANewerProgram)
{
  InstallModules(registry, admin);
  // Raising a single module's stored version above the program's is enough for a refusal.
  admin.ExecuteCommand(QStringLiteral("UPDATE Module SET DbVer = DbVer + 1 WHERE ModuleName = 'Donor'"));
  EXPECT_EQ(ErrorOf([&] { InstallModules(registry, admin); }), "You need to upgrade the application.");
}

TEST_F(Installation, ModuleRowDeletedRunsItsStepsAgainAndRollsBackTheirFailure)
{
  InstallModules(registry, admin);
  // With Security's row gone, its first step runs again and fails on the existing Module table.
  // The rollback keeps the other five rows and leaves no transaction open.
  admin.ExecuteCommand(QStringLiteral("DELETE FROM Module WHERE ModuleName = 'Security'"));
  EXPECT_EQ(ErrorOf([&] { InstallModules(registry, admin); }), "relation \"module\" already exists");
  EXPECT_EQ(ModuleRows().size(), 5);
  EXPECT_EQ(admin.Pg().TransactionDepth(), 0);
}

// Upgrade steps that write "version" into Log when they run.
QList<TVantoModule::TUpgradeStep> LoggingSteps(const QList<int> &versions, QStringList &log)
{
  QList<TVantoModule::TUpgradeStep> steps;
  for (int version : versions)
    steps.append({version, [version, &log](TVantoConnection &, IKivFlashWindow *) { log << ModuleVersionText(version); }});
  return steps;
}

TEST(UpgradeSteps, RunInVersionOrderAboveTheStoredVersionAndEndAtTheProgramVersion)
{
  const int v0_1 = ModuleVersion(0, 1), v0_3 = ModuleVersion(0, 3), v0_5 = ModuleVersion(0, 5), v1_0 = ModuleVersion(1, 0);
  const struct Case {
    const char *name;
    QList<int> steps;
    int stored;
    int program;
    QStringList run;
  } cases[] = {
      {"fresh install", {v0_1, v0_3, v0_5}, 0, v0_5, {"0.1", "0.3", "0.5"}},
      {"between two steps", {v0_1, v0_3, v0_5}, v0_3, v0_5, {"0.5"}},
      {"up to date", {v0_1, v0_3, v0_5}, v0_5, v0_5, {}},
      {"major release", {v0_1, v1_0}, v0_5, v1_0, {"1.0"}},
      {"release without a step of the module", {v0_1}, v0_5, ModuleVersion(0, 6), {}},
      {"no steps", {}, 0, v0_5, {}},
  };
  TVantoConnection unused;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QStringList run;
    FakeModule module("Fake");
    module.Steps = LoggingSteps(c.steps, run);
    module.ProgramVersion = c.program;
    int version = c.stored;
    module.UpgradeDatabase(unused, version, nullptr);
    EXPECT_EQ(run, c.run);
    // Only steps strictly above the stored version run. Example: with 0.3 stored, only 0.5 runs.
    // The version always ends at the program's, even when no step runs, as with 0.5 stored, a 0.6
    // program and a single 0.1 step.
    EXPECT_EQ(version, c.program);
  }
}

TEST(UpgradeSteps, StepsOutOfOrderOrAboveTheProgramAreRefusedBeforeAnyRuns)
{
  const struct Case {
    QList<int> steps;
    QString failure;
  } cases[] = {
      {{ModuleVersion(0, 1), ModuleVersion(0, 6)},
       "Internal Error: The Fake module has an upgrade step for version 0.6, above the program's 0.5."},
      {{ModuleVersion(0, 3), ModuleVersion(0, 1)},
       "Internal Error: The upgrade steps of the Fake module do not rise in version: 0.1 follows 0.3."},
      {{ModuleVersion(0, 2), ModuleVersion(0, 2)},
       "Internal Error: The upgrade steps of the Fake module do not rise in version: 0.2 follows 0.2."},
  };
  // All steps are checked before any runs, so each refusal leaves the log empty and the version at
  // 0.
  TVantoConnection unused;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.failure.toStdString());
    QStringList run;
    FakeModule module("Fake");
    module.Steps = LoggingSteps(c.steps, run);
    module.ProgramVersion = ModuleVersion(0, 5);
    int version = 0;
    EXPECT_EQ(ErrorOf([&] { module.UpgradeDatabase(unused, version, nullptr); }), c.failure);
    EXPECT_EQ(run, QStringList());
    EXPECT_EQ(version, 0);
  }
}

// Security (for the Module table) and fake modules on a fresh database.
class InstallationOfFakeModules : public ::testing::Test
{
protected:
  void SetUp() override { db.Open(admin); }
  void Install(const QList<FakeModule *> &fakes, const QString &failure = QStringLiteral("(no error)"))
  {
    TVantoModuleRegistry registry;
    registry.RegisterModule(&security);
    for (FakeModule *fake : fakes)
      registry.RegisterModule(fake);
    registry.OrderModules();
    EXPECT_EQ(ErrorOf([&] { InstallModules(registry, admin); }), failure);
  }
  QStringList ModuleRows()
  {
    QStringList rows;
    QueryStrings(admin, QStringLiteral("SELECT ModuleName || ' ' || DbVer FROM Module ORDER BY ModuleName"), rows);
    return rows;
  }
  static FakeModule::UpgradeWork CreateTable(const QString &table)
  {
    // The step makes a one-column table named Table, so the table's existence shows whether that
    // step's work survived.
    return [table](TVantoConnection &c, IKivFlashWindow *) { c.ExecuteCommand(QStringLiteral("CREATE TABLE %1 (x integer)").arg(table)); };
  }

  TestDatabase db;
  TVantoConnection admin;
  TVantoSecurityModule security;
};

TEST_F(InstallationOfFakeModules, AStoredVersionRunsOnlyTheLaterStepsAndEndsAtTheProgramVersion)
{
  QStringList run;
  FakeModule fake("Fake");
  // The last step sits at the program version itself and runs on a fresh install.
  fake.Steps = LoggingSteps({ModuleVersion(0, 1), ModuleVersion(0, 3), ProgramDatabaseVersion()}, run);
  Install({&fake});
  EXPECT_EQ(run, QStringList({"0.1", "0.3", ModuleVersionText(ProgramDatabaseVersion())}));

  run.clear();
  // With the stored version lowered to 0.3, only the step above it runs again.
  admin.ExecuteCommand(QStringLiteral("UPDATE Module SET DbVer = $1 WHERE ModuleName = 'Fake'"), {ModuleVersion(0, 3)});
  Install({&fake});
  EXPECT_EQ(run, QStringList({ModuleVersionText(ProgramDatabaseVersion())}));
  EXPECT_EQ(ModuleRows(), QStringList({"Fake 5", "Security 5"}));
}

TEST_F(InstallationOfFakeModules, AFailingModuleIsRolledBackAndEarlierOnesKept)
{
  const struct Case {
    const char *name;
    QList<TVantoModule::TUpgradeStep> failingSteps;
    QString failure;
  } cases[] = {
      {"a step fails",
       {{ModuleVersion(0, 1), CreateTable("FailingTable")},
        {ModuleVersion(0, 2), [](TVantoConnection &, IKivFlashWindow *) { throw EKivError(QStringLiteral("step 0.2 failed")); }}},
       "step 0.2 failed"},
      {"a step above the program",
       {{ModuleVersion(0, 1), CreateTable("FailingTable")}, {ProgramDatabaseVersion() + 1, CreateTable("LaterTable")}},
       QStringLiteral("Internal Error: The Failing module has an upgrade step for version %1, above the program's %2.")
           .arg(ModuleVersionText(ProgramDatabaseVersion() + 1), ModuleVersionText(ProgramDatabaseVersion()))},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Failing depends on Before, and After depends on Failing, so after Security they install in
    // that order.
    FakeModule before("Before"), failing("Failing", {"Before"}), after("After", {"Failing"});
    before.Steps = {{ModuleVersion(0, 1), CreateTable("BeforeTable")}};
    failing.Steps = c.failingSteps;
    after.Steps = {{ModuleVersion(0, 1), CreateTable("AfterTable")}};
    // Before and its table stay. Failing's table from its 0.1 step is rolled back, or never made
    // when the step above the program is refused up front. After never runs.
    Install({&before, &failing, &after}, c.failure);
    EXPECT_EQ(ModuleRows(), QStringList({"Before 5", "Security 5"}));
    EXPECT_TRUE(TableExists(admin, "BeforeTable"));
    EXPECT_FALSE(TableExists(admin, "FailingTable"));
    EXPECT_FALSE(TableExists(admin, "AfterTable"));
  }
}

} // namespace
