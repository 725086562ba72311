#include "KivVCL/KivVarArrayDataSet.h"

#include <algorithm>

void TKivVarArrayDataSet::ClearStorage()
{
  if (Active())
    CheckBrowseMode();
  fStorage.clear();
  if (Active())
    RebuildRecordList();
}

void TKivVarArrayDataSet::LoadRecordList(QList<TRecord> &list, TRecord)
{
  list.reserve(qsizetype(fStorage.size()));
  for (const auto &record : fStorage)
    list << record.get();
}

QVariant TKivVarArrayDataSet::GetRecordValue(TRecord record, int field) const
{
  const TVarRecord &values = *static_cast<const TVarRecord *>(record);
  return field < values.size() ? values.at(field) : QVariant();
}

void TKivVarArrayDataSet::SetRecordValue(TRecord record, int field, const QVariant &value)
{
  TVarRecord &values = *static_cast<TVarRecord *>(record);
  if (values.size() <= field)
    values.resize(FieldCount());
  values[field] = value;
}

void TKivVarArrayDataSet::FreeRecord(TRecord record)
{
  const auto found = std::find_if(fStorage.begin(), fStorage.end(), [record](const auto &r) { return r.get() == record; });
  if (found != fStorage.end())
    fStorage.erase(found);
}

TKivDataSet::TRecord TKivVarArrayDataSet::NewRecord() { return &AppendStorage(TVarRecord(FieldCount())); }

TKivVarArrayDataSet::TVarRecord &TKivVarArrayDataSet::AppendStorage(TVarRecord values)
{
  fStorage.push_back(std::make_unique<TVarRecord>(std::move(values)));
  return *fStorage.back();
}
