#pragma once

#include "KivVCL/CoolComboColumnSource.h"
#include "KivVCL/Widgets/CoolComboDropDown.h"

#include <QComboBox>
#include <QHash>
#include <QStringList>
#include <functional>

class TKivDataSet;

// The combo box of code fields: it completes what the user types from its items and,
// when ItemValues gives items several column texts, shows them as columns in the drop-down.
class TCoolComboBox : public QComboBox, public ICoolComboColumnSource
{
  Q_OBJECT

public:
  explicit TCoolComboBox(QWidget *parent = nullptr);

  bool AutoComplete() const { return fAutoComplete; }
  void SetAutoComplete(bool value) { fAutoComplete = value; }
  bool AutoCompleteUniqueOnly() const { return fAutoCompleteUniqueOnly; }
  void SetAutoCompleteUniqueOnly(bool value) { fAutoCompleteUniqueOnly = value; }

  // One entry per item, "item text=column texts" with the column texts quoted and joined
  // by commas; kept sorted.
  const QStringList &ItemValues() const { return fItemValues; }
  void SetItemValues(const QStringList &values);
  // The column texts of item Index: its ItemValues entry, or its text alone.
  QStringList ColumnTexts(int index) const override;
  // The width in pixels of each drop-down column; at least one.
  const QList<int> &ColumnWidths() const override { return fColumnWidths; }
  int ColumnItemCount() const override { return count(); }

  // Empties the items and ItemValues.
  void Clear();
  // One item per row of Table: the text of the field at ListFieldIndex of the fields named
  // in ListFields (separated by ";"), with all their texts as the item's columns.
  void FillFromTable(const TKivDataSet &table, const QString &listFields, int listFieldIndex);

  // The steady clock in milliseconds that times the recently-deleting state (tests replace it).
  static void SetClock(std::function<qint64()> clock);

  void showPopup() override;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;

private:
  // Applies completion for the character key of Event; false when the control should
  // handle the key itself.
  bool CompleteKey(QKeyEvent *event);
  void UpdateColumnWidths();

  bool fAutoComplete = true;
  bool fAutoCompleteUniqueOnly = false;
  QStringList fItemValues;
  QHash<QString, QString> fColumnsByText;
  QList<int> fColumnWidths{30};
  TCoolComboDropDown fDropDown{*this, *this};
};
