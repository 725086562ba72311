/*
 * Holds a string grid's texts as one string list per grid row and publishes them as a Qt table
 * model. Grid row 0 is the header and is served through headerData. Grid row r is model row r-1,
 * so every model notification subtracts one. fRows starts with one row, and SetRowCount, InsertRow
 * and RemoveRow never leave it empty.
 */
#include "KivVCL/CoolStringGridCells.h"

#include <algorithm>

namespace {

// Returned by reference for cells outside the grid, so it has to outlive every caller.
const QString gNoText;

} // namespace

void TCoolStringGridCells::SetColCount(int count)
{
  count = std::max(count, 0);
  if (count == fColCount)
    return;
  beginResetModel();
  fColCount = count;
  for (QStringList &row : fRows)
    row.resize(count);
  endResetModel();
}

void TCoolStringGridCells::SetRowCount(int count)
{
  // The header row always stays, so at least one row remains.
  count = std::max(count, 1);
  const int old = RowCount();
  if (count > old) {
    // Example: growing from 3 to 5 grid rows adds grid rows 3 and 4, which are model rows 2 to 3.
    beginInsertRows({}, old - 1, count - 2);
    fRows.resize(size_t(count), QStringList(fColCount));
    endInsertRows();
  } else if (count < old) {
    // Example: shrinking from 5 to 3 grid rows removes model rows 2 to 3.
    beginRemoveRows({}, count - 1, old - 2);
    fRows.resize(size_t(count));
    endRemoveRows();
  }
}

const QString &TCoolStringGridCells::Cell(int col, int row) const
{
  if (col < 0 || col >= fColCount || row < 0 || row >= RowCount())
    return gNoText;
  return fRows[size_t(row)].at(col);
}

void TCoolStringGridCells::SetCell(int col, int row, const QString &text)
{
  if (col < 0 || col >= fColCount || row < 0 || row >= RowCount())
    return;
  QString &cell = fRows[size_t(row)][col];
  if (cell == text)
    return;
  cell = text;
  // A header cell change is reported as header data; any other cell is reported as data of model
  // row row-1.
  if (row == 0) {
    Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
  } else {
    const QModelIndex at = index(row - 1, col);
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
  }
}

void TCoolStringGridCells::InsertRow(int row)
{
  // Clamped to at least 1 so the header stays at row 0, and to at most RowCount, which appends.
  row = std::clamp(row, 1, RowCount());
  beginInsertRows({}, row - 1, row - 1);
  fRows.insert(fRows.begin() + row, QStringList(fColCount));
  endInsertRows();
}

void TCoolStringGridCells::RemoveRow(int row)
{
  // Row 0, the header, and rows outside the grid are ignored.
  if (row < 1 || row >= RowCount())
    return;
  beginRemoveRows({}, row - 1, row - 1);
  fRows.erase(fRows.begin() + row);
  endRemoveRows();
}

int TCoolStringGridCells::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : RowCount() - 1; }

int TCoolStringGridCells::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : fColCount; }

QVariant TCoolStringGridCells::data(const QModelIndex &index, int role) const
{
  if (role != Qt::DisplayRole && role != Qt::EditRole)
    return {};
  return Cell(index.column(), index.row() + 1);
}

QVariant TCoolStringGridCells::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  return Cell(section, 0);
}
