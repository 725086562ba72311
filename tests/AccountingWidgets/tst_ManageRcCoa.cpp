#include "Accounting/Widgets/VantoManageRcCoaFrm.h"
#include "KivVCL/KivQuery.h"
#include "tests/support/FailureOf.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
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
    form->RcGrid()->setFocus();
    QApplication::processEvents();
  }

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
  QApplication::clipboard()->setText("just one field");
  EXPECT_EQ(FailureOf([&] { form->PasteActionExecute(); }), "Clipboard does not contain rows or columns.");
}

TEST_F(ManageRcCoa, DeletingAnRcTakesItsCombinationsAlong)
{
  connection.ExecuteCommand("INSERT INTO Coa (CoaID, Code, Description) VALUES (1, 'C1', 'Gifts')");
  connection.ExecuteCommand("INSERT INTO ValidRcCoa VALUES (1, 'C1', 'R1')");
  form = std::make_unique<TVantoManageRcCoaForm>(&connection);
  EXPECT_EQ(form->ComboGrid()->model()->rowCount(), 1);
  form->DeleteAction()->trigger();
  EXPECT_EQ(Rcs(), QStringList());
  EXPECT_EQ(QueryValueDef(connection, "SELECT COUNT(*) FROM ValidRcCoa", -1).toInt(), 0);
  EXPECT_EQ(form->ComboGrid()->model()->rowCount(), 0);
}

} // namespace
