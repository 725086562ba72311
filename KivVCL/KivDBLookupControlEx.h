#pragma once

#include "KivVCL/KivDataSet.h"
#include "KivVCL/KivFieldDataLink.h"

#include <QKeyCombination>
#include <QStringList>
#include <functional>
#include <memory>

// The data side of a lookup combo box: it writes the key of a row of the list dataset into
// the data field, keeps one item per list row (its bookmark and its list-field texts) and
// tells the combo box when the items or the key to show changed.
class TKivDBLookupControlEx
{
public:
  TKivDBLookupControlEx();
  ~TKivDBLookupControlEx();
  TKivDBLookupControlEx(const TKivDBLookupControlEx &) = delete;
  TKivDBLookupControlEx &operator=(const TKivDBLookupControlEx &) = delete;

  // --- the field that receives the key
  TKivDataSet *DataSet() const { return fDataLink.DataSet(); }
  void SetDataSet(TKivDataSet *dataSet) { fDataLink.SetDataSet(dataSet); }
  const QString &DataField() const { return fDataLink.FieldName(); }
  void SetDataField(const QString &name) { fDataLink.SetFieldName(name); }
  TKivField *Field() const { return fDataLink.Field(); }

  // --- the rows to choose from
  TKivDataSet *ListSource() const;
  void SetListSource(TKivDataSet *dataSet);
  const QString &KeyField() const { return fKeyFieldName; }
  void SetKeyField(const QString &name);
  // Field names separated by ";", shown as columns.
  const QString &ListField() const { return fListFieldNames; }
  void SetListField(const QString &names);
  // Which list field gives the item text; out of range means the first.
  int ListFieldIndex() const { return fListFieldIndex; }
  void SetListFieldIndex(int index);
  // The bound list fields; empty while the list is not bound.
  int ListFieldCount() const { return int(fListFields.size()); }

  QKeyCombination NullValueKey() const { return fNullValueKey; }
  void SetNullValueKey(QKeyCombination key) { fNullValueKey = key; }
  bool ReadOnly() const { return fReadOnly; }
  void SetReadOnly(bool value) { fReadOnly = value; }
  // The data field can be written: not read-only, the dataset open and the field writable.
  bool CanModify() const;

  // --- items, one per list row in list order
  int ItemCount() const { return int(fItems.size()); }
  const QString &ItemText(int index) const { return fItems.at(index).Columns.at(fTextColumn); }
  const QStringList &ItemColumns(int index) const { return fItems.at(index).Columns; }
  // The row position (from 1) of item Index when the items were built.
  int ItemRow(int index) const { return fItems.at(index).Row; }
  // The drop-down column widths, measured by the combo box.
  const QList<int> &ColumnWidths() const { return fColumnWidths; }
  void SetColumnWidths(const QList<int> &widths) { fColumnWidths = widths; }

  // The list-field text of the list row that holds the data field's key; empty when none.
  QString KeyText() const;
  // Moves the list to item Index's row and writes that row's key into the data field.
  void SelectItem(int index);
  // Clears the data field when it can be written.
  void ClearKey();
  // The NullValueKey clears the data field; true when the key was used.
  bool KeyDown(QKeyCombination key);

  // The items were built again.
  std::function<void()> OnItemsChanged;
  // The text of item Index was replaced.
  std::function<void(int index)> OnItemChanged;
  // The key to show may have changed.
  std::function<void()> OnKeyChanged;

private:
  class TListLink;
  struct TItem {
    TKivDataSet::TBookmark Bookmark;
    int Row;
    QStringList Columns;
  };

  // Finds the key and list fields again and rebuilds the items.
  void BindListFields();
  void BuildItems();
  // The list data changed: replace the current row's item when that is enough, else rebuild.
  void ListDataChanged();
  // The list row whose item alone may have changed, or -1 when the items must be rebuilt.
  int ChangedRowOnly() const;
  QStringList ColumnsOfRow(int row) const;
  void KeyChanged();

  TKivFieldDataLink fDataLink;
  std::unique_ptr<TListLink> fListLink;
  QString fKeyFieldName;
  QString fListFieldNames;
  int fListFieldIndex = 0;
  TKivField *fKeyField = nullptr;
  QList<TKivField *> fListFields;
  int fTextColumn = 0;
  QList<TItem> fItems;
  QList<int> fColumnWidths{30};
  QKeyCombination fNullValueKey;
  bool fReadOnly = false;
  bool fHandlingListChange = false;
};
