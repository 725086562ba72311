#pragma once

#include "KivVCL/KivDataLink.h"

#include <QAbstractTableModel>
#include <QList>

// Shows a dataset in any item view: one row per record of its record list, one column per
// visible field, headed by the display labels. Editing a cell moves the dataset to that
// record, sets the field and posts; a refused value is reported and cancelled.
class TKivDataSetModel : public QAbstractTableModel, private TKivDataLink
{
  Q_OBJECT

public:
  explicit TKivDataSetModel(QObject *parent = nullptr);

  TKivDataSet *DataSet() const { return TKivDataLink::DataSet(); }
  void SetDataSet(TKivDataSet *dataSet) { TKivDataLink::SetDataSet(dataSet); }
  // The field shown in Column, or nullptr.
  TKivField *FieldOfColumn(int column) const;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

Q_SIGNALS:
  // The dataset's cursor moved to Row (-1: no record).
  void currentRowChanged(int row);

private:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void DataSetScrolled() override;
  void RecordChanged(TKivField *field) override;
  void Reset();

  QList<int> fColumns;  // field index of each column
};
