/*
 * GUI tests that drive a real string grid on a shown and active top-level widget, sending key
 * events to whatever widget holds the focus, as a keyboard would. They cover how the grid hands a
 * cell to an editor control and back: the editor is loaded when the cell changes, each edit is
 * written back to the cell, and Tab and arrow keys move between cells. They also cover the special
 * combo entries and the date picker's bounded steps. Activation and focus arrive through the event
 * loop, so the fixture and EditWith wait with RunEventsUntil; without those waits Press could find
 * no focus widget or the wrong one.
 */
#include "KivVCL/Widgets/CoolGridInplaceEdit.h"
#include "KivVCL/Widgets/CoolStringGrid.h"
#include "KivVCL/Widgets/CoolStringGridComboBox.h"
#include "KivVCL/Widgets/CoolStringGridDatePicker.h"
#include "KivVCL/Widgets/CoolStringGridShortcutComboBox.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/UserEvents.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A grid of 3 columns and 4 rows in an active window, editing, with an editor control.
class CoolStringGridTest : public testing::Test
{
protected:
  // Builds a 500 by 300 form holding a grid of 3 columns and 4 rows.
  void SetUp() override
  {
    form.resize(500, 300);
    grid = new TCoolStringGrid(&form);
    grid->setGeometry(0, 0, 500, 300);
    grid->SetColCount(3);
    grid->SetRowCount(4);
    // Row 0 gets no text; rows 1 to 3 hold "r<row>c<col>", so each test can see which cell an
    // editor loaded.
    for (int row = 1; row < 4; ++row)
      for (int col = 0; col < 3; ++col)
        grid->SetCells(col, row, QString("r%1c%2").arg(row).arg(col));
    form.show();
    form.activateWindow();
    // Activation happens asynchronously; later focus checks depend on the window being active.
    RunEventsUntil([this] { return form.isActiveWindow(); });
  }

  // Shows Editor over cell (Col, Row) and waits until it has the focus.
  void EditWith(QWidget *editor, int col = 1, int row = 1)
  {
    // Sets the editor, turns editing on, moves to the cell and then asks for focus, which the grid
    // posts and the loop delivers.
    grid->SetEditor(editor);
    grid->SetEditing(true);
    grid->MoveCurrent(col, row);
    grid->PostFocusEditor();
    // A fatal assertion here only returns from this helper, so a test continues after a focus
    // timeout and fails on later checks.
    ASSERT_TRUE(RunEventsUntil([editor] { return editor->hasFocus(); }));
  }
  // A key as the user presses it: to the widget that has the focus.
  void Press(int key, const QString &text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    // Sending to the focus widget, not to a chosen widget, exercises the same path a real key
    // takes, including any forwarding between grid and editor.
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    // Runs work that the key queued, such as posted focus changes, before the caller checks the
    // result.
    QCoreApplication::processEvents();
  }
  void Type(const QString &text)
  {
    for (const QChar c : text)
      Press(c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(), QString(c));
  }

  QWidget form;
  TCoolStringGrid *grid;
};

TEST_F(CoolStringGridTest, TypingIntoAComboEditorUpdatesTheCellOnEveryChangeAndTabShowsTheNextCell)
{
  auto *combo = new TCoolStringGridComboBox;
  combo->addItems({"USD", "EUR"});
  combo->SetAutoComplete(false);
  EditWith(combo);
  EXPECT_EQ(combo->currentText(), "r1c1");
  // The editor covers the current cell's rectangle grown by one pixel on every side.
  EXPECT_EQ(combo->geometry(), grid->visualRect(grid->model()->index(0, 1)).adjusted(-1, -1, 1, 1));

  // Clearing the editor first makes the cell's content exactly what Type produces.
  combo->lineEdit()->clear();
  QStringList seen;
  // Records each time the grid loads a cell into the editor. Typing does not fire it; only the Tab
  // to (2,1) does.
  grid->OnUpdateEditorFromGrid = [&seen](TCoolStringGrid &, int col, int row, const QString &text) {
    seen << QString("%1,%2=%3").arg(col).arg(row).arg(text);
  };
  Type("x");
  // Each keystroke writes the cell at once, without waiting for the edit to end.
  EXPECT_EQ(grid->Cells(1, 1), "x");
  Type("y");
  EXPECT_EQ(grid->Cells(1, 1), "xy");

  // Tab moves to the next column, loads that cell into the same editor and leaves the typed "xy"
  // in (1,1).
  Press(Qt::Key_Tab, "\t");
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(combo->currentText(), "r1c2");
  EXPECT_EQ(grid->Cells(1, 1), "xy");
  EXPECT_EQ(seen, QStringList{"2,1=r1c2"});
  // The focus returns to the editor through the event loop, so it is awaited rather than checked
  // at once.
  EXPECT_TRUE(RunEventsUntil([combo] { return combo->hasFocus(); }));

  Press(Qt::Key_Down);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(combo->currentText(), "r2c2");
  // Shift+Tab arrives as Key_Backtab and moves one column back.
  Press(Qt::Key_Backtab, {}, Qt::ShiftModifier);
  EXPECT_EQ(grid->Col(), 1);
}

