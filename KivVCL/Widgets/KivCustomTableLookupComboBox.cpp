#include "KivVCL/Widgets/KivCustomTableLookupComboBox.h"

#include "KivVCL/KivConnect.h"
#include "KivVCL/KivTable.h"

#include <QSignalBlocker>

TKivCustomTableLookupComboBox::TKivCustomTableLookupComboBox(QWidget *parent) : QComboBox(parent)
{
  setEditable(false);
  fDataLink.OnDataChange = [this](TKivFieldDataLink &link) { SetValue(link.Value()); };
  fTableLink.OnActiveChange = [this](TKivTableLink &) { Refill(); };
  fTableLink.OnDataChange = [this](TKivTableLink &) { Refill(); };
  // A choice with the mouse or by typing: typing searches the items whatever characters the
  // data field would take, since the field only ever receives an ID.
  KivConnect(this, &QComboBox::activated, this, [this] { ItemChosen(); });
}

TKivTable *TKivCustomTableLookupComboBox::ListTable() const { return static_cast<TKivTable *>(fTableLink.KivTable()); }

void TKivCustomTableLookupComboBox::SetListTable(TKivTable *table)
{
  if (table)
    CheckListTable(table);
  fTableLink.SetKivTable(table);  // fires OnActiveChange, which refills
}

void TKivCustomTableLookupComboBox::SetListField(const QString &names)
{
  fListField = names;
  Refill();
}

void TKivCustomTableLookupComboBox::SetNullText(const QString &text)
{
  fNullText = text;
  Refill();
}

void TKivCustomTableLookupComboBox::FillItems(TKivTable &table, TKivStringItems &items)
{
  table.FillStrings(fListField, items, true, true);
}

void TKivCustomTableLookupComboBox::Refill()
{
  // The data field's value when bound, else the value shown so far, is shown again.
  const QVariant value = fDataLink.Field() ? fDataLink.Value() : Value();
  TKivStringItems items;
  TKivTable *table = ListTable();
  if (table && table->Active() && !fListField.isEmpty())
    FillItems(*table, items);
  fList.Fill(std::move(items), fNullText);
  {
    const QSignalBlocker blocker(this);
    clear();
    for (const TKivStringItem &item : fList.Items())
      addItem(item.Text);
  }
  SetValue(value);
}

void TKivCustomTableLookupComboBox::SetValue(const QVariant &value)
{
  if (const std::optional<int> index = fList.IndexOfValue(value)) {
    const QSignalBlocker blocker(this);
    setCurrentIndex(*index);
  }
}

void TKivCustomTableLookupComboBox::ItemChosen()
{
  const TKivField *field = fDataLink.Field();
  if (!field)
    return;
  if (field->ReadOnly()) {
    SetValue(field->Value());
    return;
  }
  const QVariant value = Value();
  if (TKivDataSet::CompareValues(field->Value(), value, false) != 0)
    fDataLink.UpdateRecord(value);
}
