/*
 * Shows an active dataset's record list in Qt item views, with one row per row of the list and one
 * column per visible field. Reads go through RecordValue, so painting never moves the dataset's
 * cursor. An edit moves the cursor to its row, edits, sets the field and posts, and cancels if an
 * EKivError is thrown. Notifications from the data link rebuild the columns, report the cursor's
 * row or repaint the current row.
 */
#include "KivVCL/KivDataSetModel.h"

#include "KivVCL/KivDataSet.h"
#include "KivVCL/KivUserInterface.h"

TKivDataSetModel::TKivDataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

TKivField *TKivDataSetModel::FieldOfColumn(int column) const
{
  // A stored index past FieldCount gives nullptr, so a stale column shows nothing instead of
  // failing in Field.
  if (!DataSet() || !DataSet()->Active() || column < 0 || column >= fColumns.size() || fColumns[column] >= DataSet()->FieldCount())
    return nullptr;
  return &DataSet()->Field(fColumns[column]);
}

int TKivDataSetModel::rowCount(const QModelIndex &parent) const
{
  return parent.isValid() || !DataSet() || !DataSet()->Active() ? 0 : DataSet()->RecordCount();
}

int TKivDataSetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(fColumns.size()); }

QVariant TKivDataSetModel::data(const QModelIndex &index, int role) const
{
  const TKivField *field = FieldOfColumn(index.column());
  if (!field || index.row() >= rowCount())
    return {};
  const QVariant value = DataSet()->RecordValue(index.row(), field->Index());
  const TKivColumnText *text = ColumnText(*field);
  switch (role) {
  // With a column text, both roles give its text: display text for DisplayRole, editing text for
  // EditRole. Without one, EditRole gives the raw value, so editors receive typed values.
  case Qt::DisplayRole: return text ? text->GetText(value, true) : TKivField::DisplayText(value);
  case Qt::EditRole: return text ? QVariant(text->GetText(value, false)) : value;
  default: return {};
  }
}

QVariant TKivDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (role != Qt::DisplayRole)
    return {};
  if (orientation == Qt::Vertical)
    return section + 1;
  const TKivField *field = FieldOfColumn(section);
  return field ? field->DisplayLabel() : QVariant();
}

Qt::ItemFlags TKivDataSetModel::flags(const QModelIndex &index) const
{
  const TKivField *field = FieldOfColumn(index.column());
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // Only columns with a field that is not read-only become editable.
  if (field && !field->ReadOnly())
    flags |= Qt::ItemIsEditable;
  return flags;
}

bool TKivDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
  TKivField *field = FieldOfColumn(index.column());
  if (role != Qt::EditRole || !field || index.row() >= rowCount())
    return false;
  TKivDataSet &dataSet = *DataSet();
  try {
    // A pending edit is posted first; it may move records, so the row's record is sought
    // again after the post.
    const TKivDataSet::TBookmark record = dataSet.RecordBookmark(index.row());
    dataSet.CheckBrowseMode();
    dataSet.GotoBookmark(record);
    dataSet.Edit();
    const TKivColumnText *text = ColumnText(*field);
    field->SetValue(text ? text->SetText(value.toString()) : value);
    dataSet.Post();
    return true;
  } catch (const EKivError &error) {
    // Cancel drops the half-made edit, so the dataset is in browse mode again before the message
    // is shown.
    dataSet.Cancel();
    KivUi().ShowError(error.Message());
    return false;
  }
}

const TKivColumnText *TKivDataSetModel::ColumnText(const TKivField &field) const
{
  // The lookup uses the lower-case name, matching SetColumnText, so the case of the field name
  // never matters.
  const auto found = fColumnTexts.constFind(field.FieldName().toLower());
  return found != fColumnTexts.constEnd() ? &found.value() : nullptr;
}

void TKivDataSetModel::Reset()
{
  beginResetModel();
  // Hidden fields take no column, so column 2 may show field 4. An inactive dataset leaves zero
  // columns.
  fColumns.clear();
  if (DataSet() && DataSet()->Active())
    for (int i = 0; i < DataSet()->FieldCount(); ++i)
      if (DataSet()->Field(i).Visible())
        fColumns << i;
  endResetModel();
}

void TKivDataSetModel::ActiveChanged() { Reset(); }

void TKivDataSetModel::DataSetChanged()
{
  Reset();
  // The current row is reported after the reset, since a rebuilt list may hold the record at
  // another row.
  DataSetScrolled();
}

void TKivDataSetModel::DataSetScrolled() { Q_EMIT currentRowChanged(DataSet() ? DataSet()->CurrentRow() : -1); }

void TKivDataSetModel::RecordChanged(TKivField *)
{
  // Only the current record is rewritten, so its one row is repainted across all columns. With no
  // current record, nothing is repainted.
  const int row = DataSet()->CurrentRow();
  if (row >= 0)
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}
