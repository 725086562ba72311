/*
 * Connects one editor to one named field. Every dataset notification that can alter the shown
 * value ends in OnDataChange, and writes go to the field after the dataset has been put into edit
 * mode.
 */
#include "KivVCL/KivFieldDataLink.h"

#include "KivVCL/KivDataSet.h"

void TKivFieldDataLink::SetFieldName(const QString &name)
{
  fFieldName = name;
  DataChange();
}

TKivField *TKivFieldDataLink::Field() const
{
  // The field is looked up by name on each call, so no field pointer is held across a close or
  // reopen.
  return DataSet() && DataSet()->Active() ? DataSet()->FindField(fFieldName) : nullptr;
}

QVariant TKivFieldDataLink::Value() const
{
  const TKivField *field = Field();
  return field ? field->Value() : QVariant();
}

void TKivFieldDataLink::UpdateRecord(const QVariant &value)
{
  TKivField *field = Field();
  Check(field != nullptr, QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("Field")));
  if (!DataSet()->IsEditing())
    DataSet()->Edit();
  field->SetValue(value);
}

void TKivFieldDataLink::RecordChanged(TKivField *field)
{
  // A null field stands for a change of the whole record; otherwise only changes of the bound
  // field reach the editor.
  if (!field || field == Field())
    DataChange();
}

void TKivFieldDataLink::EditingChanged()
{
  if (OnEditingChange)
    OnEditingChange(*this);
}

void TKivFieldDataLink::DataChange()
{
  if (OnDataChange)
    OnDataChange(*this);
}
