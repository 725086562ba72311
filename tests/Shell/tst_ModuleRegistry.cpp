/*
 * Tests TVantoModuleRegistry with the program's real modules and with FakeModule doubles.
 * Registration rejects faulty declarations without leaving rows, and OrderModules turns
 * dependencies into a load order or fails on unknown or circular ones. Connecting follows the load
 * order, disconnecting runs in reverse, and a failed connect disconnects every used module.
 * ApplySystemSetup and TSystemSetupCondition drive the modules' settings pages. The Registry
 * fixture shares one log among all its fakes, so calls across modules can be compared as a single
 * sequence.
 */
#include "Data/VantoConnection.h"
#include "Donation/VantoDonationScreens.h"
#include "Security/VantoSecurityScreens.h"
#include "Shell/SystemSetupCondition.h"
#include "Shell/VantoModuleRegistry.h"
#include "Programs/VantoProgramModules.h"
#include "tests/Shell/FakeModule.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramModules, LoadInTheirRegistrationOrder)
{
  TVantoModuleRegistry registry;
  // Constructing TVantoProgramModules registers the program's modules into the given registry.
  // Each one already follows those it depends on, so the load order equals the registration order,
  // numbered from 0.
  TVantoProgramModules modules(registry);
  registry.OrderModules();
  QStringList order;
  for (const TModuleInfoRow *row : registry.ModulesInLoadOrder())
    order << QStringLiteral("%1 %2").arg(row->ModuleName).arg(row->LoadOrder);
  EXPECT_EQ(order, QStringList({"Security 0", "Contact 1", "Donor 2", "Accounting 3", "Designee 4", "Donation 5"}));
  EXPECT_EQ(registry.ReportViews(), QStringList({"ContactView", "DonorView", "GiftDonationView"}));
  EXPECT_NE(registry.RoleScreenTable().Find({QStringLiteral("report-writer"), VantoDonationScreens::DonationHistory}), nullptr);
  const TScreenInfoRow *setup = registry.ScreenTable().Find({VantoSecurityScreens::SystemSetup});
  ASSERT_NE(setup, nullptr);
  EXPECT_TRUE(setup->MenuItem);
  EXPECT_FALSE(setup->Allow);
  EXPECT_EQ(setup->ScreenPermission, 2);
}

// The program's dependency graph on fake modules, to watch connecting and disconnecting.
class Registry : public ::testing::Test
{
protected:
  Registry()
  {
    // Registered in an order that already satisfies every dependency, so OrderModules keeps it:
    // Security 0 through Donation 5.
    for (auto &[name, dependencies] : std::vector<std::pair<QString, QStringList>>{
             {"Security", {}},
             {"Contact", {}},
             {"Donor", {"Contact"}},
             {"Accounting", {}},
             {"Designee", {"Contact", "Accounting"}},
             {"Donation", {"Contact", "Donor", "Designee", "Accounting"}}})
      modules.push_back(std::make_unique<FakeModule>(name, dependencies, &log));
    for (auto &module : modules)
      registry.RegisterModule(module.get());
    registry.OrderModules();
  }
  // Indices follow registration order: 0 Security, 2 Donor, 3 Accounting, 4 Designee, 5 Donation.
  FakeModule &Module(int index) { return *modules[size_t(index)]; }

  QStringList log;
  std::vector<std::unique_ptr<FakeModule>> modules;
  TVantoModuleRegistry registry;
  TVantoConnection connection;
};

TEST_F(Registry, ConnectsInLoadOrderAndDisconnectsInReverse)
{
  registry.ConnectModules(&connection);
  EXPECT_EQ(Module(5).Connection(), &connection);
  registry.DisconnectModules();
  EXPECT_EQ(log, QStringList({"Security:connect", "Contact:connect", "Donor:connect", "Accounting:connect", "Designee:connect",
                              "Donation:connect", "Donation:disconnect", "Designee:disconnect", "Accounting:disconnect",
                              "Donor:disconnect", "Contact:disconnect", "Security:disconnect"}));
  EXPECT_EQ(Module(5).Connection(), nullptr);
}

TEST_F(Registry, FailedConnectDisconnectsEveryUsedModule)
{
  Module(3).FailConnect = true;
  // Accounting throws after the base Connect, and the error reaches the caller unchanged.
  EXPECT_EQ(ErrorOf([&] { registry.ConnectModules(&connection); }), "Accounting cannot connect");
  // Designee and Donation never connected, yet every used module is disconnected in reverse load
  // order, Accounting included.
  EXPECT_EQ(log, QStringList({"Security:connect", "Contact:connect", "Donor:connect", "Accounting:connect", "Donation:disconnect",
                              "Designee:disconnect", "Accounting:disconnect", "Donor:disconnect", "Contact:disconnect",
                              "Security:disconnect"}));
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Module(i).Connection(), nullptr);
}

