#pragma once

#include "KivVCL/KivLinkTable.h"
#include "KivVCL/KivStringItems.h"

#include <QHash>
#include <QMap>

// A table whose first field is an integer ID: lookups by ID, field labels and hidden
// fields, iteration over all IDs, and a random key for new rows.
class TKivTable : public TKivLinkedTable
{
public:
  // A table name opens the table; a text with a blank is an SQL statement.
  void SetCommandText(const QString &text) override;

  TKivField &KeyField() const;
  int GetID() const { return KeyField().AsInteger(); }
  void SetID(int value) { KeyField().SetValue(value); }

  // False on an empty table; true at once when the current row has the ID.
  bool GotoID(int id);
  void FindIDOrFail(int id);
  bool SeekOrLocate(const QString &fieldNames, const QVariant &values);
  // The IDs of all rows in table order; the position is kept.
  QList<int> GetAllIDs();
  // Calls Callback on every row but SkipID, with a progress window titled Caption.
  void ForEachID(const QString &caption, const std::function<void(TKivTable &)> &callback, int skipID = 0);
  // Per row, the texts of the named fields joined by a blank and a tab; replaces Strings.
  void FillStrings(const QString &fieldNames, TKivStringItems &strings, bool sorted, bool withIDs);

  void PostIfEditing();
  void PostOrCancelIfEditing();
  // Posts; on failure cancels and passes the failure on.
  void PostOrCancel();

  TKivField *FieldByLabel(const QString &label) const;
  TKivField &FieldByLabelOrFail(const QString &label) const;
  void SetLabel(const QString &fieldName, const QString &label);
  void HideField(const QString &fieldName);
  bool IsHidden(const QString &fieldName) const;
  // Removes from a list of display labels those of hidden fields and, unless KeepKey, the key's.
  void RemoveHiddenFields(QStringList &labels, bool keepKey) const;
  // The choices for a value of Field: "TRUE" and "FALSE" as a fixed list for a boolean,
  // otherwise the distinct values of the column in this table, sorted.
  void FillValueChoices(const TKivField &field, QStringList &choices, bool &fixedList);

  bool TrimStrings() const { return fTrimStrings; }
  void SetTrimStrings(bool value) { fTrimStrings = value; }

  int GetPositionKey() override;
  void SetPositionKey(int key) override;

protected:
  // Finds the fields the table works with; the base takes the first field as the key.
  virtual void BindFields();
  void FieldsCreated() override;
  void DoEvent(TKivDataSetEvent event) override;
  // The ID index follows the records: it is built when the list is first built after the
  // storage was replaced, and kept up to date as records get, change or lose their key.
  void RecordListBuilt() override;
  void StorageReplaced() override { fIDIndexValid = false; }
  void SetRecordValue(TRecord record, int field, const QVariant &value) override;
  void FreeRecord(TRecord record) override;

private:
  using TIDEntry = std::pair<int, TRecord>;

  void RebuildLabelIndex();
  // The row of the first record with ID in the record list, or -1; through the ID index.
  int RowOfID(int id);
  void BuildIDIndex();
  bool IsKey(int field) const { return fKeyField && field == fKeyField->Index(); }
  // The entries of the ID index that have ID.
  std::pair<std::vector<TIDEntry>::iterator, std::vector<TIDEntry>::iterator> EntriesOfID(int id);
  void AddToIDIndex(int id, TRecord record);
  void RemoveFromIDIndex(int id, TRecord record);

  TKivField *fKeyField = nullptr;
  QMap<QString, QString> fLabelOverrides;  // field name (lower case) -> label
  QStringList fHiddenFields;
  QMap<QString, TKivField *> fLabelIndex;  // label (lower case) -> field
  bool fTrimStrings = false;
  // Every record with an ID, ordered by ID. Sorting the records by ID once is cheaper than
  // filling a hash with them, and a binary search finds an ID in microseconds.
  std::vector<TIDEntry> fIDIndex;
  bool fIDIndexValid = false;
};
