#include "Donation/Widgets/VantoTranGrid.h"

#include "Donation/VantoTranGridColumnWidths.h"
#include "Donation/VantoTranGridSelection.h"
#include "KivVCL/KivError.h"
#include "KivVCL/Widgets/KivPrompter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>

namespace {

// Pen width of the current-transaction frame, and how far its top and bottom lines sit outside the
// transaction's lines.
constexpr int FrameWidth = 5;
constexpr int FrameOutside = 3;

} // namespace

// The grid's lines as the cursor rules see them.
class TTranGridShape : public ITranGridShape
{
public:
  explicit TTranGridShape(const TVantoTranGrid &grid) : fGrid(grid) {}
  int TransactionCount() const override { return int(fGrid.fMasters.size()); }
  int MasterLine(int tran) const override { return fGrid.fMasters.at(size_t(tran))->Line(); }
  int DetailCount(int tran) const override { return int(fGrid.fMasters.at(size_t(tran))->Details().size()); }
  // Returns -1 for the header, blank lines and lines outside the grid.
  int TransactionAt(int line) const override
  {
    TDataRow *data = fGrid.DataRowAt(line);
    return data ? data->GetMasterRow()->ListIndex() : -1;
  }
  int ColumnCount() const override { return fGrid.ColCount(); }
  // A negative column width counts as hidden.
  bool ColumnVisible(int col) const override { return fGrid.ColWidths(col) >= 0; }
  bool CanEdit(TGridCell cell) const override
  {
    const TGridRow *row = fGrid.RowAt(cell.Line);
    return row && row->CanEdit(cell.Col);
  }

private:
  const TVantoTranGrid &fGrid;
};

