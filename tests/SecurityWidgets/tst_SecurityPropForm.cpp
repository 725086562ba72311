// The SQL Server half of the Security settings page, offscreen, on a test database.

#include "KivVCL/KivQuery.h"
#include "Security/SecurityModule.h"
#include "Security/VantoCipher.h"
#include "Security/VantoDailyServerCode.h"
#include "Security/VantoSecurityVerifier.h"
#include "Security/Widgets/VantoSecurityModulePropFrm.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// The form is constructed with the module when the fixture is built. SetUp then opens the database
// into the connection, hands the connection to the module and loads the settings, so the form
// shows the database's values.
class SecurityPropForm : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db.Open(connection);
    module.SetConnection(&connection);
    form.LoadSettings();
  }

  // Severity and description of every log entry, oldest first.
  QStringList LogEntries()
  {
    QStringList entries;
    const PgResult rows = connection.Execute(QStringLiteral("SELECT Severity, Description FROM TblBkUp ORDER BY TblBkUpId"));
    for (int row = 0; row < rows.RowCount(); ++row)
      entries << rows.Text(row, 0) + QLatin1Char(' ') + Decrypt(rows.Text(row, 1), TVantoCipherKey::Log);
    return entries;
  }

  RecordingUi ui;
  ScriptedPrompter prompter;
  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  TVantoSecurityModule module;
  TVantoSecurityModulePropForm form{&module};
};

TEST_F(SecurityPropForm, SwitchesAreLoadedShownAndLoggedWhenChanged)
{
  // These are the values the Modules schema starts with: database lock on, server lock off, so no
  // backup warning.
  EXPECT_EQ(form.LockDatabaseCheckBox()->checkState(), Qt::Checked);
  EXPECT_EQ(form.LockServerCheckBox()->checkState(), Qt::Unchecked);
  EXPECT_TRUE(form.BackupWarningLbl()->isHidden());
  EXPECT_EQ(form.SaPasswordLbl()->text(), "sa password: ******");

  // Switching the server lock on shows the warning and changes the password label before anything
  // is saved.
  form.LockServerCheckBox()->click();
  EXPECT_FALSE(form.BackupWarningLbl()->isHidden());
  EXPECT_EQ(form.SaPasswordLbl()->text(), "sa password until midnight: ******");
  // Only changes are logged. Of the three saves, the last one finds nothing changed, so the log
  // holds three entries. Adding logs severity 1 and removing logs severity 10.
  form.SaveSettings();
  form.LockServerCheckBox()->click();
  form.LockDatabaseCheckBox()->click();
  form.SaveSettings();
  form.SaveSettings();
  EXPECT_EQ(LogEntries(), QStringList({"1 Added Server Security Verification", "10 Removed Server Security Verification",
                                       "10 Removed Database Security Verification"}));
  EXPECT_FALSE(connection.GetBoolProp(vpLockServer));
  EXPECT_FALSE(connection.GetBoolProp(vpLockDatabase));
}

TEST_F(SecurityPropForm, AnUnlockGreysTheSwitchesShowsTheCodeAndCheckingASwitchEndsIt)
{
  form.LockServerCheckBox()->click();
  form.SaveSettings();
  // With no scripted answer the question is not answered Yes, so nothing is unlocked.
  form.UnlockServerBtn()->click();
  EXPECT_EQ(prompter.questions, QStringList{"Are you sure you want to temporarily unlock SQL Server?"});
  EXPECT_FALSE(UnlockedToday(connection)) << "only Yes unlocks";

  prompter.answers = {QMessageBox::Yes};
  form.UnlockServerBtn()->click();
  EXPECT_TRUE(UnlockedToday(connection));
  // While unlocked, both switches are partly checked and the label shows the day's code.
  EXPECT_EQ(form.LockDatabaseCheckBox()->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(form.LockServerCheckBox()->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(form.SaPasswordLbl()->text(), QStringLiteral("sa password until midnight: (%1)").arg(DailyServerCode()));
  EXPECT_EQ(LogEntries().last(), "10 SQL Server has been unlocked for the day.");

  // Greyed switches are kept as they are; a reload shows them greyed again.
  form.SaveSettings();
  EXPECT_TRUE(UnlockedToday(connection));
  form.LoadSettings();
  EXPECT_EQ(form.LockServerCheckBox()->checkState(), Qt::PartiallyChecked);

  // A click on a greyed switch makes it an ordinary checked one.
  form.LockDatabaseCheckBox()->click();
  EXPECT_EQ(form.LockDatabaseCheckBox()->checkState(), Qt::Checked);
  form.SaveSettings();
  EXPECT_FALSE(UnlockedToday(connection));
  EXPECT_TRUE(connection.GetBoolProp(vpLockServer));
}

TEST_F(SecurityPropForm, HelpIsShownAndHidden)
{
  EXPECT_TRUE(form.HelpMemo()->isHidden());
  EXPECT_EQ(form.ShowHelpBtn()->text(), "Show Help");
  form.ShowHelpBtn()->click();
  EXPECT_FALSE(form.HelpMemo()->isHidden());
  EXPECT_EQ(form.ShowHelpBtn()->text(), "Hide Help");
  const QStringList lines = form.HelpMemo()->toPlainText().split(QLatin1Char('\n'));
  // The help text has a fixed line count, and the checks pin one step, a blank line and the
  // closing note.
  EXPECT_EQ(lines.size(), 23);
  EXPECT_EQ(lines.at(11), "  4) Verify that users have no explicit permissions set ");
  EXPECT_EQ(lines.at(13), "");
  EXPECT_EQ(lines.last(), "  NOTE: Security verification will be suspended until after midnight.");
  form.ShowHelpBtn()->click();
  EXPECT_TRUE(form.HelpMemo()->isHidden());
}

} // namespace

namespace {

TEST_F(SecurityPropForm, PasswordExpirationIsLoadedSteppedOnlyWhileEnabledAndSaved)
{
  EXPECT_FALSE(form.ExpirationEnabledBox()->isChecked());
  // The days box runs from 30 to 400 and is disabled, with its label, until expiration is switched
  // on.
  EXPECT_EQ(form.ExpirationDaysEdit()->value(), 30);
  EXPECT_FALSE(form.ExpirationDaysEdit()->isEnabled());
  EXPECT_FALSE(form.DaysLbl()->isEnabled());
  EXPECT_EQ(form.ExpirationDaysEdit()->minimum(), 30);
  EXPECT_EQ(form.ExpirationDaysEdit()->maximum(), 400);

  form.ExpirationEnabledBox()->setChecked(true);
  EXPECT_TRUE(form.ExpirationDaysEdit()->isEnabled());
  // Stepping 15 from the minimum of 30 gives 45, which the save stores.
  form.ExpirationDaysEdit()->stepBy(15);
  form.SaveSettings();
  EXPECT_TRUE(connection.GetBoolProp(vpPasswordExpirationEnabled));
  EXPECT_EQ(connection.GetIntProp(vpPasswordExpirationDays), 45);

  connection.SetIntProp(vpPasswordExpirationDays, 400);
  form.LoadSettings();
  // Stepping past the maximum of 400 stays at 400.
  form.ExpirationDaysEdit()->stepBy(5);
  EXPECT_EQ(form.ExpirationDaysEdit()->value(), 400);
}

} // namespace
