/*
 * Checks that TVantoDonationWidgets installs the settings page and a Yes/No/Cancel Confirm on the
 * module while it lives, and takes both away when it is destroyed. Only Yes confirms. After
 * removal, Confirm returns false without asking the prompter, so the question count stays at 3.
 */
#include "Donation/VantoDonation.h"
#include "Donation/Widgets/VantoDonationWidgets.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

// The inner block ends the widgets' lifetime before the checks at the end of the test.
TEST(DonationWidgets, InstallTheSettingsPageAndQuestionsAndTakeThemAwayAgain)
{
  TVantoDonationModule module;
  ScriptedPrompter prompter;
  {
    TVantoDonationWidgets widgets(module);
    EXPECT_NE(module.PropForm(), nullptr);
    prompter.answers = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    EXPECT_TRUE(module.Confirm("Continue?"));
    EXPECT_FALSE(module.Confirm("Continue?"));
    EXPECT_FALSE(module.Confirm("Continue?"));
    EXPECT_EQ(prompter.questions.size(), 3);
    EXPECT_EQ(prompter.questionButtons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // No security manager: no screen is allowed.
    EXPECT_EQ(ErrorOf([&] { module.DeleteBatch(1, "DELETE"); }), "Screen (Donation.DeleteBatch) not allowed for this user.");
  }
  prompter.answers = {QMessageBox::Yes};
  EXPECT_EQ(module.PropForm(), nullptr);
  EXPECT_FALSE(module.Confirm("Continue?"));
  EXPECT_EQ(prompter.questions.size(), 3);
}

} // namespace