TEST_F(Registry, DependentModulesOnlyForDeclaredPairs)
{
  EXPECT_EQ(Module(5).GetDependentModule("Designee"), &Module(4));
  // Donor declared no dependency on Security, yet the pair resolves, because the registry adds
  // Security as a dependency of the other modules.
  EXPECT_EQ(Module(2).GetDependentModule("Security"), &Module(0));
  // Donor reaches Accounting only through Designee's declarations, and lookups accept only a
  // module's own pairs.
  EXPECT_EQ(ErrorOf([&] { Module(2).GetDependentModule("Accounting"); }),
            "Internal Error: ModuleName;DependentModuleName (Donor;Accounting) does not exist.");
}

TEST_F(Registry, OpenScreenReachesTheScreensModule)
{
  FakeModule reports("Reports", {}, &log);
  reports.Screens = {{"Reports.Monthly", "Monthly", "", "", true, false}};
  // Registered after OrderModules. The screen id begins with the module name and a dot, as
  // registration requires.
  registry.RegisterModule(&reports);
  int opened = 0;
  reports.SetScreenOpener("Reports.Monthly", [&] { ++opened; });
  registry.OpenScreen("Reports.Monthly");
  EXPECT_EQ(opened, 1);
}

TEST_F(Registry, SetupConditionsKeepDuplicatesAndRemoveOneAtATime)
{
  TSystemSetupCondition condition(registry);
  // The same pointer added twice gives two entries, and each RemoveSetupCondition takes away one.
  registry.AddSetupCondition(&condition);
  registry.AddSetupCondition(&condition);
  EXPECT_EQ(registry.SetupConditionCount(), 2);
  registry.RemoveSetupCondition(&condition);
  EXPECT_EQ(registry.SetupConditionCount(), 1);
  EXPECT_EQ(registry.GetSetupCondition(0)->GetCaption(), "System Setup...");
}

// Declarations that are programming errors, each on a registry holding Security and Contact.
TEST(Registration, FaultyDeclarationsFailWithTheirMessageAndLeaveNothing)
{
  struct Case {
    const char *what;
    std::function<void(FakeModule &)> declare;
    QString name;
    const char *message;
  };
  // "ReportsX.Extra" starts with "Reports" but not with "Reports.", so the prefix check includes
  // the dot.
  const Case cases[] = {
      {"screen of another module", [](FakeModule &m) { m.Screens = {{"Contact.Extra", "", "", "", true, false}}; }, "Reports",
       "Internal Error: ScreenID (Contact.Extra) needs to start with (Reports.)"},
      {"screen named like a longer module", [](FakeModule &m) { m.Screens = {{"ReportsX.Extra", "", "", "", true, false}}; }, "Reports",
       "Internal Error: ScreenID (ReportsX.Extra) needs to start with (Reports.)"},
      {"depends on itself", [](FakeModule &m) { m.Dependencies = {"Reports"}; }, "Reports",
       "Internal Error: Module (Reports) depends on itself."},
      {"duplicate module", [](FakeModule &) {}, "Contact", "Internal Error: ModuleName (Contact) already exists."},
      {"duplicate screen", [](FakeModule &m) { m.Screens = {{"Reports.A", "", "", "", true, false}, {"Reports.A", "", "", "", true, false}}; },
       "Reports", "Internal Error: ScreenName (Reports.A) already exists."},
      {"duplicate dependency", [](FakeModule &m) { m.Dependencies = {"Contact", "Contact"}; }, "Reports",
       "Internal Error: ModuleName;DependentModuleName (Reports;Contact) already exists."},
      {"duplicate role grant", [](FakeModule &m) { m.RoleScreens = {{"research", "Reports.A"}, {"research", "Reports.A"}}; }, "Reports",
       "Internal Error: RoleName;ScreenName (research;Reports.A) already exists."},
      {"unknown role", [](FakeModule &m) { m.RoleScreens = {{"janitor", "Reports.A"}}; }, "Reports",
       "Internal Error: Role (janitor) not allowed."},
  };
  for (const Case &c : cases) {
    TVantoModuleRegistry registry;
    FakeModule security("Security"), contact("Contact");
    registry.RegisterModule(&security);
    registry.RegisterModule(&contact);
    FakeModule faulty(c.name);
    c.declare(faulty);
    EXPECT_EQ(ErrorOf([&] { registry.RegisterModule(&faulty); }), c.message) << c.what;
    // Only the two modules and Contact's automatic dependency on Security may remain, with no
    // screen or role-grant rows. A failed registration therefore leaves nothing of what it began
    // to add.
    EXPECT_EQ(registry.ModuleTable().Rows().size(), 2u) << c.what;
    EXPECT_EQ(registry.DependencyTable().Rows().size(), 1u) << c.what;
    EXPECT_TRUE(registry.ScreenTable().Rows().empty()) << c.what;
    EXPECT_TRUE(registry.RoleScreenTable().Rows().empty()) << c.what;
  }
}

