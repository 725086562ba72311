/*
 * Tests that a Qt table view, bound to a Gender list table through TKivDataSetModel, follows the
 * table's posts, deletes, edits, hidden fields and closing. SetUp builds each test's state in a
 * fixed order: it opens the test database, creates the Gender table with two rows, opens the table
 * sorted by Description, then hands the table to the model and the model to the view. Shown reads
 * the texts through the view's own model, so each assertion checks what the view would display.
 * Tests change data through the table, a field link or setData, then compare the view and, where
 * posting matters, the database.
 */
#include "Data/VantoIdSchema.h"
#include "Data/VantoListTable.h"
#include "KivVCL/KivDataSetModel.h"
#include "KivVCL/KivFieldDataLink.h"
#include "KivVCL/KivQuery.h"
#include "tests/support/SampleListTables.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QTableView>

namespace {

// A table view over the Gender list, shown offscreen.
class DataSetView : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The connection must be open before any command; the rows are inserted before the table
    // opens, so the model's first load already holds both of them.
    db.Open(connection);
    connection.ExecuteCommand(VantoIdSchema::CitextExtensionSql());
    for (const QString &sql : TVantoListTable::CreateTableSql("Gender"))
      connection.ExecuteCommand(sql);
    connection.ExecuteCommand("INSERT INTO Gender VALUES (1, 'female'), (2, 'male')");
    table.SetConnection(&connection);
    // The Description sort sets every expected order below, e.g. diverse, female, male.
    table.SetSort("Description");
    table.Open();
    model.SetDataSet(&table);
    view.setModel(&model);
    view.show();
  }

  // The texts the view shows in Column, top to bottom.
  QStringList Shown(int column)
  {
    QStringList texts;
    for (int row = 0; row < view.model()->rowCount(); ++row)
      texts << view.model()->index(row, column).data().toString();
    return texts;
  }

  // Members are destroyed in reverse order, so the view goes before the model it shows, and the
  // table outlives the model.
  TestDatabase db;
  TVantoConnection connection;
  TSampleGenderTable table;
  TKivDataSetModel model;
  QTableView view;
};

TEST_F(DataSetView, ShowsPostsAndDeletes)
{
  // Column 0 is GenderID and column 1 is Description.
  EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal).toString(), "Description");
  EXPECT_EQ(Shown(1), QStringList({"female", "male"}));

  table.AddItem(3, "diverse");
  EXPECT_EQ(Shown(1), QStringList({"diverse", "female", "male"}));

  table.FindIDOrFail(2);
  table.Delete();
  EXPECT_EQ(Shown(1), QStringList({"diverse", "female"}));

  // Another component on the same table posts: the view follows its own table's refresh.
  TSampleGenderTable other;
  other.SetConnection(&connection);
  other.Open();
  other.AddItem(4, "agender");
  // agender sorts first, and male stays gone, so the earlier delete was posted.
  EXPECT_EQ(Shown(1), QStringList({"agender", "diverse", "female"}));
}

TEST_F(DataSetView, EditingACellPostsAndARefusedValueChangesNothing)
{
  const QModelIndex cell = model.index(0, 1);
  // The new text is in the database straight after setData, so the edit was posted rather than
  // left pending.
  EXPECT_TRUE(view.model()->setData(cell, "Female"));
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT Description FROM Gender WHERE GenderID = 1", QVariant()).toString(), "Female");

  // "male" already belongs to row 2; the refused post leaves the table browsing and both rows as
  // they were.
  EXPECT_FALSE(view.model()->setData(model.index(0, 1), "male")) << "a duplicate description";
  EXPECT_EQ(table.State(), dsBrowse);
  EXPECT_EQ(Shown(1), QStringList({"Female", "male"}));
}

TEST_F(DataSetView, EditingACellWhileAnotherRowIsPendingChangesTheRowShown)
{
  struct Case {
    const char *Name;
    bool Insert;
    const char *Pending;
    int Row;
    QStringList Shown;
  };
  const QList<Case> cases = {
      // female is renamed and moves behind male; the cell edited is male's.
      {"PendingEditMovesTheRecord", false, "zfemale", 1, {"other", "zfemale"}},
      // A pending new row sorts before the others; the cell edited is male's.
      {"PendingInsertShiftsTheRows", true, "a", 1, {"a", "female", "other"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case resets the two rows and refreshes, so it never sees the result of the case before.
    connection.ExecuteCommand("DELETE FROM Gender");
    connection.ExecuteCommand("INSERT INTO Gender VALUES (1, 'female'), (2, 'male')");
    table.Refresh();
    table.First();
    if (c.Insert) {
      table.Append();
      table.SetID(3);
    } else {
      table.Edit();
    }
    table.SetDescription(c.Pending);
    EXPECT_TRUE(view.model()->setData(model.index(c.Row, 1), "other"));
    EXPECT_EQ(Shown(1), c.Shown);
    // GenderID 2 is male, so the edit reached the row shown at that index, not the current record;
    // Shown also includes the pending text, so that row was posted too.
    EXPECT_EQ(QueryOptionalValue(connection, "SELECT Description FROM Gender WHERE GenderID = 2", QVariant()).toString(), "other");
  }
}

TEST_F(DataSetView, HiddenFieldsAreNotColumnsAndAFieldLinkFollowsTheCursor)
{
  // With GenderID hidden, Description becomes column 0, which is why Shown(0) is used below.
  table.FieldByName("GenderID").SetVisible(false);
  table.Refresh();
  EXPECT_EQ(view.model()->columnCount(), 1);

  TKivFieldDataLink link;
  QStringList shown;
  link.OnDataChange = [&](TKivFieldDataLink &l) { shown << l.Value().toString(); };
  link.SetDataSet(&table);
  link.SetFieldName("Description");
  // Setting the data set and field already notifies the link, with the first row in sort order.
  EXPECT_EQ(shown.last(), "female");
  shown.clear();
  table.Last();
  // Moving to the last row sends exactly one change.
  EXPECT_EQ(shown, QStringList({"male"}));
  link.UpdateRecord("men");
  EXPECT_EQ(table.State(), dsEdit);
  table.Post();
  EXPECT_EQ(shown.last(), "men");
  EXPECT_EQ(Shown(0), QStringList({"female", "men"}));
}

TEST_F(DataSetView, ClosingWhileControlsAreDisabledEmptiesTheView)
{
  // With controls disabled, the view still reports no rows and no columns after the close, and it
  // is repainted while the table is closed.
  table.DisableControls();
  table.Close();
  EXPECT_EQ(view.model()->columnCount(), 0);
  EXPECT_EQ(view.model()->rowCount(), 0);
  view.repaint();
  table.Open();
  table.EnableControls();
  EXPECT_EQ(Shown(1), QStringList({"female", "male"}));
}

} // namespace