TEST_F(CoolStringGridTest, AListComboGivenATextNotAmongItsItemsShowsNoSelectionAndKeepsTheCell)
{
  auto *combo = new TCoolStringGridComboBox;
  // A non-editable combo can only show an item, so a cell text not among its items leaves no
  // current index.
  combo->setEditable(false);
  combo->addItems({"Yes", "No", "r2c1"});
  EditWith(combo, 1, 2);
  EXPECT_EQ(combo->currentIndex(), 2);
  grid->MoveCurrent(1, 1);
  EXPECT_EQ(combo->currentIndex(), -1);
  // Showing no selection must not write anything back: the cell keeps "r1c1".
  EXPECT_EQ(grid->Cells(1, 1), "r1c1");
  combo->setCurrentIndex(1); // the user's choice goes to the cell
  EXPECT_EQ(grid->Cells(1, 1), "No");
}

TEST_F(CoolStringGridTest, SwitchingEditorsHidesTheOldOneAndShowsTheCellInTheNewOne)
{
  auto *first = new TCoolStringGridComboBox;
  auto *second = new TCoolStringGridComboBox;
  EditWith(first);
  // The grid hides the previous editor and loads the current cell into the new one.
  grid->SetEditor(second);
  EXPECT_TRUE(first->isHidden());
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->currentText(), "r1c1");
  // nullptr brings back the built-in inplace editor, loaded with the current cell.
  grid->SetEditor(nullptr);
  EXPECT_TRUE(grid->InplaceEditor()->isVisible());
  EXPECT_EQ(grid->InplaceEditor()->text(), "r1c1");
}

TEST_F(CoolStringGridTest, ThePlainEditorWritesTheCellAndFailsWithoutAGrid)
{
  grid->SetEditing(true);
  // Without a custom editor the built-in inplace editor gets the focus.
  grid->MoveCurrent(2, 3);
  ASSERT_TRUE(RunEventsUntil([this] { return grid->InplaceEditor()->hasFocus(); }));
  grid->InplaceEditor()->selectAll();
  Type("z");
  EXPECT_EQ(grid->Cells(2, 3), "z");
  Press(Qt::Key_Up);
  EXPECT_EQ(grid->Row(), 2);

  // An inplace edit with no grid throws on Grid() instead of returning a null grid.
  TCoolGridInplaceEdit orphan(nullptr, nullptr);
  EXPECT_EQ(ErrorOf([&orphan] { orphan.Grid(); }), "Internal Error: Grid not assigned.");
}

class SpecialComboTest : public CoolStringGridTest
{
protected:
  // Item 0 is a special entry labelled "Search..." and raised by F3, with a separator after it.
  // Each raised index is collected in specials, and the line edit is cleared so that typed text
  // starts from empty.
  void SetUp() override
  {
    CoolStringGridTest::SetUp();
    combo = new TCoolStringGridSpecialComboBox;
    combo->SetAutoComplete(false);
    combo->addItems({"<search>", "Smith", "Jones"});
    combo->AddSpecialIndex(0, "Search...", Qt::Key_F3);
    combo->AddSeparatorAfter(0);
    combo->OnSpecialIndex = [this](int index) { specials << index; };
    EditWith(combo);
    combo->lineEdit()->clear();
  }
  TCoolStringGridSpecialComboBox *combo;
  QList<int> specials;
};

TEST_F(SpecialComboTest, TheShortcutRaisesTheEntryAndKeepsTheTypedText)
{
  Type("smi");
  // The shortcut raises entry 0 but does not replace the typed text with the item's text, neither
  // in the editor nor in the cell.
  Press(Qt::Key_F3);
  EXPECT_EQ(specials, QList<int>{0});
  EXPECT_EQ(combo->currentText(), "smi");
  EXPECT_EQ(grid->Cells(1, 1), "smi");
}

