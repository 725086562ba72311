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

// A fresh database and the program's modules, ordered as at login.
class Installation : public ::testing::Test
{
protected:
  Installation() : modules(registry) { registry.OrderModules(); }
  void SetUp() override { db.Open(admin); }

  QStringList ModuleRows()
  {
    QStringList rows;
    QueryStrings(admin, QStringLiteral("SELECT ModuleName || ' ' || DbVer || ' ' || IsUsed FROM Module ORDER BY DbVer, ModuleName"), rows);
    return rows;
  }
  bool TableExists(const QString &name)
  {
    return QueryValueDef(admin, QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), false, {name}).toBool();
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
  EXPECT_EQ(QueryValueDef(admin, QStringLiteral("SELECT GetNextInt('AnySeed', 1000)"), 0).toInt(), 1001);
  for (TVantoModule *module : registry.GetUsedModules())
    EXPECT_EQ(module->Connection(), nullptr);
}

TEST_F(Installation, UpToDateDatabaseIsNotWrittenTo)
{
  InstallModules(registry, admin);
  admin.Pg().CommandFormatted(QStringLiteral("ALTER DATABASE %I SET default_transaction_read_only = on"), {db.Name()});
  TVantoConnection readOnly;
  db.Open(readOnly);
  EXPECT_EQ(ErrorOf([&] { InstallModules(registry, readOnly); }), "(no error)");
}

TEST_F(Installation, NewerDatabaseNeedsANewerProgram)
{
  InstallModules(registry, admin);
  admin.ExecuteCommand(QStringLiteral("UPDATE Module SET DbVer = DbVer + 1 WHERE ModuleName = 'Donor'"));
  EXPECT_EQ(ErrorOf([&] { InstallModules(registry, admin); }), "You need to upgrade the application.");
}

TEST_F(Installation, ModuleRowDeletedRunsItsStepsAgainAndRollsBackTheirFailure)
{
  InstallModules(registry, admin);
  admin.ExecuteCommand(QStringLiteral("DELETE FROM Module WHERE ModuleName = 'Security'"));
  EXPECT_EQ(ErrorOf([&] { InstallModules(registry, admin); }), "relation \"module\" already exists");
  EXPECT_EQ(ModuleRows().size(), 5);
  EXPECT_EQ(admin.Pg().TransactionDepth(), 0);
}

TEST(InstallationOfFakeModules, ModuleWhoseStepsStopShortIsRolledBackAndEarlierOnesKept)
{
  TestDatabase db;
  TVantoSecurityModule security;
  FakeModule complete("Complete"), shortOne("Short"), after("After");
  TVantoModuleRegistry fakes;
  auto createTable = [](const char *table) {
    return [table](TVantoConnection &c, IKivFlashWindow *) { c.ExecuteCommand(QStringLiteral("CREATE TABLE %1 (x integer)").arg(table)); };
  };
  complete.Steps = {createTable("CompleteTable"), nullptr, nullptr, nullptr, nullptr};
  shortOne.Steps = {createTable("ShortTable"), nullptr, nullptr, nullptr};
  after.Steps = {createTable("AfterTable"), nullptr, nullptr, nullptr, nullptr};
  for (TVantoModule *module : std::initializer_list<TVantoModule *>{&security, &complete, &shortOne, &after})
    fakes.RegisterModule(module);
  fakes.OrderModules();

  TVantoConnection admin;
  db.Open(admin);
  EXPECT_EQ(ErrorOf([&] { InstallModules(fakes, admin); }), "Internal Error: Upgrade procedure failed. (Short Module)");
  QStringList rows;
  QueryStrings(admin, QStringLiteral("SELECT ModuleName || ' ' || DbVer FROM Module ORDER BY ModuleName"), rows);
  EXPECT_EQ(rows, QStringList({"Complete 5", "Security 5"}));
  QStringList tables;
  admin.GetTableNames(tables, tkTable);
  EXPECT_TRUE(tables.contains("completetable"));
  EXPECT_FALSE(tables.contains("shorttable"));
  EXPECT_FALSE(tables.contains("aftertable"));
}

} // namespace
