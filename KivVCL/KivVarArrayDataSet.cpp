/*
 * Keeps records in two stores. One is a vector of source records that read their values from
 * SourceValue by row number. The other is a list of separately allocated records for new rows. A
 * source record copies all its values out on the first write, and a freed source record is only
 * marked, so the addresses of the others stay valid. Storage loads and clears signal
 * StorageReplaced, and rows in the record list are renumbered only when the list's version has
 * changed.
 */
#include "KivVCL/KivVarArrayDataSet.h"

#include <algorithm>

void TKivVarArrayDataSet::ClearStorage()
{
  if (Active())
    CheckBrowseMode();
  fSourceRecords = {};
  fSourceRecordCount = 0;
  fStorage.clear();
  StorageReplaced();
  if (Active())
    RebuildRecordList();
}

void TKivVarArrayDataSet::ForEachStoredRecord(const std::function<void(TRecord)> &visit) const
{
  // Source records come first in row order and new records follow in creation order; freed source
  // records are skipped.
  for (const TStoredRecord &record : fSourceRecords)
    if (record.SourceRow != TStoredRecord::Freed)
      visit(const_cast<TStoredRecord *>(&record));
  for (const auto &record : fStorage)
    visit(record.get());
}

void TKivVarArrayDataSet::LoadRecordList(QList<TRecord> &list, TRecord)
{
  list.reserve(StorageCount());
  ForEachStoredRecord([&list](TRecord record) { list << record; });
}

QVariant TKivVarArrayDataSet::GetRecordValue(TRecord record, int field) const
{
  const TStoredRecord &stored = *static_cast<const TStoredRecord *>(record);
  // A source record still reads from the source. Otherwise a field beyond Values gives an invalid
  // QVariant.
  if (stored.SourceRow >= 0)
    return SourceValue(stored.SourceRow, field);
  return field < stored.Values.size() ? stored.Values.at(field) : QVariant();
}

void TKivVarArrayDataSet::HoldSourceValues(TStoredRecord &record) const
{
  record.Values.reserve(FieldCount());
  for (int field = 0; field < FieldCount(); ++field)
    record.Values << SourceValue(record.SourceRow, field);
  record.SourceRow = TStoredRecord::HoldsValues;
}

void TKivVarArrayDataSet::SetRecordValue(TRecord record, int field, const QVariant &value)
{
  TStoredRecord &stored = *static_cast<TStoredRecord *>(record);
  // On the first write, every field is copied out of the source, so later reads come from Values.
  if (stored.SourceRow >= 0)
    HoldSourceValues(stored);
  if (stored.Values.size() <= field)
    stored.Values.resize(FieldCount());
  stored.Values[field] = value;
}

bool TKivVarArrayDataSet::IsSourceRecord(const TStoredRecord *record) const
{
  const std::less<const TStoredRecord *> before;
  // std::less orders any pointers, so testing a pointer from outside the vector is defined. Lying
  // between front and back means it lives in fSourceRecords.
  return !fSourceRecords.empty() && !before(record, &fSourceRecords.front()) && !before(&fSourceRecords.back(), record);
}

void TKivVarArrayDataSet::FreeRecord(TRecord record)
{
  auto *stored = static_cast<TStoredRecord *>(record);
  if (IsSourceRecord(stored)) {
    *stored = TStoredRecord{{}, TStoredRecord::Freed};
    --fSourceRecordCount;
    return;
  }
  // New records are found by a linear search, and erasing the unique_ptr destroys them.
  const auto found = std::find_if(fStorage.begin(), fStorage.end(), [stored](const auto &r) { return r.get() == stored; });
  if (found != fStorage.end())
    fStorage.erase(found);
}

TKivDataSet::TRecord TKivVarArrayDataSet::NewRecord() { return &AppendStorage(TVarRecord(FieldCount())); }

void TKivVarArrayDataSet::LoadSourceRows(int count)
{
  fStorage.clear();
  fSourceRecords.clear();
  // Resizing only makes empty records that point at their rows; no values are read here.
  fSourceRecords.resize(size_t(count));
  for (int row = 0; row < count; ++row)
    fSourceRecords[size_t(row)].SourceRow = row;
  fSourceRecordCount = count;
  StorageReplaced();
}

TKivVarArrayDataSet::TStoredRecord &TKivVarArrayDataSet::AppendStorage(TVarRecord values)
{
  // Each new record gets its own allocation, so its address stays fixed while fStorage grows.
  fStorage.push_back(std::make_unique<TStoredRecord>(TStoredRecord{std::move(values)}));
  return *fStorage.back();
}

void TKivVarArrayDataSet::NumberRows()
{
  for (qsizetype row = 0; row < Records().size(); ++row)
    static_cast<TStoredRecord *>(Records().at(row))->Row = int(row);
  fRowsVersion = ListVersion();
}

int TKivVarArrayDataSet::RowOfRecord(TRecord record)
{
  // Rows are numbered again after the list changed; a record not listed keeps an old row.
  if (fRowsVersion != ListVersion())
    NumberRows();
  const int row = static_cast<const TStoredRecord *>(record)->Row;
  // A record removed from the list keeps its old Row, say 5. Because position 5 now holds another
  // record, the comparison yields -1.
  return row >= 0 && row < Records().size() && Records().at(row) == record ? row : -1;
}
