#pragma once

#include "KivVCL/KivDataSet.h"

// A dataset whose storage is a list of value arrays, one per record, each as long as the
// field count. The records stay while the dataset exists, also across close and open.
class TKivVarArrayDataSet : public TKivDataSet
{
public:
  using TVarRecord = QVariantList;

  // The fields of the next open (when no descendant supplies them).
  void SetFieldDefs(const QList<TKivFieldDef> &defs) { fFieldDefs = defs; }
  void AddFieldDef(const QString &name, TFieldType type, int size = 0) { fFieldDefs << TKivFieldDef{name, type, size}; }
  // Removes every record from storage.
  void ClearStorage();
  int StorageCount() const { return int(fStorage.size()); }

protected:
  QList<TKivFieldDef> FieldDefs() override { return fFieldDefs; }
  void LoadRecordList(QList<TRecord> &list, TRecord current) override;
  QVariant GetRecordValue(TRecord record, int field) const override;
  void SetRecordValue(TRecord record, int field, const QVariant &value) override;
  void FreeRecord(TRecord record) override;
  TRecord NewRecord() override;

  // Appends a record made of Values; for descendants that fill the storage themselves.
  TVarRecord &AppendStorage(TVarRecord values = {});
  std::vector<std::unique_ptr<TVarRecord>> &Storage() { return fStorage; }

  QList<TKivFieldDef> fFieldDefs;

private:
  std::vector<std::unique_ptr<TVarRecord>> fStorage;
};
