/*
 * Puts an editable QComboBox in front of a TKivDBLookupControlEx. The control's callbacks rebuild
 * the items and show the key's text. Edits and activations write the matching item's key back
 * through Choose. fShowingKey keeps ShowKey's own text change from being taken as typing.
 * fChoosing keeps the data change that Choose causes from replacing the typed text. Partial texts
 * are resolved on Escape and when focus leaves.
 */
#include "KivVCL/Widgets/KivCustomDBLookupComboBoxEx.h"

#include "KivVCL/KivConnect.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

TKivCustomDBLookupComboBoxEx::TKivCustomDBLookupComboBoxEx(QWidget *parent) : QComboBox(parent)
{
  setEditable(true);
  setCompleter(nullptr);  // partial texts are resolved when leaving, not completed while typing
  setInsertPolicy(QComboBox::NoInsert);
  fControl.OnItemsChanged = [this] { ItemsChanged(); };
  fControl.OnItemChanged = [this](int index) { ItemChanged(index); };
  fControl.OnKeyChanged = [this] { ShowKey(); };
  KivConnect(this, &QComboBox::editTextChanged, this, [this] {
    if (!fShowingKey)
      Choose();
  });
  KivConnect(this, &QComboBox::activated, this, [this] { Choose(); });
}

void TKivCustomDBLookupComboBoxEx::SetReadOnly(bool value)
{
  fControl.SetReadOnly(value);
  if (QLineEdit *edit = lineEdit())
    edit->setReadOnly(value);
}

void TKivCustomDBLookupComboBoxEx::ItemsChanged()
{
  {
    // Signals are blocked so that refilling emits no text or index change that would reach Choose.
    const QSignalBlocker blocker(this);
    clear();
    for (int i = 0; i < fControl.ItemCount(); ++i)
      addItem(fControl.ItemText(i), fControl.ItemRow(i));
  }
  UpdateColumns();
}

void TKivCustomDBLookupComboBoxEx::ItemChanged(int index)
{
  {
    const QSignalBlocker blocker(this);
    setItemText(index, fControl.ItemText(index));
  }
  UpdateColumns();
}

void TKivCustomDBLookupComboBoxEx::UpdateColumns()
{
  // One list field needs no columns, so widths are measured only for two or more fields.
  const bool columns = fControl.ListFieldCount() >= 2;
  fDropDown.SetColumnsDrawn(columns);
  if (!columns)
    return;
  fControl.SetColumnWidths(TCoolComboDropDown::MeasureColumns(*this, font()));
  fDropDown.UpdateWidth(fControl.ColumnWidths());
}

int TKivCustomDBLookupComboBoxEx::ItemIndexOfText(const QString &text) const
{
  return findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TKivCustomDBLookupComboBoxEx::ShowKey()
{
  if (fChoosing)
    return;
  const QString text = fControl.KeyText();
  const int index = ItemIndexOfText(text);
  fShowingKey = true;
  {
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
    // When no item has the key's text (index -1), the editable text still shows it.
    if (index < 0 && isEditable())
      setEditText(text);
  }
  fShowingKey = false;
  fRememberedIndex = index;
}

void TKivCustomDBLookupComboBoxEx::Choose()
{
  // A field that cannot be modified gets its key's text shown again, which undoes the user's edit.
  if (!fControl.CanModify()) {
    ShowKey();
    return;
  }
  // Writing the field comes back as a data change; the text being typed stays as it is.
  fChoosing = true;
  try {
    const int index = ItemIndexOfText(currentText());
    if (index >= 0)
      fControl.SelectItem(index);
    else
      fControl.ClearKey();
  } catch (...) {
    fChoosing = false;
    throw;
  }
  fChoosing = false;
}

bool TKivCustomDBLookupComboBoxEx::PickPartialText()
{
  const QString text = currentText();
  // An empty text is a cleared field, not a search for the first item.
  if (!fControl.CanModify() || text.isEmpty() || ItemIndexOfText(text) >= 0)
    return false;
  // Example: with items "abc" and "abd", typing "ab" picks "abc", the first match. With no match
  // at all, the remembered index is used.
  int index = findText(text, Qt::MatchStartsWith);
  if (index < 0)
    index = fRememberedIndex;
  // The remembered index may be out of range after a refill, so it is checked against count().
  if (index < 0 || index >= count())
    return false;
  {
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
  }
  Choose();
  fRememberedIndex = index;
  return true;
}

void TKivCustomDBLookupComboBoxEx::showPopup()
{
  if (fControl.ReadOnly())
    return;
  UpdateColumns();
  QComboBox::showPopup();
}

void TKivCustomDBLookupComboBoxEx::keyPressEvent(QKeyEvent *event)
{
  if (event->key() == Qt::Key_Escape && PickPartialText()) {
    event->accept();
    return;
  }
  if (fControl.KeyDown(event->keyCombination())) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void TKivCustomDBLookupComboBoxEx::focusOutEvent(QFocusEvent *event)
{
  // Dropping the list down or switching to another program is not leaving the control.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
    PickPartialText();
  QComboBox::focusOutEvent(event);
}