TEST(Registration, DeclaredSecurityDependencyIsNotAddedTwice)
{
  TVantoModuleRegistry registry;
  // Contact declares Security itself and Donor does not. Each still ends with exactly one Security
  // row, and Donor's added row comes after its declared one.
  FakeModule security("Security"), contact("Contact", {"Security"}), donor("Donor", {"Contact"});
  for (FakeModule *module : {&security, &contact, &donor})
    registry.RegisterModule(module);
  QStringList rows;
  for (const TDependencyInfoRow &row : registry.DependencyTable().Rows())
    rows << row.ModuleName + "->" + row.DependentModuleName;
  EXPECT_EQ(rows, QStringList({"Contact->Security", "Donor->Contact", "Donor->Security"}));
}

TEST(Ordering, ReordersOncePassAndReportsWhatItCannotOrder)
{
  struct Case {
    std::vector<std::pair<QString, QStringList>> modules;  // in registration order
    const char *expected;                                  // load order, or the failure
  };
  // B is registered before its dependency A and is moved after it. An unknown dependency and a
  // cycle are accepted at registration but fail at ordering.
  const Case cases[] = {
      {{{"Security", {}}, {"B", {"A"}}, {"A", {}}}, "Security A B"},
      {{{"Security", {}}, {"A", {"Ghost"}}}, "Internal Error: Dependent module (Ghost) does not exist."},
      {{{"Security", {}}, {"A", {"B"}}, {"B", {"A"}}}, "Internal Error: Circular Module Reference (A->B)"},
  };
  for (const Case &c : cases) {
    TVantoModuleRegistry registry;
    std::vector<std::unique_ptr<FakeModule>> modules;
    for (const auto &[name, dependencies] : c.modules) {
      modules.push_back(std::make_unique<FakeModule>(name, dependencies));
      registry.RegisterModule(modules.back().get());
    }
    // ErrorOf answers "(no error)" when nothing throws, and then the order is read instead.
    QString result = ErrorOf([&] { registry.OrderModules(); });
    if (result == "(no error)") {
      QStringList order;
      for (const TModuleInfoRow *row : registry.ModulesInLoadOrder())
        order << row->ModuleName;
      result = order.join(' ');
    }
    EXPECT_EQ(result, c.expected);
  }
}

// A settings page that writes into the shared log and may fail.
class FakePropForm : public TVantoModulePropForm
{
public:
  FakePropForm(TVantoModule *module, QStringList &log) : TVantoModulePropForm(module), fLog(log) {}
  void LoadSettings() override { fLog << Module()->GetModuleName() + ":load"; }
  void SaveSettings() override
  {
    fLog << Module()->GetModuleName() + ":save";
    if (FailSave)
      throw EKivError("cannot save");
  }
  bool IsSetupComplete() override
  {
    fLog << Module()->GetModuleName() + ":complete?";
    return Complete;
  }
  bool FailSave = false;
  bool Complete = true;

private:
  QStringList &fLog;
};

TEST_F(Registry, SystemSetupSavesLastFirstAndReloadsOnlyOnApply)
{
  std::vector<FakePropForm *> forms;
  for (auto &module : modules) {
    auto form = std::make_unique<FakePropForm>(module.get(), log);
    forms.push_back(form.get());
    module->SetPropForm(std::move(form));
  }
  // Returned in load order, so mid(0, 3) is Security, Contact and Donor.
  const QList<TVantoModule *> used = registry.GetUsedModules();

  // Pages are saved from last to first. With false, nothing is reloaded.
  ApplySystemSetup(used.mid(0, 3), false);
  EXPECT_EQ(log, QStringList({"Donor:save", "Contact:save", "Security:save"}));
  log.clear();
  // With true, the pages are reloaded in forward order once every save has run in reverse.
  ApplySystemSetup(used.mid(0, 2), true);
  EXPECT_EQ(log, QStringList({"Contact:save", "Security:save", "Security:load", "Contact:load"}));

  log.clear();
  forms[1]->FailSave = true;
  // Contact's save throws: Security is never saved, no page is reloaded, and the error passes out
  // unchanged.
  EXPECT_EQ(ErrorOf([&] { ApplySystemSetup(used.mid(0, 3), true); }), "cannot save");
  EXPECT_EQ(log, QStringList({"Donor:save", "Contact:save"}));

  log.clear();
  forms[2]->Complete = false;
  TSystemSetupCondition condition(registry);
  // Donor's page answers incomplete, yet all six pages are asked rather than stopping at the first
  // failure.
  EXPECT_FALSE(condition.IsSatisfied());
  EXPECT_EQ(log.size(), 6) << "every page is asked";
}

} // namespace
