#pragma once

#include "KivVCL/CoolComboColumnSource.h"
#include "KivVCL/Widgets/CoolComboDropDown.h"
#include "KivVCL/KivDBLookupControlEx.h"

#include <QComboBox>

// A data-aware lookup combo box: the user picks a row of the list dataset by its list-field
// text and the row's key goes into the data field. With two or more list fields the
// drop-down shows them in columns as the code combo box does.
class TKivCustomDBLookupComboBoxEx : public QComboBox, public ICoolComboColumnSource
{
  Q_OBJECT

public:
  explicit TKivCustomDBLookupComboBoxEx(QWidget *parent = nullptr);

  // The inner lookup control that does the data link work.
  TKivDBLookupControlEx &LookupControl() { return fControl; }

  TKivDataSet *DataSet() const { return fControl.DataSet(); }
  void SetDataSet(TKivDataSet *dataSet) { fControl.SetDataSet(dataSet); }
  QString DataField() const { return fControl.DataField(); }
  void SetDataField(const QString &name) { fControl.SetDataField(name); }
  TKivDataSet *ListSource() const { return fControl.ListSource(); }
  void SetListSource(TKivDataSet *dataSet) { fControl.SetListSource(dataSet); }
  QString KeyField() const { return fControl.KeyField(); }
  void SetKeyField(const QString &name) { fControl.SetKeyField(name); }
  QString ListField() const { return fControl.ListField(); }
  void SetListField(const QString &names) { fControl.SetListField(names); }
  int ListFieldIndex() const { return fControl.ListFieldIndex(); }
  void SetListFieldIndex(int index) { fControl.SetListFieldIndex(index); }
  QKeyCombination NullValueKey() const { return fControl.NullValueKey(); }
  void SetNullValueKey(QKeyCombination key) { fControl.SetNullValueKey(key); }
  bool ReadOnly() const { return fControl.ReadOnly(); }
  void SetReadOnly(bool value);
  int DropDownRows() const { return maxVisibleItems(); }
  void SetDropDownRows(int rows) { setMaxVisibleItems(rows); }

  // ICoolComboColumnSource: the items' list-field texts and their widths.
  int ColumnItemCount() const override { return fControl.ItemCount(); }
  QStringList ColumnTexts(int index) const override { return fControl.ItemColumns(index); }
  const QList<int> &ColumnWidths() const override { return fControl.ColumnWidths(); }

  // The item last selected when the key was shown (-1: none).
  int RememberedIndex() const { return fRememberedIndex; }

  void showPopup() override;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

private:
  void ItemsChanged();
  void ItemChanged(int index);
  void UpdateColumns();
  // Shows the list-field text of the data field's key.
  void ShowKey();
  // Writes the key of the item whose text is the current text, or clears the field.
  void Choose();
  // A text that is not exactly an item picks the first item beginning with it (or the
  // remembered one); true when an item was picked.
  bool PickPartialText();
  int ItemIndexOfText(const QString &text) const;

  TKivDBLookupControlEx fControl;
  TCoolComboDropDown fDropDown{*this, *this};
  int fRememberedIndex = -1;
  bool fShowingKey = false;
  bool fChoosing = false;
};
