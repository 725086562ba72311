#include "Donation/VantoDonation.h"
#include "Donation/Widgets/VantoDonationWidgets.h"
#include "KivVCL/Widgets/KivPrompter.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

class AnsweringPrompter : public TKivPrompter
{
public:
  AnsweringPrompter() { SetKivPrompter(this); }
  ~AnsweringPrompter() override { SetKivPrompter(nullptr); }
  QMessageBox::StandardButton Question(QWidget *, const QString &question, QMessageBox::StandardButtons buttons) override
  {
    questions << question;
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return answer;
  }
  QMessageBox::StandardButton answer = QMessageBox::Yes;
  QStringList questions;
};

TEST(DonationWidgets, InstallTheSettingsPageAndQuestionsAndTakeThemAwayAgain)
{
  TVantoDonationModule module;
  AnsweringPrompter prompter;
  {
    TVantoDonationWidgets widgets(module);
    EXPECT_NE(module.PropForm(), nullptr);
    EXPECT_TRUE(module.Confirm("Continue?"));
    prompter.answer = QMessageBox::No;
    EXPECT_FALSE(module.Confirm("Continue?"));
    prompter.answer = QMessageBox::Cancel;
    EXPECT_FALSE(module.Confirm("Continue?"));
    EXPECT_EQ(prompter.questions.size(), 3);
    // No security manager: no screen is allowed.
    EXPECT_EQ(ErrorOf([&] { module.DeleteBatch(1, "DELETE"); }), "Screen (Donation.DeleteBatch) not allowed for this user.");
  }
  prompter.answer = QMessageBox::Yes;
  EXPECT_EQ(module.PropForm(), nullptr);
  EXPECT_FALSE(module.Confirm("Continue?"));
  EXPECT_EQ(prompter.questions.size(), 3);
}

} // namespace
