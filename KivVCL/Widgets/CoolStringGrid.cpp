/*
 * A table view over TCoolStringGridCells in which model row r is grid row r + 1, so grid row 0 is
 * the header. The cursor (fCol, fRow) belongs to the grid, not to the view's selection.
 * MoveCurrent checks the cell, repaints the old and new cells, scrolls and refreshes the editor.
 * ApplyEditorMode runs after every change of size, scroll, geometry, cursor, editor or editing
 * mode. It shows the plain editor or the Editor over the current cell, or hides it. Focus reaches
 * the editor through a queued call, after the current event.
 */
#include "KivVCL/Widgets/CoolStringGrid.h"

#include "KivVCL/CoolStringGridCells.h"
#include "KivVCL/CoolStringGridRules.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/CoolGridEditor.h"
#include "KivVCL/Widgets/CoolGridInplaceEdit.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Hands the drawing of every cell to the grid.
class TCoolStringGridDelegate : public QStyledItemDelegate
{
public:
  // Parented to the grid, so the grid deletes it.
  explicit TCoolStringGridDelegate(TCoolStringGrid &grid) : QStyledItemDelegate(&grid), fGrid(grid) {}
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
  {
    painter->save();
    painter->setFont(option.font);
    // Converts the model row to the grid row.
    fGrid.DrawCell(*painter, index.column(), index.row() + 1, option.rect);
    painter->restore();
  }

private:
  TCoolStringGrid &fGrid;
};

constexpr int TextMargin = 2;

} // namespace

