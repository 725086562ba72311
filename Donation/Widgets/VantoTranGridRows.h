#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QWidget;
class TVantoTranGrid;
class TMasterRow;

// A column of a transaction grid: minimum width (above 0) and preferred width (0 lets it
// stretch); a hidden column counts as 0 for both.
class TGridCol
{
public:
  TGridCol(TVantoTranGrid *grid, int minWidth, int prefWidth, QString caption = {});
  virtual ~TGridCol() = default;

  TVantoTranGrid *Grid() const { return fGrid; }
  int MinWidth() const { return fMinWidth; }
  int PrefWidth() const { return fPrefWidth; }
  const QString &Caption() const { return fCaption; }
  bool Visible() const { return fVisible; }
  // Lays out the grid's column widths again.
  void SetVisible(bool visible);

private:
  TVantoTranGrid *fGrid;
  int fMinWidth;
  int fPrefWidth;
  QString fCaption;
  bool fVisible = true;
};

// One cell as a row draws it: the painter, the place, and the colours it starts with.
struct TGridCellPaint {
  QPainter &Painter;
  int Col;
  int Line;
  QRect Rect;
  QColor Background;
  QColor TextColour;
  QFont Font;
};

// One line of a transaction grid. It knows its grid and its line (-1 when not on the grid)
// and says what each cell shows when stored (GetCellText), what an empty cell hints, which
// editor a cell uses and whether it can be edited.
class TGridRow
{
public:
  explicit TGridRow(TVantoTranGrid *grid) : fGrid(grid) {}
  virtual ~TGridRow() = default;
  TGridRow(const TGridRow &) = delete;
  TGridRow &operator=(const TGridRow &) = delete;

  TVantoTranGrid *Grid() const { return fGrid; }
  int Line() const { return fLine; }
  // The text the grid holds in column Col of this line.
  const QString &Cells(int col) const;
  void SetCells(int col, const QString &text);

  virtual QString GetCellText(int /*col*/) const { return {}; }
  virtual QString GetEmptyHint(int /*col*/) const { return {}; }
  // The indicator column and the header in the fixed colour; a text as it is, an empty
  // cell's hint in grey italics.
  virtual void DrawCell(TGridCellPaint &cell);
  // The control that edits column Col; nullptr for the plain editor.
  virtual QWidget *GetEditor(int /*col*/) { return nullptr; }
  virtual bool CanEdit(int /*col*/) const { return false; }

private:
  friend class TVantoTranGrid;
  TVantoTranGrid *fGrid;
  int fLine = -1;
};

// Line 0: owns the columns; the first column added is the indicator column.
class THeaderRow : public TGridRow
{
public:
  using TGridRow::TGridRow;
  ~THeaderRow() override;

  TGridCol &AddColumn(std::unique_ptr<TGridCol> column);
  int ColumnCount() const { return int(fColumns.size()); }
  TGridCol &Column(int col) const { return *fColumns.at(size_t(col)); }
  QString GetCellText(int col) const override;

private:
  std::vector<std::unique_ptr<TGridCol>> fColumns;
};

// A line holding data, a master's or a detail's.
class TDataRow : public TGridRow
{
public:
  using TGridRow::TGridRow;

  // The first required column of this line whose cell is empty gets the focus, and the save
  // fails with "You must supply a value for %s." filled with that cell's hint.
  virtual void CheckRequired();
  virtual TMasterRow *GetMasterRow() = 0;
  // The cursor leaves column Col of this line; a failure keeps it there.
  virtual void CellExit(int /*col*/) {}
  virtual bool IsRequired(int col) const = 0;
  // On the current transaction editable cells have the grid colour and the others the fixed
  // colour; another transaction's last line has a thick line along its bottom.
  void DrawCell(TGridCellPaint &cell) override;
};

class TDetailRow;

// The master line of a transaction; owns its details in order.
class TMasterRow : public TDataRow
{
public:
  using TDataRow::TDataRow;
  ~TMasterRow() override;

  // Writes the transaction's cells to the database and to the row objects; on failure the
  // row objects keep their stored values.
  virtual void Save() = 0;
  virtual bool IsReadOnlyRow() const = 0;
  virtual bool CanDelete() const { return !IsReadOnlyRow(); }
  // The master line, then each detail line.
  void CheckRequired() override;
  TMasterRow *GetMasterRow() override { return this; }

  const std::vector<std::unique_ptr<TDetailRow>> &Details() const { return fDetails; }
  // Appends Detail (New: added since the last save); on the grid its line follows the
  // transaction's last line.
  TDetailRow &AddDetail(std::unique_ptr<TDetailRow> detail, bool isNew);
  // Removes Detail and its line.
  void RemoveDetail(TDetailRow *detail);
  // The last detail, or the master itself.
  TGridRow &LastLineRow();
  int LastLine() { return LastLineRow().Line(); }
  // The position in the grid's list of transactions.
  int ListIndex() const { return fListIndex; }

private:
  friend class TVantoTranGrid;
  std::vector<std::unique_ptr<TDetailRow>> fDetails;
  int fListIndex = -1;
};

class TDetailRow : public TDataRow
{
public:
  using TDataRow::TDataRow;

  TMasterRow *GetMasterRow() override { return fMaster; }
  // Added since the transaction was last saved.
  bool IsNew() const { return fNew; }
  void SetNew(bool isNew) { fNew = isNew; }

private:
  friend class TMasterRow;
  TMasterRow *fMaster = nullptr;
  bool fNew = false;
};

// A filler line below the data.
class TBlankRow : public TGridRow
{
public:
  TBlankRow(TVantoTranGrid *grid, QColor colour) : TGridRow(grid), Colour(colour) {}
  QColor Colour;
  void DrawCell(TGridCellPaint &cell) override;
};
