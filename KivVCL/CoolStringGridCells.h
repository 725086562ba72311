#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// The texts of a string grid: ColCount × RowCount cells, row 0 the header. As a table model
// its rows are the grid rows below the header and the header texts are its header data.
class TCoolStringGridCells : public QAbstractTableModel
{
  Q_OBJECT

public:
  using QAbstractTableModel::QAbstractTableModel;

  int ColCount() const { return fColCount; }
  int RowCount() const { return int(fRows.size()); }
  void SetColCount(int count);
  void SetRowCount(int count);

  // An empty text outside the grid.
  const QString &Cell(int col, int row) const;
  void SetCell(int col, int row, const QString &text);
  // Inserts an empty row before Row (Row = RowCount appends).
  void InsertRow(int row);
  void RemoveRow(int row);

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  int fColCount = 0;
  std::vector<QStringList> fRows{QStringList{}};
};