// fShape keeps a reference to this grid, so it must not outlive it.
TVantoTranGrid::TVantoTranGrid(QWidget *parent)
    : TCoolStringGrid(parent), fBlankRow(std::make_unique<TBlankRow>(this, Color())), fShape(std::make_unique<TTranGridShape>(*this))
{
  SetDefaultRowHeight(17);
  SetEditing(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// The editor and the raw row pointers are cleared before the master rows they point into are
// released.
TVantoTranGrid::~TVantoTranGrid()
{
  SetEditor(nullptr);
  fCurrent = fNewRow = nullptr;
  fMasters.clear();
}

THeaderRow &TVantoTranGrid::HeaderRow()
{
  // The header is created on first use rather than in the constructor, where the virtual call
  // would not reach a subclass's CreateHeaderRow.
  if (!fHeader)
    fHeader = CreateHeaderRow();
  return *fHeader;
}

std::unique_ptr<THeaderRow> TVantoTranGrid::CreateHeaderRow() { return std::make_unique<THeaderRow>(this); }

TGridRow *TVantoTranGrid::GetBlankRow(int, int) { return fBlankRow.get(); }

TGridRow *TVantoTranGrid::RowAt(int line) const { return line >= 0 && line < int(fLineRows.size()) ? fLineRows[size_t(line)] : nullptr; }

TDataRow *TVantoTranGrid::DataRowAt(int line) const
{
  if (line < 1 || line >= fDataEnd || line >= int(fLineRows.size()))
    return nullptr;
  return static_cast<TDataRow *>(fLineRows[size_t(line)]);
}

void TVantoTranGrid::ClearGrid()
{
  SetEditor(nullptr);
  fCurrent = fNewRow = nullptr;
  fMasters.clear();
  THeaderRow &header = HeaderRow();
  // This is enough lines to fill the client height plus one, and at least 2 (the header and one
  // blank). A client height of 180 with a row height of 17 gives 180/18+1 = 11 lines.
  const int lines = std::max(2, ClientHeight() / (DefaultRowHeight() + 1) + 1);
  SetColCount(header.ColumnCount());
  SetRowCount(1);
  SetRowCount(lines);
  fLineRows.assign(size_t(lines), nullptr);
  fDataEnd = 1;
  PutLine(0, &header);
  for (int line = 1; line < lines; ++line)
    PutLine(line, GetBlankRow(0, line));
  LayoutColumns();
  viewport()->update();
  Q_EMIT StateChanged();
}

// Only the header and data rows record their line. The one shared blank row fills many lines, so
// it keeps none.
void TVantoTranGrid::PutLine(int line, TGridRow *row)
{
  fLineRows[size_t(line)] = row;
  const bool data = dynamic_cast<TDataRow *>(row) != nullptr;
  if (data || row == fHeader.get())
    row->fLine = line;
  for (int col = 0; col < ColCount(); ++col)
    SetCells(col, line, row->GetCellText(col));
}

void TVantoTranGrid::RenumberFrom(int line)
{
  for (int at = std::max(line, 1); at < fDataEnd; ++at)
    fLineRows[size_t(at)]->fLine = at;
}

void TVantoTranGrid::InsertLine(int line, TGridRow *row)
{
  if (line >= fDataEnd) {
    // Only blank lines below: the row takes the first of them.
    line = fDataEnd;
    if (line >= RowCount()) {
      InsertRow(RowCount());
      fLineRows.push_back(nullptr);
    }
    ++fDataEnd;
    PutLine(line, row);
    return;
  }
  const bool lastIsBlank = fDataEnd < RowCount();
  InsertRow(line);
  fLineRows.insert(fLineRows.begin() + line, nullptr);
  ++fDataEnd;
  if (lastIsBlank) {
    RemoveRow(RowCount() - 1);
    fLineRows.pop_back();
  }
  PutLine(line, row);
  RenumberFrom(line + 1);
}

void TVantoTranGrid::RemoveLine(int line)
{
  if (line < 1 || line >= fDataEnd)
    return;
  // Line() becomes -1, which tells IsModified, AddDetail and RemoveDetail that the row is no
  // longer shown.
  fLineRows[size_t(line)]->fLine = -1;
  RemoveRow(line);
  fLineRows.erase(fLineRows.begin() + line);
  --fDataEnd;
  RenumberFrom(line);
  // A blank line is appended at the bottom so the grid keeps its height after the removal.
  InsertRow(RowCount());
  fLineRows.push_back(nullptr);
  PutLine(RowCount() - 1, GetBlankRow(fDataEnd - 1, RowCount() - 1));
}

void TVantoTranGrid::FillBlankLines()
{
  const int lines = ClientHeight() / (DefaultRowHeight() + 1) + 1;
  // Lines are only added here, never removed. An empty fLineRows means ClearGrid has not run yet,
  // so nothing is added.
  while (!fLineRows.empty() && RowCount() < lines) {
    InsertRow(RowCount());
    fLineRows.push_back(nullptr);
    PutLine(RowCount() - 1, GetBlankRow(fDataEnd - 1, RowCount() - 1));
  }
}

// The list index is the master's position in fMasters. The master and then its details go below
// the last data line, in that order.
TMasterRow &TVantoTranGrid::AddMasterRow(std::unique_ptr<TMasterRow> master)
{
  TMasterRow &added = *master;
  added.fListIndex = int(fMasters.size());
  fMasters.push_back(std::move(master));
  InsertLine(fDataEnd, &added);
  for (const auto &detail : added.Details())
    InsertLine(fDataEnd, detail.get());
  FocusCell(1, added.Line());
  return added;
}

void TVantoTranGrid::AddNewRow()
{
  // At most one new row exists at a time.
  if (!AllowInsert || ReadOnly || fNewRow)
    return;
  std::unique_ptr<TMasterRow> created = CreateNewMasterRow();
  fNewRow = created.get();
  AddMasterRow(std::move(created));
}

// A transaction counts as modified when any cell on its master or detail lines differs from the
// text that row would produce. A null master, or one not on the grid, counts as unmodified.
bool TVantoTranGrid::IsModified(TMasterRow *master) const
{
  if (!master || master->Line() < 0)
    return false;
  const auto differs = [this](const TGridRow &row) {
    for (int col = 0; col < ColCount(); ++col)
      if (Cells(col, row.Line()) != row.GetCellText(col))
        return true;
    return false;
  };
  if (differs(*master))
    return true;
  return std::any_of(master->Details().begin(), master->Details().end(), [&](const auto &d) { return differs(*d); });
}

bool TVantoTranGrid::HasUnsavedChanges() const { return IsModified(fCurrent) || IsModified(fNewRow); }

void TVantoTranGrid::RunCellExit()
{
  if (!fCurrent)
    return;
  // CellExit runs only when the cursor's line belongs to the current transaction.
  if (TDataRow *data = DataRowAt(Row()); data && data->GetMasterRow() == fCurrent)
    data->CellExit(Col());
}

// The order matters. BeforeSave or CheckRequired can throw, which stops the save before Save runs;
// CheckRequired also focuses the empty cell. RunCellExit lets the row handle the cell being left
// before the check.
void TVantoTranGrid::SaveTransaction(TMasterRow *master)
{
  if (BeforeSave)
    BeforeSave();
  RunCellExit();
  master->CheckRequired();
  master->Save();
  // Clearing the new mark keeps these details when the transaction is later reverted.
  for (const auto &detail : master->Details())
    detail->SetNew(false);
  // The redraw resyncs the cells with the rows, so IsModified returns false afterwards.
  RedrawTransaction(master);
  // Once saved, the new row becomes an ordinary transaction and a fresh new row is appended.
  if (master == fNewRow) {
    fNewRow = nullptr;
    AddNewRow();
  }
  Q_EMIT StateChanged();
}

void TVantoTranGrid::RevertTransaction(TMasterRow *master)
{
  const auto &details = master->Details();
  for (auto at = details.size(); at-- > 0;) {
    TDetailRow *detail = details[at].get();
    if (!detail->IsNew())
      continue;
    if (fHeadedFor > detail->Line())
      --fHeadedFor;
    master->RemoveDetail(detail);
  }
  RedrawTransaction(master);
  AfterRevert();
  Q_EMIT StateChanged();
}

TMasterRow *TVantoTranGrid::TransactionAfter(TMasterRow *master) const
{
  const size_t next = size_t(master->fListIndex + 1);
  return next < fMasters.size() ? fMasters[next].get() : nullptr;
}

// Focus goes to the next transaction, otherwise to the previous one. When the deleted master was
// the new row and nothing follows it, focus goes to the fresh new row.
void TVantoTranGrid::DeleteMasterRow(TMasterRow *master)
{
  if (!master->CanDelete())
    throw EKivError("Internal Error: This row can not be deleted.");
  const bool wasNew = master == fNewRow;
  TMasterRow *focusAfter = TransactionAfter(master);
  if (!focusAfter && !wasNew && master->fListIndex > 0)
    focusAfter = fMasters[size_t(master->fListIndex - 1)].get();
  const int first = master->Line();
  // Lines are removed from the last to the first, so the lines still to remove keep their numbers.
  for (int line = master->LastLine(); line >= first; --line)
    RemoveLine(line);
  if (fCurrent == master)
    fCurrent = nullptr;
  if (wasNew)
    fNewRow = nullptr;
  fMasters.erase(fMasters.begin() + master->fListIndex);
  // List indexes are renumbered to match the positions in fMasters again.
  for (size_t at = 0; at < fMasters.size(); ++at)
    fMasters[at]->fListIndex = int(at);
  if (wasNew)
    AddNewRow();
  if (TMasterRow *focus = focusAfter ? focusAfter : fNewRow)
    FocusCell(0, focus->Line());
  viewport()->update();
  Q_EMIT StateChanged();
}

void TVantoTranGrid::SaveAll()
{
  if (IsModified(fCurrent))
    SaveTransaction(fCurrent);
  if (IsModified(fNewRow)) {
    FocusCell(1, fNewRow->Line());
    SaveTransaction(fNewRow);
  }
}

// The method either returns true or throws EKivAbort on Cancel; it never returns false.
bool TVantoTranGrid::MayClose()
{
  if (!HasUnsavedChanges())
    return true;
  // Yes saves, No reverts, Cancel stops the caller silently.
  const auto askFor = [this](TMasterRow *master) {
    switch (KivPrompter().Question(this, tr("Save Changes?"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: SaveTransaction(master); break;
    case QMessageBox::No: RevertTransaction(master); break;
    default: throw EKivAbort();
    }
  };
  if (IsModified(fCurrent))
    askFor(fCurrent);
  if (IsModified(fNewRow)) {
    FocusCell(1, fNewRow->Line());
    askFor(fNewRow);
  }
  return true;
}

void TVantoTranGrid::FocusCell(int col, int line) { MoveCurrent(col, line); }

void TVantoTranGrid::RedrawTransaction(TMasterRow *master)
{
  const auto redraw = [this](TGridRow &row) {
    for (int col = 0; col < ColCount(); ++col)
      SetCells(col, row.Line(), row.GetCellText(col));
  };
  redraw(*master);
  for (const auto &detail : master->Details())
    redraw(*detail);
}

void TVantoTranGrid::LayoutColumns()
{
  THeaderRow &header = HeaderRow();
  std::vector<TTranGridColumnSize> sizes;
  for (int col = 0; col < header.ColumnCount(); ++col) {
    const TGridCol &column = header.Column(col);
    sizes.push_back({column.MinWidth(), column.PrefWidth(), column.Visible()});
  }
  // When the widget has no screen, a width of 1024 is used.
  const int screenWidth = screen() ? screen()->geometry().width() : 1024;
  const std::vector<int> widths = TranGridColumnWidths(sizes, screenWidth, ClientWidth());
  for (int col = 0; col < int(widths.size()) && col < ColCount(); ++col)
    SetColWidths(col, widths[size_t(col)]);
}

void TVantoTranGrid::MakeCurrent(TMasterRow *master)
{
  const bool changed = master != fCurrent;
  fCurrent = master;
  if (master->Line() < TopRow())
    SetTopRow(master->Line());
  const int last = master->LastLine();
  if (last > TopRow() + VisibleRowCount() - 1)
    SetTopRow(std::max(1, last - VisibleRowCount() + 1));
  if (changed) {
    viewport()->update();
    Q_EMIT StateChanged();
  }
}

// Returns true only when the requested cell itself is accepted. First a blank target is
// redirected. Leaving a changed transaction asks Save/No/Cancel: No reverts and refocuses the
// adjusted target, and Cancel refuses the move. TranGridSettle may then refuse the move, or
// redirect it through FocusCell, which comes back here with the settled cell.
bool TVantoTranGrid::SelectCell(int col, int row)
{
  RunCellExit();
  const TTranGridTabbing tabbing = !fTabbing ? TTranGridTabbing::None : fTabShift ? TTranGridTabbing::Backward : TTranGridTabbing::Forward;
  const int current = fCurrent ? fCurrent->fListIndex : -1;
  TGridCell target = TranGridBlankTarget(*fShape, {col, row});
  // The new row is left out, so its unsaved entries stay when the cursor leaves it.
  if (TranGridLeavesTransaction(*fShape, current, target, tabbing) && fCurrent != fNewRow && IsModified(fCurrent)) {
    switch (KivPrompter().Question(this, tr("Save Changes?"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: SaveTransaction(fCurrent); break;
    case QMessageBox::No:
      fHeadedFor = target.Line;
      RevertTransaction(fCurrent);
      target.Line = fHeadedFor;
      fHeadedFor = -1;
      FocusCell(target.Col, target.Line);
      return false;
    default: return false;
    }
  }
  const std::optional<TGridCell> settled = TranGridSettle(*fShape, fCurrent ? fCurrent->fListIndex : -1, target, tabbing);
  if (!settled)
    return false;
  if (*settled != TGridCell{col, row}) {
    FocusCell(settled->Col, settled->Line);
    return false;
  }
  TDataRow *data = DataRowAt(row);
  TMasterRow *master = data->GetMasterRow();
  MakeCurrent(master);
  // The editor is set only when neither the grid nor the master is read-only.
  if (!ReadOnly && !master->IsReadOnlyRow()) {
    SetEditor(data->GetEditor(col));
    SetEditing(true);
  } else {
    SetEditing(false);
  }
  return true;
}

void TVantoTranGrid::SetEditText(int col, int row, const QString &text)
{
  // StateChanged fires on each edit, so the Save action re-checks IsModified.
  TCoolStringGrid::SetEditText(col, row, text);
  Q_EMIT StateChanged();
}

// Tab flags are set only while the base class handles the key, so a SelectCell reached from it
// knows the direction; the scope guard clears them even when an exception is thrown. Alt+Tab and
// keys with any modifier other than keypad go straight to the base class.
bool TVantoTranGrid::GridKeyDown(QKeyEvent *event)
{
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    if (mods & Qt::AltModifier)
      return TCoolStringGrid::GridKeyDown(event);
    fTabbing = true;
    fTabShift = key == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
    const auto endTabbing = qScopeGuard([this] { fTabbing = false; });
    return TCoolStringGrid::GridKeyDown(event);
  }
  if (mods != Qt::NoModifier)
    return TCoolStringGrid::GridKeyDown(event);
  switch (key) {
  // Enter saves the current transaction if it is changed, then moves to column 1 of the next
  // transaction, if any.
  case Qt::Key_Return:
  case Qt::Key_Enter:
    RunCellExit();
    if (fCurrent) {
      if (IsModified(fCurrent))
        SaveTransaction(fCurrent);
      if (TMasterRow *next = TransactionAfter(fCurrent))
        FocusCell(1, next->Line());
    }
    return true;
  case Qt::Key_Escape:
    // Only a Yes answer reverts; No and Cancel both leave the edits in place.
    if (IsModified(fCurrent)
        && KivPrompter().Question(this, tr("Would you like to revert changes made to this transaction?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
               == QMessageBox::Yes)
      RevertTransaction(fCurrent);
    return true;
  case Qt::Key_Up:
  case Qt::Key_Down:
    if (const std::optional<TGridCell> to = TranGridUpDownTarget(*fShape, {Col(), Row()}, key == Qt::Key_Down))
      FocusCell(to->Col, to->Line);
    return true;
  default: return TCoolStringGrid::GridKeyDown(event);
  }
}

// Rows draw their own cells; lines outside fLineRows fall back to the base drawing.
void TVantoTranGrid::DrawCell(QPainter &painter, int col, int row, const QRect &rect)
{
  TGridRow *line = RowAt(row);
  if (!line) {
    TCoolStringGrid::DrawCell(painter, col, row, rect);
    return;
  }
  TGridCellPaint cell{painter, col, row, rect, Color(), palette().color(QPalette::Text), font()};
  line->DrawCell(cell);
}

void TVantoTranGrid::paintEvent(QPaintEvent *event)
{
  TCoolStringGrid::paintEvent(event);
  PaintFrame();
}

// The top and bottom frame lines are drawn only when visible. The left edge is drawn only when
// scrolled fully left, and the right edge only when the last shown column ends inside the
// viewport. Trailing hidden columns are skipped to find that column.
void TVantoTranGrid::PaintFrame()
{
  if (!fCurrent || fCurrent->Line() < 0)
    return;
  const int height = viewport()->height();
  const int top = rowViewportPosition(fCurrent->Line() - 1);
  const int lastLine = fCurrent->LastLine();
  const int bottom = rowViewportPosition(lastLine - 1) + rowHeight(lastLine - 1);
  const bool topShown = top >= 0 && top < height;
  const bool bottomShown = bottom > 0 && bottom <= height;
  if (!topShown && !bottomShown)
    return;
  int lastCol = ColCount() - 1;
  while (lastCol > 0 && isColumnHidden(lastCol))
    --lastCol;
  const int left = columnViewportPosition(0);
  const int right = columnViewportPosition(lastCol) + columnWidth(lastCol);
  const int y0 = top - FrameOutside;
  const int y1 = bottom + FrameOutside;
  QPainter painter(viewport());
  painter.setPen(QPen(Qt::blue, FrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  if (topShown)
    painter.drawLine(left, y0, right, y0);
  if (bottomShown)
    painter.drawLine(left, y1, right, y1);
  if (horizontalScrollBar()->value() == 0)
    painter.drawLine(left, y0, left, y1);
  if (right <= viewport()->width())
    painter.drawLine(right, y0, right, y1);
}

// After a resize, blank lines fill the new height and the columns are laid out again for the new
// width.
void TVantoTranGrid::resizeEvent(QResizeEvent *event)
{
  TCoolStringGrid::resizeEvent(event);
  FillBlankLines();
  LayoutColumns();
}

// A vertical scroll repaints the whole viewport so the frame, which reaches outside its lines, is
// drawn afresh at its new place.
void TVantoTranGrid::scrollContentsBy(int dx, int dy)
{
  TCoolStringGrid::scrollContentsBy(dx, dy);
  if (dy != 0)
    viewport()->update();
}
