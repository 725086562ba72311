#pragma once

#include "KivVCL/Widgets/KivTableLookupComboBox.h"

// The table lookup combo box of a list table: it lists the table's descriptions, sorted,
// with their IDs. The list table must support IListTable.
class TListTableDBLookupComboBox : public TKivTableLookupComboBox
{
  Q_OBJECT

public:
  explicit TListTableDBLookupComboBox(QWidget *parent = nullptr);

protected:
  void CheckListTable(TKivTable *table) const override;
  void FillItems(TKivTable &table, TKivStringItems &items) override;
};
