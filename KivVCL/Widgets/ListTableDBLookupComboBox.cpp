/*
 * Fills the lookup combo box from a list table and shows its Description field. ListTableOf, given
 * the property name "ListTable", checks the table in CheckListTable and supplies the strings in
 * FillItems.
 */
#include "KivVCL/Widgets/ListTableDBLookupComboBox.h"

#include "KivVCL/KivListTable.h"
#include "KivVCL/KivTable.h"

TListTableDBLookupComboBox::TListTableDBLookupComboBox(QWidget *parent) : TKivTableLookupComboBox(parent)
{
  SetListField(QStringLiteral("Description"));
}

void TListTableDBLookupComboBox::CheckListTable(TKivTable *table) const { ListTableOf(table, QStringLiteral("ListTable")); }

void TListTableDBLookupComboBox::FillItems(TKivTable &table, TKivStringItems &items)
{
  ListTableOf(&table, QStringLiteral("ListTable")).FillStrings(items, true);
}
