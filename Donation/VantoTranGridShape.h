#pragma once

// A cell of a transaction grid: a column and a grid line (line 0 is the header).
struct TGridCell {
  int Col = -1;
  int Line = -1;
  bool IsValid() const { return Col >= 0 && Line >= 0; }
  friend bool operator==(const TGridCell &, const TGridCell &) = default;
};

// The lines and columns of a transaction grid as the cursor rules see them: transactions
// in display order, each a master line followed by its detail lines, then blank lines.
class ITranGridShape
{
public:
  virtual ~ITranGridShape() = default;
  virtual int TransactionCount() const = 0;
  virtual int MasterLine(int tran) const = 0;
  virtual int DetailCount(int tran) const = 0;
  // The transaction whose lines include Line; -1 for the header and the blank lines.
  virtual int TransactionAt(int line) const = 0;
  virtual int ColumnCount() const = 0;
  virtual bool ColumnVisible(int col) const = 0;
  // Whether the cursor may stop in Cell: the grid allows it and the line's row edits it.
  virtual bool CanEdit(TGridCell cell) const = 0;

  int LastLine(int tran) const { return MasterLine(tran) + DetailCount(tran); }
};