TEST_F(SpecialComboTest, PickingTheEntryFromTheListRaisesItOnceTheListClosesAndKeepsTheTypedText)
{
  Type("jo");
  combo->showPopup();
  QAbstractItemView *list = combo->view();
  ASSERT_TRUE(RunEventsUntil([list] { return list->isVisible(); }));
  // Choosing row 0 and pressing Return in the list closes the popup; the entry is raised only
  // after that, and the typed "jo" stays.
  list->setCurrentIndex(list->model()->index(0, 0));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(list, &enter);
  QCoreApplication::processEvents();
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(specials, QList<int>{0});
  EXPECT_EQ(combo->currentText(), "jo");
  EXPECT_EQ(grid->Cells(1, 1), "jo");
}

TEST_F(SpecialComboTest, ClearEmptiesItemsSeparatorsAndEntries)
{
  // Clear empties the separators and the special entries too, not just the items.
  combo->Clear();
  EXPECT_EQ(combo->count(), 0);
  EXPECT_TRUE(combo->Separators().isEmpty());
  EXPECT_TRUE(combo->SpecialIndexes().isEmpty());
}

// Bounds run from 1 Feb to 29 Feb 2024, a leap year. In the United States locale the cell text is
// M/d/yyyy.
TEST_F(CoolStringGridTest, DatePickerStepsStopAtItsBounds)
{
  auto *picker = new TCoolStringGridDatePicker;
  picker->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  picker->SetMinDate(QDate(2024, 2, 1));
  picker->SetMaxDate(QDate(2024, 2, 29));
  grid->SetCells(1, 1, picker->DateText(QDate(2024, 2, 29)));
  grid->SetCells(1, 2, picker->DateText(QDate(2024, 2, 1)));
  grid->SetCells(1, 3, picker->DateText(QDate(2024, 3, 5)));
  EditWith(picker);
  ASSERT_EQ(picker->date(), QDate(2024, 2, 29));

  // '+' at the maximum stays on 29 Feb; '=' also steps up, and '-' steps down one day. The cell
  // follows each change.
  Press(Qt::Key_Plus, "+");
  EXPECT_EQ(picker->date(), QDate(2024, 2, 29));
  EXPECT_EQ(grid->Cells(1, 1), "2/29/2024");
  Press(Qt::Key_Equal, "=");
  EXPECT_EQ(picker->date(), QDate(2024, 2, 29));
  Press(Qt::Key_Minus, "-");
  EXPECT_EQ(picker->date(), QDate(2024, 2, 28));
  EXPECT_EQ(grid->Cells(1, 1), "2/28/2024");

  // Row 2 holds 1 Feb, the minimum, so '-' cannot go lower.
  Press(Qt::Key_Down);
  EXPECT_EQ(picker->date(), QDate(2024, 2, 1));
  Press(Qt::Key_Minus, "-");
  EXPECT_EQ(picker->date(), QDate(2024, 2, 1));

  // Row 3 holds 5 Mar, outside the bounds, so the picker keeps 1 Feb and the cell keeps its own
  // text.
  Press(Qt::Key_Down); // a date outside the bounds leaves the picker's date
  EXPECT_EQ(grid->Row(), 3);
  EXPECT_EQ(picker->date(), QDate(2024, 2, 1));
  EXPECT_EQ(grid->Cells(1, 3), "3/5/2024");
}

TEST_F(CoolStringGridTest, DatePickerTreatsMinusAsTheSeparatorWhereItIsOne)
{
  auto *picker = new TCoolStringGridDatePicker;
  // Here '-' is the date separator, so it is taken as typed text and does not step, while '+'
  // still steps one day forward.
  picker->setLocale(QLocale(QLocale::Swedish, QLocale::Sweden)); // yyyy-MM-dd
  grid->SetCells(1, 1, picker->DateText(QDate(2024, 2, 10)));
  EditWith(picker);
  ASSERT_EQ(picker->date(), QDate(2024, 2, 10));
  Press(Qt::Key_Minus, "-");
  EXPECT_EQ(picker->date(), QDate(2024, 2, 10));
  Press(Qt::Key_Plus, "+");
  EXPECT_EQ(picker->date(), QDate(2024, 2, 11));
}

TEST_F(CoolStringGridTest, StretchColumnFillsTheRestOfTheClientWidth)
{
  grid->SetColWidths(0, 40);
  grid->SetColWidths(2, 60);
  grid->StretchColumn(1);
  // The stretched column gets the client width minus the other columns (40 + 60 = 100), minus one
  // pixel for each of the three columns.
  EXPECT_EQ(grid->ColWidths(1), grid->ClientWidth() - 100 - 3);
}

} // namespace
