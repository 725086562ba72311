/*
 * Drives the transaction grid with real key and mouse events and checks where the cursor lands,
 * what gets saved or reverted and which questions are asked. The fixture shows the grid in an
 * active window and fills it before each test, because focus-dependent moves only work once the
 * window is active. Helpers send events to whichever widget has focus or to the viewport, then
 * process events so the grid's reactions finish before the expectations run. The scripted prompter
 * is primed with answers beforehand and records each question, so a test fixes both the replies
 * and the questions it expects. TranGridWithoutInsert repeats the setup with insertion turned off,
 * so it has no new row.
 */
#include "Donation/Widgets/VantoTranGridActions.h"
#include "KivVCL/Widgets/CoolGridInplaceEdit.h"
#include "tests/DonationWidgets/SampleTranGrid.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/UserEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using Master = SampleTranGrid::Master;
using Detail = SampleTranGrid::Detail;

// Three transactions of two details each (lines 1-3, 4-6, 7-9) and, when insertion is
// allowed, the new row on line 10, in an active window.
class TranGridTest : public testing::Test
{
protected:
  // AllowInsert is set before Fill so the fill runs under the chosen setting. The ASSERT inside
  // this void helper only returns from the helper, not from the test.
  void Open(bool allowInsert = true)
  {
    form.resize(600, 420);
    grid = new SampleTranGrid(&form);
    grid->setGeometry(0, 0, 600, 420);
    grid->AllowInsert = allowInsert;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(RunEventsUntil([this] { return form.isActiveWindow(); }));
    grid->Fill(3, 2);
  }
  void SetUp() override { Open(); }

  // The cast assumes every master row the grid holds is a SampleTranGrid::Master.
  Master &Tran(int index) const { return static_cast<Master &>(*grid->MasterRows().at(size_t(index))); }
  // Moves to (Col, Line) and waits until the editor there has the focus.
  void FocusAt(int col, int line)
  {
    // Col is the column and Row is the 1-based line, so (1, 1) is the first transaction's master
    // line.
    grid->FocusCell(col, line);
    ASSERT_TRUE(RunEventsUntil([this] { return grid->InplaceEditor()->hasFocus(); }));
    ASSERT_EQ(grid->Col(), col);
    ASSERT_EQ(grid->Row(), line);
  }
  // Key events go to QApplication::focusWidget(), which is the inplace editor after FocusAt. The
  // text argument is the character the key produces, so it is left empty for navigation keys.
  // processEvents lets queued reactions finish before the caller checks anything.
  void Press(int key, const QString &text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
  }
  // Replaces the text of the focused cell as the user types it.
  void TypeOver(const QString &text)
  {
    // selectAll makes the first typed character replace the old text. Every character is sent with
    // the same key code and only the event text differs.
    grid->InplaceEditor()->selectAll();
    for (const QChar c : text)
      Press(Qt::Key_A, QString(c));
  }
  void ClickCell(int col, int line)
  {
    const QPointF at = QRectF(grid->visualRect(grid->model()->index(line - 1, col))).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
    QCoreApplication::processEvents();
  }
  // Returns (column, line) so one expectation can compare it with qMakePair.
  QPair<int, int> Cursor() const { return {grid->Col(), grid->Row()}; }

  // Members are destroyed in reverse order, so form, and with it the grid, goes before the
  // prompter.
  ScriptedPrompter prompter;
  QWidget form;
  // The grid is a child of form and is deleted with it, so the fixture never deletes it.
  SampleTranGrid *grid;
};

TEST_F(TranGridTest, TabWrapsInsideTheTransaction)
{
  FocusAt(3, 3);
  Press(Qt::Key_Tab, "\t");
  EXPECT_EQ(Cursor(), qMakePair(1, 1));
  Press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
  EXPECT_EQ(Cursor(), qMakePair(3, 3));
  Press(Qt::Key_Tab, "\t");
  Press(Qt::Key_Tab, "\t");
  Press(Qt::Key_Tab, "\t");
  EXPECT_EQ(Cursor(), qMakePair(2, 2)); // over the master's fund column and the indicator
  // Moving inside one transaction never asks a question.
  EXPECT_TRUE(prompter.questions.isEmpty());
}

