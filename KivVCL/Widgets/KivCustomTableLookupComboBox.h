#pragma once

#include "KivVCL/KivFieldDataLink.h"
#include "KivVCL/KivLinkTable.h"
#include "KivVCL/KivTableLookupList.h"

#include <QComboBox>

class TKivTable;

// A data-aware drop-down list for a field that holds an integer ID: it shows the texts of
// the list table's rows and writes the chosen row's ID, or Null for the NullText item.
class TKivCustomTableLookupComboBox : public QComboBox
{
  Q_OBJECT

public:
  explicit TKivCustomTableLookupComboBox(QWidget *parent = nullptr);

  // The field that holds the ID.
  TKivDataSet *DataSet() const { return fDataLink.DataSet(); }
  void SetDataSet(TKivDataSet *dataSet) { fDataLink.SetDataSet(dataSet); }
  const QString &DataField() const { return fDataLink.FieldName(); }
  void SetDataField(const QString &name) { fDataLink.SetFieldName(name); }

  // The table whose rows are listed, followed while it opens, closes and changes.
  TKivTable *ListTable() const;
  void SetListTable(TKivTable *table);
  // The field name or names whose texts are shown.
  const QString &ListField() const { return fListField; }
  void SetListField(const QString &names);
  // The text of an extra first item that stands for no value; empty: no such item.
  const QString &NullText() const { return fNullText; }
  void SetNullText(const QString &text);

  // Null for no selection and for the NullText item, else the item's ID.
  QVariant Value() const { return fList.ValueAt(currentIndex()); }
  // Null selects the NullText item (or nothing), an integer the item with that ID (or
  // nothing); other values are ignored.
  void SetValue(const QVariant &value);

  // Fills the items again from the list table.
  void Refill();

protected:
  // Refuses a list table this combo box cannot list; the base takes any table.
  virtual void CheckListTable(TKivTable * /*table*/) const {}
  // The list table's texts of ListField with their IDs, sorted.
  virtual void FillItems(TKivTable &table, TKivStringItems &items);

private:
  // The user chose an item: its value goes into the data field.
  void ItemChosen();

  TKivFieldDataLink fDataLink;
  TKivTableLink fTableLink;
  QString fListField;
  QString fNullText;
  TKivTableLookupList fList;
};
