/*
 * Covers the RC/COA window: a grid of RCs and a grid of valid RC–COA combinations filtered by RC
 * or COA code. It also covers pasting RC rows from the clipboard and copying one code's
 * combinations to another through a dialog. The form reads its grids when created, so each fixture
 * fills the database before building it. RcCoaCombinations starts with R1 paired to C1 and C2, and
 * R2 paired to C1 only.
 */
#include "Accounting/Widgets/VantoManageRcCoaFrm.h"
#include "Accounting/Widgets/VantoRcCoaComboCopyFrm.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/Widgets/CoolComboBox.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ModelRows.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class ManageRcCoa : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db.Open(connection);
    connection.ExecuteCommand("INSERT INTO Rc (RcID, Code, Description) VALUES (1, 'R1', 'Admin')");
    form = std::make_unique<TVantoManageRcCoaForm>(&connection);
    form->show();
    // The RC grid is focused and events are processed, because the paste and delete actions below
    // work on RCs.
    form->RcGrid()->setFocus();
    QApplication::processEvents();
  }

  // Returns RCs as stored, each as "Code=Description=IsGeneral", in code order.
  QStringList Rcs()
  {
    QStringList rows;
    QueryStrings(connection, "SELECT Code || '=' || Description || '=' || IsGeneral FROM Rc ORDER BY Code", rows);
    return rows;
  }

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  std::unique_ptr<TVantoManageRcCoaForm> form;
};

TEST_F(ManageRcCoa, PastedRcRowsAreAddedInOneTransaction)
{
  // Tabs separate columns and newlines separate rows. The third column fills IsGeneral, and all
  // pasted rows are stored together.
  QApplication::clipboard()->setText("R2\tField\ttrue\nR3\tOffice\tfalse\n");
  form->PasteAction()->trigger();
  EXPECT_EQ(Rcs(), QStringList({"R1=Admin=false", "R2=Field=true", "R3=Office=false"}));
  EXPECT_EQ(form->RcGrid()->model()->rowCount(), 3);
}

TEST_F(ManageRcCoa, ABadPastedRowLeavesNothing)
{
  // The third row repeats R1's description.
  QApplication::clipboard()->setText("R2\tField\nR3\tOffice\nR4\tadmin\n");
  EXPECT_THROW(form->PasteActionExecute(), EKivError);
  EXPECT_EQ(Rcs(), QStringList({"R1=Admin=false"}));
  EXPECT_EQ(form->RcGrid()->model()->rowCount(), 1);
  // Text with neither a tab nor a newline is not taken as rows.
  QApplication::clipboard()->setText("just one field");
  EXPECT_EQ(ErrorOf([&] { form->PasteActionExecute(); }), "Clipboard does not contain rows or columns.");
}

TEST_F(ManageRcCoa, DeletingAnRcTakesItsCombinationsAlong)
{
  connection.ExecuteCommand("INSERT INTO Coa (CoaID, Code, Description) VALUES (1, 'C1', 'Gifts')");
  connection.ExecuteCommand("INSERT INTO ValidRcCoa VALUES (1, 'C1', 'R1')");
  // The form is rebuilt after the inserts so that the combination grid loads the new pair.
  form = std::make_unique<TVantoManageRcCoaForm>(&connection);
  EXPECT_EQ(form->ComboGrid()->model()->rowCount(), 1);
  // Deleting R1 also removes its ValidRcCoa row, and the combination grid empties.
  form->DeleteAction()->trigger();
  EXPECT_EQ(Rcs(), QStringList());
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT COUNT(*) FROM ValidRcCoa", -1).toInt(), 0);
  EXPECT_EQ(form->ComboGrid()->model()->rowCount(), 0);
}

class RcCoaCombinations : public ManageRcCoa
{
protected:
  // Replaces the parent's SetUp with three RCs, two COAs and the pairs R1–C1, R1–C2 and R2–C1.
  void SetUp() override
  {
    db.Open(connection);
    connection.ExecuteCommand(
        "INSERT INTO Rc (RcID, Code, Description) VALUES (1, 'R1', 'Admin'), (2, 'R2', 'Field'), (3, 'R3', 'Office')");
    connection.ExecuteCommand("INSERT INTO Coa (CoaID, Code, Description) VALUES (1, 'C1', 'Gifts'), (2, 'C2', 'Grants')");
    connection.ExecuteCommand("INSERT INTO ValidRcCoa VALUES (1, 'C1', 'R1'), (2, 'C2', 'R1'), (3, 'C1', 'R2')");
    form = std::make_unique<TVantoManageRcCoaForm>(&connection);
  }

  // Returns the COA codes paired with one RC, in code order.
  QStringList Pairs(const QString &rc)
  {
    QStringList rows;
    QueryStrings(connection, "SELECT CoaCode FROM ValidRcCoa WHERE RcCode = '" + rc + "' ORDER BY CoaCode", rows);
    return rows;
  }
};