TEST_F(TranGridTest, ClickingAnotherTransactionWhileModifiedAsksAndNoDiscardsTextAndNewDetails)
{
  FocusAt(1, 1);
  TypeOver("Changed");
  Tran(0).AddDetail(std::make_unique<Detail>(grid), true); // line 4; the next transaction moves down
  ASSERT_EQ(Tran(1).Line(), 5);
  prompter.answers = {QMessageBox::No};
  ClickCell(2, 6);
  EXPECT_EQ(prompter.questions, QStringList{"Save Changes?"});
  EXPECT_EQ(grid->Cells(1, 1), "Donor 0");
  EXPECT_EQ(Tran(0).Details().size(), 2u);
  EXPECT_EQ(Tran(1).Line(), 4);
  EXPECT_EQ(Cursor(), qMakePair(2, 5)); // the clicked cell, one line up
  EXPECT_EQ(grid->CurrentTransaction(), &Tran(1));
  EXPECT_TRUE(grid->saved.isEmpty());
}

TEST_F(TranGridTest, LeavingAModifiedTransactionSavesOnYesAndStaysOnCancel)
{
  FocusAt(1, 1);
  TypeOver("Changed");
  prompter.answers = {QMessageBox::Cancel};
  ClickCell(2, 5);
  EXPECT_EQ(Cursor(), qMakePair(1, 1));
  EXPECT_EQ(grid->Cells(1, 1), "Changed");

  prompter.answers = {QMessageBox::Yes};
  ClickCell(2, 5);
  EXPECT_EQ(grid->saved, QStringList{"Changed"});
  EXPECT_EQ(Cursor(), qMakePair(2, 5));
}

// SaveTransaction throws, and ErrorOf catches the message. The cursor moves to the empty cell, and
// the row's stored fund keeps its old value, so a failed save writes nothing back.
TEST_F(TranGridTest, AFailedSaveNamesTheEmptyRequiredCellAndFocusesIt)
{
  FocusAt(1, 1);
  grid->SetCells(3, 2, "");
  EXPECT_EQ(ErrorOf([this] { grid->SaveTransaction(&Tran(0)); }), "You must supply a value for Fund.");
  EXPECT_EQ(Cursor(), qMakePair(3, 2));
  EXPECT_TRUE(grid->saved.isEmpty());
  EXPECT_EQ(static_cast<Detail &>(*Tran(0).Details()[0]).fund, "Fund 0");
}

// Enter saves the transaction and then moves to the next transaction's master line in the same
// column, so (1, 1) becomes (1, 4).
TEST_F(TranGridTest, EnterSavesAndMovesToTheNextTransaction)
{
  FocusAt(1, 1);
  TypeOver("Ann");
  Press(Qt::Key_Return, "\r");
  EXPECT_EQ(grid->saved, QStringList{"Ann"});
  EXPECT_EQ(Tran(0).donor, "Ann");
  EXPECT_FALSE(grid->IsModified(&Tran(0)));
  EXPECT_EQ(Cursor(), qMakePair(1, 4));
}

TEST_F(TranGridTest, SavingTheNewRowMakesTheNextOne)
{
  FocusAt(1, 10);
  TypeOver("New");
  TMasterRow *entered = grid->NewRow();
  Press(Qt::Key_Return, "\r");
  EXPECT_EQ(grid->saved, QStringList{"New"});
  ASSERT_EQ(grid->MasterRows().size(), 5u);
  EXPECT_NE(grid->NewRow(), entered);
  EXPECT_EQ(grid->NewRow()->Line(), 11);
  EXPECT_EQ(Cursor(), qMakePair(1, 11));
}

TEST_F(TranGridTest, UpAndDownKeepTheOffsetAndEscapeRevertsOnYes)
{
  FocusAt(3, 3);
  Press(Qt::Key_Down);
  EXPECT_EQ(Cursor(), qMakePair(3, 6));
  FocusAt(2, 9);
  Press(Qt::Key_Down);
  EXPECT_EQ(Cursor(), qMakePair(2, 10)); // the new row has no details
  Press(Qt::Key_Up);
  EXPECT_EQ(Cursor(), qMakePair(2, 7));

  TypeOver("99");
  prompter.answers = {QMessageBox::Yes};
  Press(Qt::Key_Escape);
  EXPECT_EQ(prompter.questions, QStringList{"Would you like to revert changes made to this transaction?"});
  EXPECT_EQ(grid->Cells(2, 7), "30");
}

// Deleting the new row, even with typed text in it, recreates an empty one on the same line. The
// master-row count stays at four and nothing is left unsaved.
TEST_F(TranGridTest, DeletingTheNewRowRecreatesIt)
{
  FocusAt(1, 10);
  TypeOver("Typed");
  TMasterRow *old = grid->NewRow();
  grid->DeleteMasterRow(old);
  ASSERT_NE(grid->NewRow(), nullptr);
  EXPECT_EQ(grid->NewRow()->Line(), 10);
  EXPECT_EQ(grid->Cells(1, 10), "");
  EXPECT_FALSE(grid->HasUnsavedChanges());
  EXPECT_EQ(grid->CurrentTransaction(), grid->NewRow());
  EXPECT_EQ(grid->MasterRows().size(), 4u);
}

