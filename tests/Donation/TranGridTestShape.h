#pragma once

#include "Donation/VantoTranGridShape.h"

#include <set>
#include <vector>

// A transaction grid shape from the detail counts of its transactions: line 0 is the
// header, then each master line with its details, then BlankLines blank lines. Master
// lines edit the columns in MasterEdits, detail lines those in DetailEdits.
class TranGridTestShape : public ITranGridShape
{
public:
  TranGridTestShape(std::vector<int> detailCounts, std::set<int> masterEdits, std::set<int> detailEdits, int columns = 5,
                    int blankLines = 4)
      : fDetails(std::move(detailCounts)), fMasterEdits(std::move(masterEdits)), fDetailEdits(std::move(detailEdits)), fColumns(columns),
        fLines(1 + blankLines)
  {
    for (int details : fDetails) {
      fMasters.push_back(fLines - blankLines);
      fLines += details + 1;
    }
  }
  std::set<int> hidden;

  int TransactionCount() const override { return int(fDetails.size()); }
  int MasterLine(int tran) const override { return fMasters.at(tran); }
  int DetailCount(int tran) const override { return fDetails.at(tran); }
  int TransactionAt(int line) const override
  {
    for (int tran = 0; tran < TransactionCount(); ++tran)
      if (line >= MasterLine(tran) && line <= LastLine(tran))
        return tran;
    return -1;
  }
  int ColumnCount() const override { return fColumns; }
  bool ColumnVisible(int col) const override { return !hidden.contains(col); }
  bool CanEdit(TGridCell cell) const override
  {
    const int tran = TransactionAt(cell.Line);
    if (tran < 0)
      return false;
    return (cell.Line == MasterLine(tran) ? fMasterEdits : fDetailEdits).contains(cell.Col);
  }
  int LineCount() const { return fLines; }

private:
  std::vector<int> fDetails;
  std::vector<int> fMasters;
  std::set<int> fMasterEdits;
  std::set<int> fDetailEdits;
  int fColumns;
  int fLines;
};
