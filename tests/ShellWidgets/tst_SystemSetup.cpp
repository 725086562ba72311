/*
 * Tests the system set-up dialog, which gathers the settings pages of every registered module into
 * one tab control. While the dialog is open, each module's own form loses its pages, and the form
 * gets them back in their old order when the dialog is destroyed. Loading runs through the modules
 * in registry order, and saving runs in the reverse order. The fake pages write each load and save
 * into a shared log, and a save can be told to throw so that the test can check the error
 * handling.
 */
#include "Shell/Widgets/VantoModulePropFrm.h"
#include "Shell/VantoModuleRegistry.h"
#include "Shell/Widgets/VantoSystemSetupFrm.h"
#include "tests/Shell/FakeModule.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/UserEvents.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Settings pages with the given captions that write load and save calls into a log.
class FakePages : public TVantoModulePropFormWidget
{
public:
  // The log is held by reference, so it must outlive the pages; the fixture declares it first.
  FakePages(TVantoModule *module, const QStringList &captions, QStringList &log) : TVantoModulePropFormWidget(module), fLog(log)
  {
    for (const QString &caption : captions)
      PageControl1()->addTab(new QWidget, caption);
  }
  void LoadSettings() override { fLog << Module()->GetModuleName() + ":load"; }
  void SaveSettings() override
  {
    // The save is logged before the failure is thrown, so a failing module still shows in the log.
    fLog << Module()->GetModuleName() + ":save";
    if (FailSave)
      throw EKivError(QStringLiteral("The base currency is missing."));
  }
  bool IsSetupComplete() override { return true; }
  bool FailSave = false;

private:
  QStringList &fLog;
};

QStringList Captions(QTabWidget *tabs)
{
  QStringList captions;
  for (int i = 0; i < tabs->count(); ++i)
    captions << tabs->tabText(i);
  return captions;
}

class SystemSetup : public ::testing::Test
{
protected:
  SystemSetup()
  {
    // Security and Donor have no pages but still take part in load and save.
    const std::vector<std::pair<QString, QStringList>> declared{
        {"Security", {}}, {"Contact", {"International", "Contact"}}, {"Donor", {}}, {"Accounting", {"Accounting"}}};
    for (const auto &[name, captions] : declared) {
      modules.push_back(std::make_unique<FakeModule>(name));
      auto pages = std::make_unique<FakePages>(modules.back().get(), captions, log);
      forms.push_back(pages.get());
      modules.back()->SetPropForm(std::move(pages));
      registry.RegisterModule(modules.back().get());
    }
    registry.OrderModules();
  }

  QStringList log;
  RecordingUi ui;
  std::vector<std::unique_ptr<FakeModule>> modules;
  std::vector<FakePages *> forms;
  TVantoModuleRegistry registry;
};

TEST_F(SystemSetup, BorrowsPagesInLoadOrderAndHandsThemBack)
{
  {
    TVantoSystemSetupForm dialog(registry);
    // Only Contact and Accounting give pages. Contact's pages appear as Contact, International,
    // the reverse of the form's own order.
    EXPECT_EQ(Captions(dialog.PageControl1()), QStringList({"Contact", "International", "Accounting"}));
    EXPECT_EQ(log, QStringList({"Security:load", "Contact:load", "Donor:load", "Accounting:load"}));
    // While the dialog holds them, the module's form has no tabs left.
    EXPECT_EQ(forms[1]->PageControl1()->count(), 0);
  }
  EXPECT_EQ(Captions(forms[1]->PageControl1()), QStringList({"International", "Contact"}));
  EXPECT_EQ(Captions(forms[3]->PageControl1()), QStringList{"Accounting"});
}

TEST_F(SystemSetup, ApplySavesAndReloadsOkSavesAndCloses)
{
  TVantoSystemSetupForm dialog(registry);
  log.clear();
  dialog.ApplyBtn()->click();
  // Apply saves in reverse registry order and then reloads every module in registry order.
  EXPECT_EQ(log, QStringList({"Accounting:save", "Donor:save", "Contact:save", "Security:save", "Security:load", "Contact:load",
                              "Donor:load", "Accounting:load"}));
  log.clear();
  dialog.OKBtn()->click();
  EXPECT_EQ(log, QStringList({"Accounting:save", "Donor:save", "Contact:save", "Security:save"}));
  EXPECT_EQ(dialog.ModalResult(), mrOk);
}

TEST_F(SystemSetup, FailedSaveIsShownAndTheDialogStaysOpen)
{
  forms[3]->FailSave = true;
  TVantoSystemSetupForm dialog(registry);
  log.clear();
  ClickThroughEvents(dialog.OKBtn());
  // The error goes to the installed interface.
  EXPECT_EQ(ui.errors, QStringList{"The base currency is missing."});
  // Accounting is saved first, and its failure stops the saves of the other three.
  EXPECT_EQ(log, QStringList{"Accounting:save"});
  // The result stays mrNone, so the dialog stays open.
  EXPECT_EQ(dialog.ModalResult(), mrNone);
}

} // namespace