// The cell model is a child of the grid, which deletes it.
TCoolStringGrid::TCoolStringGrid(QWidget *parent) : QTableView(parent), fCells(new TCoolStringGridCells(this))
{
  setModel(fCells);
  setItemDelegate(new TCoolStringGridDelegate(*this));
  // The view's own selection and editing are switched off; the cursor and editor are the grid's.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab and Shift+Tab stay within the view and reach keyPressEvent, where GridKeyDown moves
  // between cells.
  setTabKeyNavigation(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  SetDefaultRowHeight(fDefaultRowHeight);
  // Calls that reach ApplyEditorMode before this line return at once.
  fInplace = new TCoolGridInplaceEdit(this, viewport());
  fInplace->hide();
}

TCoolStringGrid::~TCoolStringGrid()
{
  // fDestroying stops SetEditor from placing editors and HideControl from moving the focus.
  // SetEditor(nullptr) detaches the Editor through SetGrid(nullptr).
  fDestroying = true;
  SetEditor(nullptr);
}

int TCoolStringGrid::ColCount() const { return fCells->ColCount(); }

void TCoolStringGrid::SetColCount(int count)
{
  fCells->SetColCount(count);
  // Keeps the column within 0..count-1, or 0 when there are no columns.
  fCol = std::clamp(fCol, 0, std::max(0, count - 1));
  ApplyEditorMode();
}

int TCoolStringGrid::RowCount() const { return fCells->RowCount(); }

void TCoolStringGrid::SetRowCount(int count)
{
  fCells->SetRowCount(count);
  // Row 0 is the header and never current. RowCount 5 with fRow 7 gives 4, and fewer than 2 rows
  // gives 1.
  fRow = std::clamp(fRow, 1, std::max(1, RowCount() - 1));
  ApplyEditorMode();
}

const QString &TCoolStringGrid::Cells(int col, int row) const { return fCells->Cell(col, row); }

void TCoolStringGrid::SetCells(int col, int row, const QString &text)
{
  fCells->SetCell(col, row, text);
  // Only the current cell, and only while editing, refreshes the editor.
  if (col == fCol && row == fRow && fEditing)
    UpdateEditorFromGrid();
}

void TCoolStringGrid::InsertRow(int row)
{
  fCells->InsertRow(row);
  // The cursor stays on its cell: inserting at 3 with the cursor on 3 moves it to 4.
  if (row <= fRow)
    ++fRow;
}

void TCoolStringGrid::RemoveRow(int row)
{
  fCells->RemoveRow(row);
  // With the cursor on 4, removing row 2 gives 3. Removing row 4 of 10 leaves 4, now the row that
  // followed. Removing the last row moves it to the new last row, and it never goes below 1.
  if (row < fRow || fRow >= RowCount())
    fRow = std::max(1, fRow - 1);
}

bool TCoolStringGrid::MoveCurrent(int col, int row)
{
  // The header row and out-of-range cells are refused before SelectCell is asked.
  if (col < 0 || col >= ColCount() || row < 1 || row >= RowCount())
    return false;
  if (!SelectCell(col, row))
    return false;
  const int oldCol = fCol;
  const int oldRow = fRow;
  fCol = col;
  fRow = row;
  // Both cells are repainted, so a DrawCell that marks the current cell draws each correctly.
  UpdateCell(oldCol, oldRow);
  UpdateCell(col, row);
  scrollTo(fCells->index(row - 1, col));
  // The editor takes the new cell's text before ApplyEditorMode moves it, and PostFocusEditor then
  // gives it the focus.
  if (fEditing)
    UpdateEditorFromGrid();
  ApplyEditorMode();
  PostFocusEditor();
  return true;
}

// A hidden column reports -1 whatever its section size.
int TCoolStringGrid::ColWidths(int col) const { return isColumnHidden(col) ? -1 : horizontalHeader()->sectionSize(col); }

void TCoolStringGrid::SetColWidths(int col, int width)
{
  // A negative width hides the column and keeps its old size for when it is shown again.
  setColumnHidden(col, width < 0);
  if (width >= 0)
    horizontalHeader()->resizeSection(col, width);
}

void TCoolStringGrid::SetDefaultRowHeight(int height)
{
  fDefaultRowHeight = height;
  // A row's section holds its grid line as well.
  verticalHeader()->setMinimumSectionSize(1);
  // For example, height 17 gives 18-pixel rows and an 18-pixel header.
  verticalHeader()->setDefaultSectionSize(height + 1);
  horizontalHeader()->setFixedHeight(height + 1);
}

// Vertical scrolling is per item, so the scroll value counts model rows; value 0 means row 1 is at
// the top.
int TCoolStringGrid::TopRow() const { return verticalScrollBar()->value() + 1; }

void TCoolStringGrid::SetTopRow(int row) { verticalScrollBar()->setValue(row - 1); }

// For example, a client height of 180 with 17-pixel rows gives 180 / 18 = 10, and never less than
// 1.
int TCoolStringGrid::VisibleRowCount() const { return std::max(1, ClientHeight() / (fDefaultRowHeight + 1)); }

int TCoolStringGrid::ClientWidth() const { return viewport()->width(); }

int TCoolStringGrid::ClientHeight() const { return viewport()->height(); }

void TCoolStringGrid::SetEditing(bool editing)
{
  fEditing = editing;
  // The text is handed over before the editor is shown.
  if (editing)
    UpdateEditorFromGrid();
  ApplyEditorMode();
}

void TCoolStringGrid::SetEditor(QWidget *editor)
{
  // Setting the same editor again is a no-op, so it is not hidden and reshown.
  if (editor == fEditor)
    return;
  if (fEditor) {
    // The old control is only hidden and detached, not deleted. A focus inside it moves to the
    // grid.
    HideControl(fEditor);
    if (auto *old = dynamic_cast<ICoolGridEditor *>(fEditor.data()))
      old->SetGrid(nullptr);
  }
  fEditor = editor;
  if (editor) {
    if (auto *answering = dynamic_cast<ICoolGridEditor *>(editor))
      answering->SetGrid(this);
    // Reparented hidden; ApplyEditorMode shows it once it is placed over the cell.
    if (editor->parentWidget() != viewport()) {
      editor->hide();
      editor->setParent(viewport());
    }
    if (fEditing)
      UpdateEditorFromGrid();
  }
  if (!fDestroying)
    ApplyEditorMode();
}

void TCoolStringGrid::UpdateEditorFromGrid()
{
  const QString &text = Cells(fCol, fRow);
  // The plain editor takes the text even when an Editor is set, so switching back to it shows the
  // current text.
  fInplace->setText(text);
  if (auto *answering = dynamic_cast<ICoolGridEditor *>(fEditor.data()))
    answering->SetEditorText(fCol, fRow, text);
  if (OnUpdateEditorFromGrid)
    OnUpdateEditorFromGrid(*this, fCol, fRow, text);
}

void TCoolStringGrid::SetCellTextFromEditor(const QString &text)
{
  // Skipped when equal, as when the text came from the plain editor itself, so its cursor is not
  // moved.
  if (fInplace->text() != text)
    fInplace->setText(text);
  // Goes through the virtual SetEditText, which a subclass may override.
  SetEditText(fCol, fRow, text);
}

void TCoolStringGrid::StretchColumn(int index)
{
  QList<int> widths;
  for (int col = 0; col < ColCount(); ++col)
    widths << std::max(0, ColWidths(col));
  SetColWidths(index, CoolStringGridStretchWidth(ClientWidth(), widths, index, showGrid()));
}

void TCoolStringGrid::DrawCellText(QPainter &painter, int col, int row, const QRect &rect) const
{
  DrawText(painter, Cells(col, row), rect);
}

void TCoolStringGrid::DrawText(QPainter &painter, const QString &text, const QRect &rect) const
{
  painter.save();
  // Clipped to the cell, so long text does not spill into the neighbours.
  painter.setClipRect(rect, Qt::IntersectClip);
  // Inset on the left, right and top but not the bottom.
  const QRect inner = rect.adjusted(TextMargin, TextMargin, -TextMargin, 0);
  const Qt::Alignment align = (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
  painter.drawText(inner, int(align) | Qt::TextSingleLine, text);
  painter.restore();
}

void TCoolStringGrid::DrawCell(QPainter &painter, int col, int row, const QRect &rect)
{
  painter.fillRect(rect, Color());
  painter.setPen(palette().color(QPalette::Text));
  DrawCellText(painter, col, row, rect);
}

bool TCoolStringGrid::GridKeyDown(QKeyEvent *event)
{
  // The keypad flag is dropped, so keypad arrows count as unmodified.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  switch (event->key()) {
  case Qt::Key_Tab:
  case Qt::Key_Backtab: {
    if (mods & (Qt::AltModifier | Qt::ControlModifier))
      return false;
    // Shift+Tab may arrive as Backtab or as Tab with Shift; both move backwards.
    const bool back = event->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
    // The 1 passed here is the first row below the header.
    const TCoolGridCoord to = CoolStringGridTabTarget({fCol, fRow}, ColCount(), RowCount(), 1, back);
    MoveCurrent(to.Col, to.Row);
    return true;
  }
  case Qt::Key_Up:
  case Qt::Key_Down:
    if (mods != Qt::NoModifier)
      return false;
    // Up on row 1 and Down on the last row stay put, yet the key still counts as consumed.
    MoveCurrent(fCol, std::clamp(fRow + (event->key() == Qt::Key_Up ? -1 : 1), 1, RowCount() - 1));
    return true;
  default: return false;
  }
}

QColor TCoolStringGrid::Color() const { return palette().color(QPalette::Base); }

QColor TCoolStringGrid::FixedColor() const { return palette().color(QPalette::Button); }

void TCoolStringGrid::PostFocusEditor()
{
  // Queued, so the focus moves after the current event has been handled.
  QMetaObject::invokeMethod(this, KivGuarded([this] { FocusEditor(); }), Qt::QueuedConnection);
}

// By default every cell may become current.
bool TCoolStringGrid::SelectCell(int, int) { return true; }

// Writes straight into the model rather than through SetCells, so the editor is not refreshed with
// its own text.
void TCoolStringGrid::SetEditText(int col, int row, const QString &text) { fCells->SetCell(col, row, text); }

void TCoolStringGrid::ApplyEditorMode()
{
  if (!fInplace)
    return; // still being built
  // When an Editor is set, the plain editor is always hidden.
  QWidget *shown = fEditor ? fEditor.data() : fInplace;
  if (fEditor)
    HideControl(fInplace);
  const QRect cell = CellRect(fCol, fRow);
  // CellRect is empty when the current cell is out of view, which hides the editor while
  // scrolling.
  if (!fEditing || cell.isEmpty()) {
    HideControl(shown);
    return;
  }
  // The Editor's rect is derived from the cell and the offset, which is -1 by default, one pixel
  // beyond the cell on each side.
  fInplace->setGeometry(cell);
  if (fEditor) {
    const auto *answering = dynamic_cast<ICoolGridEditor *>(fEditor.data());
    const int offset = answering ? answering->GetEditorOffset(0) : EditorOffset;
    fEditor->setGeometry(CoolGridEditorRect(cell, offset));
  }
  if (shown->isHidden())
    shown->show();
  // Raised above the view's cell painting.
  shown->raise();
}

QRect TCoolStringGrid::CellRect(int col, int row) const
{
  if (col < 0 || col >= ColCount() || row < 1 || row >= RowCount())
    return {};
  const QRect rect = visualRect(fCells->index(row - 1, col));
  // A partly visible cell counts; a cell scrolled fully out gives an empty rect.
  return rect.intersects(viewport()->rect()) ? rect : QRect();
}

void TCoolStringGrid::keyPressEvent(QKeyEvent *event)
{
  // QTableView's own key handling is never called, so only these keys move the cursor.
  if (GridKeyDown(event) || MoveByKey(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  // A character typed while the grid itself has the focus goes to the editor.
  QWidget *editor = fEditor ? fEditor.data() : fInplace;
  if (fEditing && !event->text().isEmpty() && editor->isVisible()) {
    editor->setFocus();
    // A copy is sent, so the editor handles the character as if typed into it while the original
    // is accepted here. For example, typing "x" on the grid puts "x" into the editor.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
    QApplication::sendEvent(editor, &copy);
    event->accept();
    return;
  }
  // Ignored keys propagate to the parent widgets.
  event->ignore();
}

bool TCoolStringGrid::MoveByKey(int key, Qt::KeyboardModifiers modifiers)
{
  // Combinations with Shift or Alt, such as Shift+Left, are not movement keys here.
  if (modifiers & (Qt::AltModifier | Qt::ShiftModifier))
    return false;
  const bool control = modifiers & Qt::ControlModifier;
  // For example, 10 visible rows give pages of 9 rows.
  const int page = std::max(1, VisibleRowCount() - 1);
  switch (key) {
  // The comma expression reports the key as consumed even when MoveCurrent refuses the cell.
  case Qt::Key_Left: return MoveCurrent(std::max(0, fCol - 1), fRow), true;
  case Qt::Key_Right: return MoveCurrent(std::min(ColCount() - 1, fCol + 1), fRow), true;
  // Ctrl+Home goes to the first column of row 1, and Ctrl+End to the last column of the last row.
  case Qt::Key_Home: return MoveCurrent(0, control ? 1 : fRow), true;
  case Qt::Key_End: return MoveCurrent(ColCount() - 1, control ? RowCount() - 1 : fRow), true;
  case Qt::Key_PageUp: return MoveCurrent(fCol, std::max(1, fRow - page)), true;
  case Qt::Key_PageDown: return MoveCurrent(fCol, std::min(RowCount() - 1, fRow + page)), true;
  default: return false;
  }
}

void TCoolStringGrid::mousePressEvent(QMouseEvent *event)
{
  const QModelIndex at = indexAt(event->position().toPoint());
  // Only the left and right buttons move the cursor. Any press refocuses the editor, and the
  // view's own press handling is skipped.
  if (at.isValid() && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
    MoveCurrent(at.column(), at.row() + 1);
  PostFocusEditor();
  event->accept();
}

// Moves, releases and double clicks are swallowed, so the view starts no selection or drag.
void TCoolStringGrid::mouseMoveEvent(QMouseEvent *event) { event->accept(); }

void TCoolStringGrid::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

void TCoolStringGrid::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }

void TCoolStringGrid::focusInEvent(QFocusEvent *event)
{
  QTableView::focusInEvent(event);
  // The grid hands the focus on only while editing.
  if (fEditing)
    PostFocusEditor();
}

void TCoolStringGrid::resizeEvent(QResizeEvent *event)
{
  QTableView::resizeEvent(event);
  // Resizing, scrolling and layout changes move the cell, so the editor is placed again after the
  // base class.
  ApplyEditorMode();
}

void TCoolStringGrid::scrollContentsBy(int dx, int dy)
{
  QTableView::scrollContentsBy(dx, dy);
  ApplyEditorMode();
}

void TCoolStringGrid::updateGeometries()
{
  QTableView::updateGeometries();
  ApplyEditorMode();
}

void TCoolStringGrid::FocusEditor()
{
  // Placed first, so the visibility checks below refer to the current cell.
  ApplyEditorMode();
  QWidget *target = fEditor ? fEditor.data() : fInplace;
  // A hidden, disabled or unfocusable editor leaves the focus where it is.
  if (fEditing && target->isVisible() && target->isEnabled() && target->focusPolicy() != Qt::NoFocus)
    target->setFocus();
}

void TCoolStringGrid::HideControl(QWidget *control)
{
  if (control->isHidden())
    return;
  // A focused control that hides hands the focus on, and the next focus stop of an item
  // view is a Tab to its next cell: the grid takes the focus first.
  QWidget *focused = QApplication::focusWidget();
  // During destruction the grid does not take the focus.
  if (focused && (focused == control || control->isAncestorOf(focused)) && !fDestroying)
    setFocus(Qt::OtherFocusReason);
  control->hide();
}

void TCoolStringGrid::UpdateCell(int col, int row)
{
  // Out-of-range cells, including the header row, are ignored.
  if (row >= 1 && row < RowCount() && col >= 0 && col < ColCount())
    update(fCells->index(row - 1, col));
}
