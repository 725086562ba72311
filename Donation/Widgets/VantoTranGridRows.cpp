/*
 * Rows draw and check the cells of the transaction grid. Each row reads and writes its text
 * through the grid at its own line, and fLine is -1 while the row is off the grid. A master owns
 * its details and adds or removes their lines through the grid's InsertLine and RemoveLine, which
 * keeps rows and lines in step. Column 0 and the header get the fixed colour, the current
 * transaction's editable cells get the grid colour, and other transactions end with a black bar.
 */
#include "Donation/Widgets/VantoTranGridRows.h"

#include "Donation/Widgets/VantoTranGrid.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QCoreApplication>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int LastLineWidth = 3;

} // namespace

TGridCol::TGridCol(TVantoTranGrid *grid, int minWidth, int prefWidth, QString caption)
    : fGrid(grid), fMinWidth(minWidth), fPrefWidth(prefWidth), fCaption(std::move(caption))
{
  // The minimum width must be above 0 and the preferred width at least 0.
  if (minWidth <= 0 || prefWidth < 0)
    throw EKivError("Internal Error: A grid column needs a minimum width above 0.");
}

void TGridCol::SetVisible(bool visible)
{
  if (visible == fVisible)
    return;
  fVisible = visible;
  // Columns are laid out again so the hidden or shown column changes width at once.
  if (fGrid)
    fGrid->LayoutColumns();
}

const QString &TGridRow::Cells(int col) const { return fGrid->Cells(col, fLine); }

void TGridRow::SetCells(int col, const QString &text) { fGrid->SetCells(col, fLine, text); }

void TGridRow::DrawCell(TGridCellPaint &cell)
{
  if (cell.Col == 0 || cell.Line == 0)
    cell.Background = fGrid->FixedColor();
  QPainter &painter = cell.Painter;
  painter.fillRect(cell.Rect, cell.Background);
  const QString &text = fGrid->Cells(cell.Col, cell.Line);
  if (!text.isEmpty()) {
    painter.setPen(cell.TextColour);
    painter.setFont(cell.Font);
    fGrid->DrawText(painter, text, cell.Rect);
    return;
  }
  // An empty cell shows its hint in grey italics. CheckRequired uses the same hint to name the
  // field in its message.
  const QString hint = GetEmptyHint(cell.Col);
  if (hint.isEmpty())
    return;
  QFont italic = cell.Font;
  italic.setItalic(true);
  painter.setFont(italic);
  painter.setPen(Qt::gray);
  fGrid->DrawText(painter, hint, cell.Rect);
}

THeaderRow::~THeaderRow() = default;

TGridCol &THeaderRow::AddColumn(std::unique_ptr<TGridCol> column)
{
  fColumns.push_back(std::move(column));
  return *fColumns.back();
}

QString THeaderRow::GetCellText(int col) const { return col >= 0 && col < ColumnCount() ? Column(col).Caption() : QString(); }

void TDataRow::CheckRequired()
{
  for (int col = 0; col < Grid()->ColCount(); ++col) {
    if (IsRequired(col) && Cells(col).isEmpty()) {
      Grid()->FocusCell(col, Line());
      // Only the first empty required cell is reported, and focus moves to it before the error is
      // thrown.
      throw EKivError(KivFormat(QCoreApplication::translate("VantoTranGrid", "You must supply a value for %s."), {GetEmptyHint(col)}));
    }
  }
}

void TDataRow::DrawCell(TGridCellPaint &cell)
{
  TMasterRow *master = GetMasterRow();
  const bool current = master == Grid()->CurrentTransaction();
  if (current)
    cell.Background = CanEdit(cell.Col) ? Grid()->Color() : Grid()->FixedColor();
  TGridRow::DrawCell(cell);
  // The black bar separates transactions that are not current; the current one has the blue frame
  // instead.
  if (!current && &master->LastLineRow() == this) {
    const QRect &rect = cell.Rect;
    cell.Painter.fillRect(QRect(rect.left(), rect.bottom() - LastLineWidth + 1, rect.width() + 1, LastLineWidth), Qt::black);
  }
}

TMasterRow::~TMasterRow() = default;

void TMasterRow::CheckRequired()
{
  TDataRow::CheckRequired();
  for (const auto &detail : fDetails)
    detail->CheckRequired();
}

TDetailRow &TMasterRow::AddDetail(std::unique_ptr<TDetailRow> detail, bool isNew)
{
  TDetailRow &added = *detail;
  added.fMaster = this;
  added.fNew = isNew;
  const int after = Line() >= 0 ? LastLine() : -1;
  fDetails.push_back(std::move(detail));
  if (after >= 0)
    Grid()->InsertLine(after + 1, &added);
  return added;
}

void TMasterRow::RemoveDetail(TDetailRow *detail)
{
  const auto found = std::find_if(fDetails.begin(), fDetails.end(), [detail](const auto &d) { return d.get() == detail; });
  if (found == fDetails.end())
    throw EKivError("KIV Internal Error: DetailRow not removed.");
  // The line is removed only while the detail is shown; a detail that is off the grid is just
  // dropped from the list.
  if (detail->Line() >= 0)
    Grid()->RemoveLine(detail->Line());
  fDetails.erase(found);
}

TGridRow &TMasterRow::LastLineRow()
{
  if (fDetails.empty())
    return *this;
  return *fDetails.back();
}

void TBlankRow::DrawCell(TGridCellPaint &cell) { cell.Painter.fillRect(cell.Rect, Colour); }
