#pragma once

#include "Donation/Widgets/VantoTranGridRows.h"
#include "KivVCL/Widgets/CoolStringGrid.h"

#include <functional>
#include <memory>
#include <vector>

class TTranGridShape;

// The editing grid of transactions: each a master line followed by its detail lines (a
// donation and its gifts). The grid keeps one row object per line, finds unsaved changes
// by comparing each cell with what its row would show, saves, reverts or deletes one
// transaction at a time, keeps the cursor inside the current transaction while the user
// tabs, asks before the cursor leaves a changed one, and frames the current transaction.
// A subclass gives the columns (CreateHeaderRow), the rows and the saving.
class TVantoTranGrid : public TCoolStringGrid
{
  Q_OBJECT

public:
  explicit TVantoTranGrid(QWidget *parent = nullptr);
  ~TVantoTranGrid() override;

  // Fired first when a transaction is saved; a failure stops the save.
  std::function<void()> BeforeSave;
  bool ReadOnly = false;
  // Whether a new row may exist for entering the next transaction.
  bool AllowInsert = true;

  THeaderRow &HeaderRow();
  const std::vector<std::unique_ptr<TMasterRow>> &MasterRows() const { return fMasters; }
  TMasterRow *CurrentTransaction() const { return fCurrent; }
  TMasterRow *NewRow() const { return fNewRow; }
  // The row object of Line (nullptr outside the grid).
  TGridRow *RowAt(int line) const;

  // Empties the grid: the header, blank lines down to the bottom of the view, column widths.
  void ClearGrid();
  // Appends a transaction at the first blank line and focuses its column 1.
  TMasterRow &AddMasterRow(std::unique_ptr<TMasterRow> master);
  // Adds a fresh new row when insertion is allowed and the grid is not read-only.
  void AddNewRow();
  void SaveTransaction(TMasterRow *master);
  void RevertTransaction(TMasterRow *master);
  virtual void DeleteMasterRow(TMasterRow *master);
  bool IsModified(TMasterRow *master) const;
  bool HasUnsavedChanges() const;
  // Saves the current transaction and the new row when they are modified, asking nothing.
  void SaveAll();
  // Before the window closes or hands the batch on: each modified transaction is saved or
  // reverted as the user answers "Save Changes?"; Cancel is a silent abort (EKivAbort).
  bool MayClose();
  // Moves the cursor to (Col, Line) through the cell rules.
  void FocusCell(int col, int line);
  // Rewrites every cell of the transaction from its rows.
  void RedrawTransaction(TMasterRow *master);
  void LayoutColumns();

  // Line bookkeeping for the rows: a line for Row before Line, and removing a line.
  void InsertLine(int line, TGridRow *row);
  void RemoveLine(int line);

  void DrawCell(QPainter &painter, int col, int row, const QRect &rect) override;
  bool GridKeyDown(QKeyEvent *event) override;

Q_SIGNALS:
  // The current transaction, its text or its state changed (actions update from it).
  void StateChanged();

protected:
  virtual std::unique_ptr<THeaderRow> CreateHeaderRow();
  // The blank row for Line below the last data line; default the grid's own.
  virtual TGridRow *GetBlankRow(int lastDataLine, int line);
  virtual std::unique_ptr<TMasterRow> CreateNewMasterRow() = 0;
  virtual void AfterRevert() {}

  bool SelectCell(int col, int row) override;
  void SetEditText(int col, int row, const QString &text) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  friend class TTranGridShape;
  TDataRow *DataRowAt(int line) const;
  void PutLine(int line, TGridRow *row);
  void RenumberFrom(int line);
  void MakeCurrent(TMasterRow *master);
  void RunCellExit();
  void FillBlankLines();
  void PaintFrame();
  TMasterRow *TransactionAfter(TMasterRow *master) const;

  std::unique_ptr<THeaderRow> fHeader;
  std::unique_ptr<TBlankRow> fBlankRow;
  std::vector<std::unique_ptr<TMasterRow>> fMasters;
  std::vector<TGridRow *> fLineRows;
  std::unique_ptr<TTranGridShape> fShape;
  TMasterRow *fCurrent = nullptr;
  TMasterRow *fNewRow = nullptr;
  int fDataEnd = 1;    // one past the last data line
  int fHeadedFor = -1; // the line a move is headed for while it reverts
  bool fTabbing = false;
  bool fTabShift = false;
};
