#include "Donation/VantoTranGridSelection.h"

#include <algorithm>

namespace {

bool Editable(const ITranGridShape &shape, TGridCell cell)
{
  return cell.Col >= 0 && cell.Col < shape.ColumnCount() && shape.ColumnVisible(cell.Col) && shape.CanEdit(cell);
}

bool InTransaction(const ITranGridShape &shape, int tran, TGridCell cell)
{
  return cell.Line > 0 && shape.TransactionAt(cell.Line) == tran;
}

// Where Tab (or Shift+Tab) wraps to inside transaction Tran.
TGridCell WrapTarget(const ITranGridShape &shape, int tran, TTranGridTabbing tabbing)
{
  if (tabbing == TTranGridTabbing::Forward)
    return {1, shape.MasterLine(tran)};
  return {shape.ColumnCount() - 1, shape.LastLine(tran)};
}

// The next cell in Tab order inside transaction Tran: after the last column comes column 0
// of the next line and after the last line the master line; backwards, before column 1
// comes the last column of the line above and before the master line the last line.
TGridCell TabStep(const ITranGridShape &shape, int tran, TGridCell cell, TTranGridTabbing tabbing)
{
  if (tabbing == TTranGridTabbing::Forward) {
    if (++cell.Col >= shape.ColumnCount()) {
      cell.Col = 0;
      if (++cell.Line > shape.LastLine(tran))
        cell.Line = shape.MasterLine(tran);
    }
  } else if (--cell.Col < 1) {
    cell.Col = shape.ColumnCount() - 1;
    if (--cell.Line < shape.MasterLine(tran))
      cell.Line = shape.LastLine(tran);
  }
  return cell;
}

std::optional<TGridCell> TabToEditable(const ITranGridShape &shape, int tran, TGridCell cell, TTranGridTabbing tabbing)
{
  const int cells = shape.ColumnCount() * (shape.DetailCount(tran) + 1);
  for (int step = 0; step < cells; ++step) {
    cell = TabStep(shape, tran, cell, tabbing);
    if (Editable(shape, cell))
      return cell;
  }
  return std::nullopt;
}

// The nearest visible column from Col in direction Step; -1 when there is none.
int NearestVisibleColumn(const ITranGridShape &shape, int col, int step)
{
  for (col += step; col >= 0 && col < shape.ColumnCount(); col += step)
    if (shape.ColumnVisible(col))
      return col;
  return -1;
}

// For a target that cannot be edited in another transaction: the cell above, the cell
// below, the nearest visible column to the left, to the right (each tried once), else the
// transaction's first editable cell.
std::optional<TGridCell> NearestEditable(const ITranGridShape &shape, TGridCell target)
{
  const int tran = shape.TransactionAt(target.Line);
  const TGridCell above{target.Col, target.Line - 1};
  const TGridCell below{target.Col, target.Line + 1};
  const TGridCell left{NearestVisibleColumn(shape, target.Col, -1), target.Line};
  const TGridCell right{NearestVisibleColumn(shape, target.Col, +1), target.Line};
  for (const TGridCell &cell : {above, below, left, right})
    if (InTransaction(shape, tran, cell) && Editable(shape, cell))
      return cell;
  return TranGridFirstEditable(shape, tran);
}

} // namespace

TGridCell TranGridBlankTarget(const ITranGridShape &shape, TGridCell target)
{
  const int count = shape.TransactionCount();
  if (target.Line > 0 && count > 0 && shape.TransactionAt(target.Line) < 0)
    return {target.Col, shape.LastLine(count - 1)};
  return target;
}

std::optional<TGridCell> TranGridSettle(const ITranGridShape &shape, int current, TGridCell target, TTranGridTabbing tabbing)
{
  TGridCell cell = target;
  // While tabbing, leaving the transaction (for another one, a blank line or the header)
  // wraps inside it: the last transaction's Tab must not land on its own last line again.
  if (tabbing != TTranGridTabbing::None && current >= 0 && shape.TransactionAt(cell.Line) != current)
    cell = WrapTarget(shape, current, tabbing);
  else
    cell = TranGridBlankTarget(shape, cell);
  const int tran = shape.TransactionAt(cell.Line);
  if (tran < 0)
    return std::nullopt;
  if (Editable(shape, cell))
    return cell;
  if (tran != current)
    return NearestEditable(shape, cell);
  if (tabbing == TTranGridTabbing::None)
    return std::nullopt;
  return TabToEditable(shape, current, cell, tabbing);
}

bool TranGridLeavesTransaction(const ITranGridShape &shape, int current, TGridCell target, TTranGridTabbing tabbing)
{
  const int tran = shape.TransactionAt(target.Line);
  return current >= 0 && tran >= 0 && tran != current && tabbing == TTranGridTabbing::None;
}

std::optional<TGridCell> TranGridUpDownTarget(const ITranGridShape &shape, TGridCell cell, bool down)
{
  const int tran = shape.TransactionAt(cell.Line);
  if (tran < 0)
    return std::nullopt;
  const int target = tran + (down ? 1 : -1);
  if (target < 0 || target >= shape.TransactionCount())
    return std::nullopt;
  const int offset = std::min(cell.Line - shape.MasterLine(tran), shape.DetailCount(target));
  return TGridCell{cell.Col, shape.MasterLine(target) + offset};
}

std::optional<TGridCell> TranGridFirstEditable(const ITranGridShape &shape, int tran)
{
  for (int line = shape.MasterLine(tran); line <= shape.LastLine(tran); ++line)
    for (int col = 1; col < shape.ColumnCount(); ++col)
      if (Editable(shape, {col, line}))
        return TGridCell{col, line};
  return std::nullopt;
}