// A read-only row refuses deletion with an internal error message, not a question.
TEST_F(TranGridTest, DeletingAReadOnlyRowFails)
{
  Tran(1).readOnly = true;
  EXPECT_EQ(ErrorOf([this] { grid->DeleteMasterRow(&Tran(1)); }), "Internal Error: This row can not be deleted.");
}

// The first question concerns transaction 0, because No reverts its text. The Cancel on the second
// question, about the new row, aborts the close. On the second call only the new row is still
// modified, so a single Yes saves "Fresh".
TEST_F(TranGridTest, MayCloseAsksForEachModifiedTransaction)
{
  FocusAt(1, 10);
  TypeOver("Fresh");
  FocusAt(1, 1);
  TypeOver("Edited");
  prompter.answers = {QMessageBox::No, QMessageBox::Cancel};
  EXPECT_THROW(grid->MayClose(), EKivAbort);
  EXPECT_EQ(grid->Cells(1, 1), "Donor 0");
  EXPECT_EQ(prompter.questions.size(), 2);
  prompter.answers = {QMessageBox::Yes};
  EXPECT_TRUE(grid->MayClose());
  EXPECT_EQ(grid->saved, QStringList{"Fresh"});
  EXPECT_FALSE(grid->HasUnsavedChanges());
}

// Save is enabled only while the current transaction has changes. Delete follows the current
// transaction's read-only flag, and triggering Save clears the changes, which disables Save again.
TEST_F(TranGridTest, TheActionsFollowTheCurrentTransaction)
{
  TSaveMasterRowAction save;
  TDeleteMasterRowAction remove;
  save.SetTranGrid(grid);
  remove.SetTranGrid(grid);
  EXPECT_EQ(save.text(), "Save");
  EXPECT_EQ(save.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  EXPECT_EQ(remove.text(), "Delete");
  EXPECT_EQ(remove.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  FocusAt(1, 4);
  EXPECT_FALSE(save.isEnabled());
  EXPECT_TRUE(remove.isEnabled());
  TypeOver("Bob");
  EXPECT_TRUE(save.isEnabled());
  save.trigger();
  EXPECT_EQ(grid->saved, QStringList{"Bob"});
  EXPECT_FALSE(save.isEnabled());
  Tran(2).readOnly = true;
  // Column 0 on a read-only transaction: the current transaction changes, but no editor opens.
  grid->FocusCell(0, 7);
  EXPECT_EQ(grid->CurrentTransaction(), &Tran(2));
  EXPECT_FALSE(grid->Editing());
  EXPECT_FALSE(remove.isEnabled());
}

// A hidden column reports a width of -1, and the others widen to fill the space. Showing the
// column again restores at least its minimum width.
TEST_F(TranGridTest, HidingAColumnLaysOutTheWidths)
{
  grid->HeaderRow().Column(3).SetVisible(false);
  EXPECT_EQ(grid->ColWidths(3), -1);
  EXPECT_GE(grid->ColWidths(1), 80);
  grid->HeaderRow().Column(3).SetVisible(true);
  EXPECT_GE(grid->ColWidths(3), 60);
}

class TranGridWithoutInsert : public TranGridTest
{
protected:
  void SetUp() override { Open(false); }
};

TEST_F(TranGridWithoutInsert, ABlankLineGoesToTheLastTransactionsLastLine)
{
  FocusAt(1, 1);
  ClickCell(2, 14);
  EXPECT_EQ(Cursor(), qMakePair(2, 9));
}

// Deleting the last transaction moves focus to the previous transaction's master line. The grid's
// row count stays the same, and no new row appears.
TEST_F(TranGridWithoutInsert, DeletingTheLastTransactionFocusesThePreviousOne)
{
  FocusAt(1, 7);
  const int lines = grid->RowCount();
  grid->DeleteMasterRow(&Tran(2));
  EXPECT_EQ(grid->MasterRows().size(), 2u);
  EXPECT_EQ(grid->CurrentTransaction(), &Tran(1));
  EXPECT_EQ(Cursor(), qMakePair(1, 4));
  EXPECT_EQ(grid->RowCount(), lines);
  EXPECT_EQ(grid->NewRow(), nullptr);
}

} // namespace
