/*
 * Tests the period-closing window and the period picker. Closing asks for confirmation through the
 * prompter, moves the open-period property forward by one month, reports the closed period and
 * allows one close per window. The picker builds a period from month and year boxes and, with a
 * limit, refuses later months.
 */
#include "Accounting/VantoAccounting.h"
#include "Accounting/VantoPeriods.h"
#include "Accounting/Widgets/VantoManagePeriodFrm.h"
#include "Accounting/Widgets/VantoPickPeriodFrm.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(ManagePeriods, ClosingAskedAndConfirmedMovesThePeriodOnceAndDisablesTheButton)
{
  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  db.Open(connection);
  TVantoAccountingModule module;
  module.Connect(&connection);
  const int today = PeriodOfDate(QDate::currentDate());
  // The open period is two months back, so its single requirement shows as met and closing is
  // possible.
  connection.SetIntProp(vpVANTOOpenPeriod, today - 2);
  RecordingUi ui;
  ScriptedPrompter prompter;
  {
    TVantoPeriodManageForm form(&module);
    EXPECT_EQ(form.OpenPeriodLbl()->text(), PeriodName(today - 2));
    EXPECT_EQ(form.RequirementList()->count(), 1);
    EXPECT_EQ(form.RequirementList()->item(0)->checkState(), Qt::Checked);
    ASSERT_TRUE(form.ClosePeriodBtn()->isEnabled());

    prompter.answers = {QMessageBox::No};
    // Answering No leaves the open period as it was.
    form.ClosePeriodBtnClick();
    EXPECT_EQ(connection.GetIntProp(vpVANTOOpenPeriod), today - 2);

    prompter.answers = {QMessageBox::Yes};
    form.ClosePeriodBtnClick();
    EXPECT_EQ(connection.GetIntProp(vpVANTOOpenPeriod), today - 1);
    EXPECT_EQ(prompter.questions.last(), "Are you sure you want to close the period: " + PeriodName(today - 2));
    EXPECT_EQ(ui.messages, QStringList({"The period (" + PeriodName(today - 2) + ") has been closed."}));
    // The next month's requirements are met too, but one closing per opened window.
    EXPECT_EQ(form.OpenPeriodLbl()->text(), PeriodName(today - 1));
    // The button stays off even though the next month is also eligible.
    EXPECT_FALSE(form.ClosePeriodBtn()->isEnabled());
  }
  module.Disconnect();
}

TEST(PickPeriodForm, WithALimitOKIsOffForALaterMonth)
{
  const int june2006 = PeriodIndex(6, 2006);
  // Passing true makes June 2006 the latest month OK accepts, and the year box offers 26 years.
  TVantoPickPeriodForm form(june2006, true);
  EXPECT_EQ(form.YearBox()->count(), 26);
  EXPECT_EQ(form.ChosenPeriod(), june2006);
  EXPECT_TRUE(form.OKBtn()->isEnabled());
  // Month index 6 is July, and July 2006 is after the limit.
  form.MonthBox()->setCurrentIndex(6); // July
  EXPECT_FALSE(form.OKBtn()->isEnabled());
  // The year box holds each year as item data, and July 2005 comes before the limit.
  form.YearBox()->setCurrentIndex(form.YearBox()->findData(2005));
  EXPECT_TRUE(form.OKBtn()->isEnabled());
  EXPECT_EQ(form.ChosenPeriod(), PeriodIndex(7, 2005));
}

} // namespace
