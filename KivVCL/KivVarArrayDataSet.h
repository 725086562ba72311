#pragma once

#include "KivVCL/KivDataSet.h"

// A dataset whose storage is a list of records, one value array per record, as long as the
// field count. A record of a descendant with a source (the rows a query read) holds no
// array until it is written: it reads its values from its source row when they are asked
// for, so that opening converts nothing and keeps each value once, in the source.
// The records stay while the dataset exists, also across close and open.
class TKivVarArrayDataSet : public TKivDataSet
{
public:
  using TVarRecord = QVariantList;
  struct TStoredRecord {
    static constexpr int HoldsValues = -1;
    static constexpr int Freed = -2;

    TVarRecord Values;            // the values once the record holds them
    int SourceRow = HoldsValues;  // else the row of the source it reads from
    int Row = -1;                 // its row in the record list when the rows were last numbered
  };

  // The fields of the next open (when no descendant supplies them).
  void SetFieldDefs(const QList<TKivFieldDef> &defs) { fFieldDefs = defs; }
  void AddFieldDef(const QString &name, TFieldType type, int size = 0) { fFieldDefs << TKivFieldDef{name, type, size}; }
  // Removes every record from storage.
  void ClearStorage();
  int StorageCount() const { return fSourceRecordCount + int(fStorage.size()); }

protected:
  QList<TKivFieldDef> FieldDefs() override { return fFieldDefs; }
  void LoadRecordList(QList<TRecord> &list, TRecord current) override;
  QVariant GetRecordValue(TRecord record, int field) const override;
  void SetRecordValue(TRecord record, int field, const QVariant &value) override;
  void FreeRecord(TRecord record) override;
  TRecord NewRecord() override;
  void RecordListBuilt() override { NumberRows(); }

  // The value of Field in row Row of the source; descendants that have a source supply it.
  virtual QVariant SourceValue(int /*row*/, int /*field*/) const { return {}; }
  // Called when the storage was replaced or handed out for changing.
  virtual void StorageReplaced() {}
  // Replaces the storage with one record per row of the source.
  void LoadSourceRows(int count);
  // Appends a record made of Values; for descendants that fill the storage themselves.
  TStoredRecord &AppendStorage(TVarRecord values = {});
  // The records added to storage after the source rows were loaded, for changing.
  std::vector<std::unique_ptr<TStoredRecord>> &Storage()
  {
    StorageReplaced();
    return fStorage;
  }
  // Calls Visit with every record, in storage order.
  void ForEachStoredRecord(const std::function<void(TRecord)> &visit) const;
  // The row of a record in the record list, or -1 when it is not listed (filtered out).
  int RowOfRecord(TRecord record);

  QList<TKivFieldDef> fFieldDefs;

private:
  bool IsSourceRecord(const TStoredRecord *record) const;
  // Gives a record that reads its source row an array of its own values.
  void HoldSourceValues(TStoredRecord &record) const;
  // Tells each listed record its row.
  void NumberRows();

  // The records of the source rows in one block, so that loading allocates once; a freed
  // one stays in its place, marked, until the next load.
  std::vector<TStoredRecord> fSourceRecords;
  int fSourceRecordCount = 0;  // not freed
  std::vector<std::unique_ptr<TStoredRecord>> fStorage;
  quint64 fRowsVersion = ~quint64(0);  // the list version the rows were numbered for
};
