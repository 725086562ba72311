/*
 * Binds a line edit to one dataset field through a field data link. The link's data-change
 * callback refills the text, and when an edit finishes, modified text is written back.
 */
#include "KivVCL/Widgets/KivDBEdit.h"

#include "KivVCL/KivConnect.h"
#include "KivVCL/KivField.h"

TKivDBEdit::TKivDBEdit(QWidget *parent) : QLineEdit(parent)
{
  fLink.OnDataChange = [this](TKivFieldDataLink &) { ShowValue(); };
  KivConnect(this, &QLineEdit::editingFinished, this, &TKivDBEdit::UpdateRecord);
}

void TKivDBEdit::Bind(TKivDataSet *dataSet, const QString &fieldName)
{
  fLink.SetDataSet(dataSet);
  fLink.SetFieldName(fieldName);
  ShowValue();
}

void TKivDBEdit::ShowValue()
{
  TKivField *field = fLink.Field();
  setEnabled(field != nullptr);
  setText(field ? field->AsString() : QString());
  setModified(false);
}

void TKivDBEdit::UpdateRecord()
{
  if (!isModified() || !fLink.Field())
    return;
  // The flag is cleared before writing, so a second editingFinished for the same edit does
  // nothing. If the write throws, the stored value is shown again and the error is rethrown.
  setModified(false);
  try {
    fLink.UpdateRecord(text());
  } catch (...) {
    ShowValue();
    throw;
  }
}
