/*
 * Exercises the assessment-scheme window: a scheme grid with each scheme's total, and below it a
 * grid of the current scheme's RC distributions. The fixture fills three RCs and two schemes.
 * AddDistribution writes rows through the form's distribution table, so the tests see both the
 * grids' text and the stored rows. Percentages are held as hundredths, and a scheme's total may
 * not pass 100%.
 */
#include "Accounting/VantoPercent.h"
#include "Accounting/Widgets/VantoManageAssessmentsFrm.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/Widgets/CoolComboBox.h"
#include "tests/support/ModelRows.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractItemDelegate>
#include <QLabel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh database and a RecordingUi whose errors list gathers the messages the
// form reports.
class ManageAssessments : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db.Open(connection);
    connection.ExecuteCommand(
        "INSERT INTO Rc (RcID, Code, Description) VALUES (1, 'R1', 'Admin'), (2, 'R2', 'Field'), (3, 'R3', 'Office')");
    connection.ExecuteCommand(
        "INSERT INTO AssessmentScheme (AssessmentSchemeID, Code, Description) VALUES (1, 'A', 'Admin fee'), (2, 'B', 'None')");
    form = std::make_unique<TVantoManageAssessmentsForm>(&connection);
    form->show();
  }

  // Adds a distribution to the current scheme as typed into the grid.
  void AddDistribution(const QString &rc, const QString &typedPercent)
  {
    // The row goes to whichever scheme is current, which is the first one ("A") unless the test
    // has moved.
    TVantoAssessmentTable &distributions = form->Distributions();
    distributions.Append();
    distributions.SetRcCode(rc);
    distributions.SetPercentageTimes100(ParsePercentTimes100(typedPercent));
    distributions.Post();
  }

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  RecordingUi ui;
  std::unique_ptr<TVantoManageAssessmentsForm> form;
};

TEST_F(ManageAssessments, DistributionsOfTheCurrentSchemeLargestFirstWithTheTotal)
{
  // Save and Cancel follow the scheme table's edit state: they are enabled on Edit and disabled
  // again after Cancel.
  EXPECT_FALSE(form->SaveAction()->isEnabled());
  form->Schemes().Edit();
  EXPECT_TRUE(form->SaveAction()->isEnabled());
  EXPECT_TRUE(form->CancelAction()->isEnabled());
  form->Schemes().Cancel();
  EXPECT_FALSE(form->CancelAction()->isEnabled());
  EXPECT_EQ(form->DistributionsLbl()->text(), "Distributions for \"Admin fee\":");
  EXPECT_TRUE(form->DistributionGrid()->isVisible());
  AddDistribution("R1", "7.5");
  AddDistribution("R2", "2.125");
  AddDistribution("R3", "10");
  // Rows sort by percentage, largest first. "2.125" is stored as 212 hundredths and shown as
  // 2.12%.
  EXPECT_EQ(ModelRows(*form->DistributionGrid()->model()), QStringList({"R3|10.00%", "R1|7.50%", "R2|2.12%"}));
  // Scheme A's total is 750 + 212 + 1000 = 1962 hundredths, shown as 19.62%. A scheme without rows
  // shows 0.00%.
  EXPECT_EQ(ModelRows(*form->SchemeGrid()->model()), QStringList({"A|Admin fee|19.62%", "B|None|0.00%"}));
  QStringList stored;
  QueryStrings(connection, "SELECT RcCode || '=' || PercentageTimes100 || '=' || AssessmentSchemeID FROM Assessment ORDER BY RcCode",
               stored);
  EXPECT_EQ(stored, QStringList({"R1=750=1", "R2=212=1", "R3=1000=1"}));

  form->Schemes().Next();
  EXPECT_EQ(form->DistributionsLbl()->text(), "Distributions for \"None\":");
  EXPECT_EQ(ModelRows(*form->DistributionGrid()->model()), QStringList());
  // While a new scheme is being appended, the label and distribution grid are hidden until Cancel.
  form->Schemes().Append();
  EXPECT_FALSE(form->DistributionGrid()->isVisible());
  EXPECT_FALSE(form->DistributionsLbl()->isVisible());
  form->Schemes().Cancel();
  EXPECT_TRUE(form->DistributionGrid()->isVisible());
}

TEST_F(ManageAssessments, ASchemeNeverPassesAHundredPercent)
{
  AddDistribution("R1", "60");
  AddDistribution("R2", "40");
  EXPECT_EQ(ModelRows(*form->SchemeGrid()->model()).first(), "A|Admin fee|100.00%");
  // Raising the 40 % row by a hundredth through the grid is refused and changes nothing.
  QAbstractItemModel *model = form->DistributionGrid()->model();
  EXPECT_EQ(model->data(model->index(1, 1), Qt::EditRole).toString(), "40.00");
  // Row 1 is R2. Since 60 + 40.01 would make 100.01%, setData fails and reports exactly one error.
  EXPECT_FALSE(model->setData(model->index(1, 1), "40.01"));
  ASSERT_EQ(ui.errors.size(), 1);
  EXPECT_EQ(ui.errors.first(), "This action would cause an assessment scheme to total more than 100%.");
  // Text that is no number is refused with the conversion message.
  EXPECT_FALSE(model->setData(model->index(1, 1), ""));
  // Empty text is refused with a conversion message, and both refusals leave the rows unchanged.
  EXPECT_EQ(ui.errors.last(), "'' is not a valid floating point value");
  EXPECT_EQ(ModelRows(*form->DistributionGrid()->model()), QStringList({"R1|60.00%", "R2|40.00%"}));
}

TEST_F(ManageAssessments, TheRcColumnDropsDownTheRcsAndTakesTheListsSpelling)
{
  AddDistribution("R1", "5");
  QTableView *grid = form->DistributionGrid();
  const QModelIndex rc = grid->model()->index(0, 0);
  QAbstractItemDelegate *delegate = grid->itemDelegateForIndex(rc);
  std::unique_ptr<QWidget> editor(delegate->createEditor(grid->viewport(), QStyleOptionViewItem(), rc));
  auto *combo = dynamic_cast<TCoolComboBox *>(editor.get());
  ASSERT_NE(combo, nullptr);
  // The editor lists all three RCs, and entry 1's column texts are its code and description.
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->ColumnTexts(1), QStringList({"R2", "Field"}));
  delegate->setEditorData(combo, rc);
  EXPECT_EQ(combo->currentText(), "R1");
  combo->setEditText("r2");
  // The typed "r2" is matched against the list regardless of case and stored with the list's
  // spelling "R2", with no error reported.
  delegate->setModelData(combo, grid->model(), rc);
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT RcCode FROM Assessment", "").toString(), "R2");
  EXPECT_TRUE(ui.errors.isEmpty());
}

} // namespace
