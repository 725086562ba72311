#pragma once

#include "KivVCL/KivDataLink.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <functional>

// How a column shows and takes its values: GetText gives the text of a value for reading
// (DisplayText) or for editing; SetText turns typed text into the value to store and fails
// with the message the user sees for text that is no value.
struct TKivColumnText {
  std::function<QString(const QVariant &value, bool displayText)> GetText;
  std::function<QVariant(const QString &text)> SetText;
};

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
  // Shows and edits the field FieldName (any case) through Text instead of its plain value.
  void SetColumnText(const QString &fieldName, TKivColumnText text) { fColumnTexts.insert(fieldName.toLower(), std::move(text)); }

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

  // The column text of Field, or nullptr.
  const TKivColumnText *ColumnText(const TKivField &field) const;

  QList<int> fColumns;                         // field index of each column
  QHash<QString, TKivColumnText> fColumnTexts; // by lower-case field name
};