TEST_F(RcCoaCombinations, TheFilterShowsTheCombinationsOfOneCodeAndShowAllEveryOne)
{
  // The filter starts by COA with no code chosen, and Show All is off.
  EXPECT_EQ(form->FilterByComboBox()->currentText(), "COA");
  EXPECT_FALSE(form->ShowAllBtn()->isEnabled());
  form->Pages()->setCurrentWidget(form->RcGrid());
  // On the RC page, the filter and copy actions name the current RC row.
  EXPECT_EQ(form->FilterAction()->text(), "Filter By: RC = R1");
  EXPECT_EQ(form->CopyAction()->text(), "Copy Valid Combinations to another RC");
  form->FilterAction()->trigger();
  EXPECT_EQ(form->FilterByComboBox()->currentText(), "RC");
  EXPECT_EQ(form->FilterByBox()->currentText(), "R1");
  // Each combination row carries the RC, the COA and "RC description - COA description".
  EXPECT_EQ(ModelRows(*form->ComboGrid()->model()), QStringList({"R1|C1|Admin - Gifts", "R1|C2|Admin - Grants"}));
  EXPECT_TRUE(form->ShowAllBtn()->isEnabled());
  EXPECT_TRUE(form->CopyCombinationsBtn()->isEnabled());

  // Another kind lists its own codes and, with none chosen, shows everything.
  form->FilterByComboBox()->setCurrentIndex(0);
  EXPECT_EQ(form->FilterByBox()->currentText(), "");
  EXPECT_EQ(form->ComboGrid()->model()->rowCount(), 3);
  form->FilterByBox()->setCurrentIndex(form->FilterByBox()->findText("C1"));
  EXPECT_EQ(form->ComboGrid()->model()->rowCount(), 2);
  form->ShowAllBtn()->click();
  EXPECT_EQ(form->ComboGrid()->model()->rowCount(), 3);
  // After Show All clears the filter, copying is off.
  EXPECT_FALSE(form->CopyCombinationsBtn()->isEnabled());
}

TEST_F(RcCoaCombinations, CopyCombinationsGivesTheTargetTheSourcesPartners)
{
  QString copiedFrom;
  // Replacing CopyDialog lets the test see the kind and source the action passes without opening
  // the dialog.
  form->CopyDialog = [&](TVantoConnection &, TRcCoaKind kind, const QString &source) {
    copiedFrom = VantoRcCoaEdits::KindName(kind) + " " + source;
    return false;
  };
  form->Pages()->setCurrentWidget(form->RcGrid());
  form->CopyAction()->trigger();
  EXPECT_EQ(copiedFrom, "RC R1");

  TVantoRcCoaComboCopyForm dialog(&connection, TRcCoaKind::Rc, "R1");
  EXPECT_EQ(dialog.MainLbl()->text(), "Copy Valid Combinations to another RC");
  EXPECT_EQ(dialog.RemoveExtraCombinationsBox()->text(), "Remove combinations not associated with original RC");
  EXPECT_EQ(dialog.FromBox()->currentText(), "R1");
  EXPECT_FALSE(dialog.FromBox()->isEnabled());
  // The target list holds every RC except the source, so R2 and R3.
  EXPECT_EQ(dialog.ToBox()->count(), 2);
  EXPECT_EQ(dialog.ToBox()->findText("R1"), -1);
  // OK stays off until a target is chosen.
  EXPECT_FALSE(dialog.OKBtn()->isEnabled());
  dialog.ToBox()->setCurrentIndex(dialog.ToBox()->findText("R3"));
  EXPECT_TRUE(dialog.OKBtn()->isEnabled());
  dialog.OKBtnClick();
  // R3 had no pairs and receives both of R1's.
  EXPECT_EQ(Pairs("R3"), QStringList({"C1", "C2"}));

  // R2 keeps only R1's partners with the box set; without it, it only gains.
  connection.ExecuteCommand("DELETE FROM ValidRcCoa WHERE RcCode = 'R1' AND CoaCode = 'C2'");
  connection.ExecuteCommand("INSERT INTO ValidRcCoa VALUES (9, 'C2', 'R2')");
  TVantoRcCoaComboCopyForm keep(&connection, TRcCoaKind::Rc, "R1");
  keep.ToBox()->setCurrentIndex(keep.ToBox()->findText("R2"));
  keep.OKBtnClick();
  // Without the box R2 only gains, so its extra C2 stays.
  EXPECT_EQ(Pairs("R2"), QStringList({"C1", "C2"}));
  TVantoRcCoaComboCopyForm exact(&connection, TRcCoaKind::Rc, "R1");
  exact.ToBox()->setCurrentIndex(exact.ToBox()->findText("R2"));
  exact.RemoveExtraCombinationsBox()->setChecked(true);
  exact.OKBtnClick();
  // With the box checked, R2 is cut down to R1's single partner.
  EXPECT_EQ(Pairs("R2"), QStringList({"C1"}));
}

} // namespace
