#pragma once

#include "KivVCL/Widgets/KivCustomTableLookupComboBox.h"

// The table lookup combo box of the forms, with its settings as properties.
class TKivTableLookupComboBox : public TKivCustomTableLookupComboBox
{
  Q_OBJECT
  Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
  Q_PROPERTY(QString ListField READ ListField WRITE SetListField)
  Q_PROPERTY(QString NullText READ NullText WRITE SetNullText)

public:
  using TKivCustomTableLookupComboBox::TKivCustomTableLookupComboBox;
};
