#pragma once

#include "KivVCL/Widgets/KivCustomDBLookupComboBoxEx.h"

// The lookup combo box of the forms, with its settings as properties.
class TKivDBLookupComboBoxEx : public TKivCustomDBLookupComboBoxEx
{
  Q_OBJECT
  Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  Q_PROPERTY(QString KeyField READ KeyField WRITE SetKeyField)
  Q_PROPERTY(QString ListField READ ListField WRITE SetListField)
  Q_PROPERTY(int ListFieldIndex READ ListFieldIndex WRITE SetListFieldIndex)
  Q_PROPERTY(QKeyCombination NullValueKey READ NullValueKey WRITE SetNullValueKey)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
  Q_PROPERTY(int DropDownRows READ DropDownRows WRITE SetDropDownRows)

public:
  using TKivCustomDBLookupComboBoxEx::TKivCustomDBLookupComboBoxEx;
};
