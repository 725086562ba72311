/*
 * Stores fixed-size records in blocks that are only appended to, and orders them through a
 * separate vector of pointers that has free room at both ends. Add, MergeRecords, Delete and
 * RemoveIf move pointers only; record memory is released only by Clear or destruction. Binary
 * searches require the list to have been sorted last with the same compare function, which fSorted
 * and fSortCompare track. fChanged decides whether SaveToFile writes, and fVersion increases with
 * every change so that callers can detect one. LoadFromFile reads a whole file into one block and
 * rejects a size or order that does not fit.
 */
#include "KivVCL/KivSortedRecordList.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

TKivSortedRecordList::TKivSortedRecordList(int recordSize, TCompare compare, TDuplicates duplicates)
    : fRecordSize(recordSize), fDefaultCompare(compare), fSortCompare(compare), fDuplicates(duplicates)
{}

// Valid positions run from 0 to Count - 1.
void TKivSortedRecordList::CheckIndex(int index) const
{
  if (index < 0 || index >= fCount)
    throw EKivError(KivFormat(QCoreApplication::translate("KivSortedRecordList", "List index out of bounds (%d)"), {index}));
}

const char *TKivSortedRecordList::At(int index) const
{
  CheckIndex(index);
  // Positions are relative to fFirst, the first used slot of the pointer vector.
  return fPointers[size_t(fFirst + index)];
}

char *TKivSortedRecordList::MutableAt(int index)
{
  CheckIndex(index);
  // Handing out a writable record counts as a change, whether or not the caller writes to it.
  fChanged = true;
  ++fVersion;
  return fPointers[size_t(fFirst + index)];
}

void TKivSortedRecordList::Clear()
{
  fPointers.clear();
  // Releases the pointer vector's memory as well, not only its entries.
  fPointers.shrink_to_fit();
  fBlocks.clear();
  // Marks the nonexistent last block as full, so that the next NewRecord allocates a fresh block.
  fBlockUsed = BlockRecords;
  fFirst = fCount = 0;
  fSorted = true;
  fSortCompare = fDefaultCompare;
  fChanged = true;
  ++fVersion;
}

char *TKivSortedRecordList::NewRecord()
{
  // A new block holds BlockRecords records and is allocated only when the last one is full.
  if (fBlockUsed == BlockRecords) {
    fBlocks.push_back(std::make_unique<char[]>(size_t(BlockRecords) * size_t(fRecordSize)));
    fBlockUsed = 0;
  }
  return fBlocks.back().get() + size_t(fBlockUsed++) * size_t(fRecordSize);
}

void TKivSortedRecordList::Grow()
{
  const int capacity = int(fPointers.size());
  // Capacity 0 grows by 4, capacity 40 by 16, and capacity 1000 by 250, a quarter of the current
  // size capped at 16384 pointers.
  int delta = capacity < 9 ? 4 : capacity <= 64 ? 16 : std::min(capacity / 4, 16384);
  // Near MaxCapacity the step is cut to what is left; at MaxCapacity it is 0 and the list fails.
  if (capacity + delta > MaxCapacity)
    delta = MaxCapacity - capacity;
  if (delta <= 0)
    throw EKivError(KivFormat(QCoreApplication::translate("KivSortedRecordList", "List capacity out of bounds (%d)"), {capacity + 1}));
  // The new gap is shared between the front and the end.
  std::vector<char *> grown(size_t(capacity + delta));
  // Capacity 12 growing by 16 with 12 pointers gives first = (28 - 12) / 2 = 8, leaving 8 free
  // slots before the pointers and 8 after.
  const int first = (capacity + delta - fCount) / 2;
  std::copy_n(fPointers.begin() + fFirst, fCount, grown.begin() + first);
  fPointers.swap(grown);
  fFirst = first;
}

void TKivSortedRecordList::InsertPointer(int index, char *record)
{
  if (index < 0 || index > fCount)
    throw EKivError(KivFormat(QCoreApplication::translate("KivSortedRecordList", "List index out of bounds (%d)"), {index}));
  // An insert in the front half moves the front pointers left into the front gap. Otherwise the
  // pointers after the position move right into the end gap.
  const bool frontIsShorter = index < fCount / 2;
  // Grow runs only when the chosen way has no room. A front insert with no front gap falls back to
  // moving the tail.
  if (!(frontIsShorter && fFirst > 0) && fFirst + fCount >= int(fPointers.size()))
    Grow();
  auto base = fPointers.begin() + fFirst;
  if (frontIsShorter && fFirst > 0) {
    // Shifts the pointers before Index one slot left, which opens the slot at Index.
    std::move(base, base + index, base - 1);
    --fFirst;
  } else {
    std::move_backward(base + index, base + fCount, base + fCount + 1);
  }
  fPointers[size_t(fFirst + index)] = record;
  ++fCount;
  fChanged = true;
  ++fVersion;
}

int TKivSortedRecordList::Add(const char *record)
{
  // An unsorted list appends at the end without a duplicates check.
  int index = fCount;
  if (fSorted) {
    bool found = false;
    index = QuickFind(record, fSortCompare, found);
    // Under Ignore the equal record already in the list is answered, and nothing is copied.
    if (found && fDuplicates == TDuplicates::Ignore)
      return index;
    if (found && fDuplicates == TDuplicates::Error)
      throw EKivError(QStringLiteral("Internal Error: List does not allow duplicates"));
  }
  char *copy = NewRecord();
  // The list keeps its own copy; the caller's buffer may be reused afterwards.
  std::memcpy(copy, record, size_t(fRecordSize));
  InsertPointer(index, copy);
  return index;
}

void TKivSortedRecordList::Delete(int index, int count)
{
  if (count <= 0)
    throw EKivError(QStringLiteral("Internal Error: DelCount must be greater than 0. (%1)").arg(count));
  CheckIndex(index);
  CheckIndex(index + count - 1);
  auto base = fPointers.begin() + fFirst;
  // Closes the gap from the shorter side. Deleting 3 at index 2 of 10 moves the 2 front pointers
  // right and advances fFirst by 3, instead of moving the 5 tail pointers.
  if (index < fCount - index - count) {
    std::move_backward(base, base + index, base + index + count);
    fFirst += count;
  } else {
    std::move(base + index + count, base + fCount, base + index);
  }
  fCount -= count;
  fChanged = true;
  ++fVersion;
}

void TKivSortedRecordList::MergeRecords(const char *records, int count)
{
  if (count <= 0)
    return;
  if (!fSorted)
    throw EKivError(QStringLiteral("Internal Error: Find called on unsorted list"));
  // Adds as 64-bit so that the sum cannot overflow int before the comparison.
  if (qint64(fCount) + count > MaxCapacity)
    throw EKivError(KivFormat(QCoreApplication::translate("KivSortedRecordList", "List capacity out of bounds (%d)"), {fCount + count}));
  // All merged records live in one new block, copied from the caller's buffer.
  auto block = std::make_unique<char[]>(size_t(count) * size_t(fRecordSize));
  std::memcpy(block.get(), records, size_t(count) * size_t(fRecordSize));
  std::vector<char *> added(static_cast<size_t>(count));
  for (int index = 0; index < count; ++index)
    added[size_t(index)] = block.get() + size_t(index) * size_t(fRecordSize);
  const TCompare compare = fSortCompare;
  const auto less = [compare](const char *left, const char *right) { return compare(left, right) < 0; };
  // Sorts the new pointers by the list's current order, as the merge requires.
  std::stable_sort(added.begin(), added.end(), less);
  // Under Ignore as well as Error, a duplicate against the list or among the new records fails the
  // whole merge before anything is changed.
  if (fDuplicates != TDuplicates::Accept)
    for (int index = 0; index < count; ++index) {
      bool found = false;
      // The new records are sorted, so duplicates among them lie next to each other.
      const bool equalToPrevious = index > 0 && compare(added[size_t(index - 1)], added[size_t(index)]) == 0;
      QuickFind(added[size_t(index)], compare, found);
      if (found || equalToPrevious)
        throw EKivError(QStringLiteral("Internal Error: List does not allow duplicates"));
    }
  std::vector<char *> merged(size_t(fCount + count));
  auto base = fPointers.begin() + fFirst;
  // For equal records, std::merge places the existing ones before the new ones.
  std::merge(base, base + fCount, added.begin(), added.end(), merged.begin(), less);
  fPointers.swap(merged);
  // The merged vector is exactly full with no gaps, so the next insert will grow it.
  fFirst = 0;
  fCount += count;
  // Blocks are only ever appended; the partly used last block stays the one to take from.
  fBlocks.insert(fBlocks.end() - (fBlocks.empty() ? 0 : 1), std::move(block));
  fChanged = true;
  ++fVersion;
}

void TKivSortedRecordList::RemoveIf(const std::function<bool(const char *record)> &remove)
{
  auto base = fPointers.begin() + fFirst;
  // remove_if keeps the surviving pointers in their order, so a sorted list stays sorted. The
  // removed records' memory stays in its blocks.
  const auto end = std::remove_if(base, base + fCount, remove);
  const int removed = int(base + fCount - end);
  if (removed == 0)
    return;
  fCount -= removed;
  fChanged = true;
  ++fVersion;
}

void TKivSortedRecordList::QuickSort(TCompare compare)
{
  auto base = fPointers.begin() + fFirst;
  // std::sort does not keep the relative order of equal records.
  std::sort(base, base + fCount, [compare](const char *left, const char *right) { return compare(left, right) < 0; });
  fSortCompare = compare;
  fSorted = true;
  fChanged = true;
  ++fVersion;
}

int TKivSortedRecordList::LowerBound(const char *key, TCompare compare) const
{
  auto base = fPointers.begin() + fFirst;
  // Gives the first position whose record does not compare less than Key; Count means every record
  // is less.
  return int(std::lower_bound(base, base + fCount, key, [compare](const char *item, const char *k) { return compare(item, k) < 0; })
             - base);
}

int TKivSortedRecordList::QuickFind(const char *key, TCompare compare, bool &found) const
{
  // Compare must be the very function pointer last passed to QuickSort, or the default one after
  // Clear or LoadFromFile.
  if (!fSorted || compare != fSortCompare)
    throw EKivError(QStringLiteral("Internal Error: Before calling QuickFind, you must call QuickSort with the same compare function."));
  const int index = LowerBound(key, compare);
  // Found only if the record at the lower bound compares equal to Key; Index is also where Key
  // would be inserted.
  found = index < fCount && compare(fPointers[size_t(fFirst + index)], key) == 0;
  return index;
}

int TKivSortedRecordList::LowerBound(const char *key) const
{
  if (!fSorted)
    throw EKivError(QStringLiteral("Internal Error: Find called on unsorted list"));
  return LowerBound(key, fSortCompare);
}

int TKivSortedRecordList::IndexOf(const char *key) const
{
  if (!fSorted)
    throw EKivError(QStringLiteral("Internal Error: IndexOf called on unsorted list"));
  bool found = false;
  const int index = QuickFind(key, fSortCompare, found);
  return found ? index : -1;
}

void TKivSortedRecordList::SaveToFile(const QString &fileName)
{
  if (!fSorted)
    throw EKivError(QStringLiteral("Internal Error: List must be sorted before saved."));
  // An unchanged list is written only when the file is missing.
  if (!fChanged && QFile::exists(fileName))
    return;
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw EKivError(KivFormat(QCoreApplication::translate("KivSortedRecordList", "Cannot create file %s"), {fileName}));
  // Records that lie next to each other in memory go out in one write.
  int run = 0;
  while (run < fCount) {
    const char *start = fPointers[size_t(fFirst + run)];
    int length = 1;
    // Counts how many following pointers point at the very next record in memory. Records loaded
    // from a file, or added one by one in sorted order, go out as a single write.
    while (run + length < fCount && fPointers[size_t(fFirst + run + length)] == start + size_t(length) * size_t(fRecordSize))
      ++length;
    // Records are written back to back with no header, so the file size is Count times RecordSize.
    file.write(start, qint64(length) * fRecordSize);
    run += length;
  }
  if (!file.commit())
    throw EKivError(KivFormat(QCoreApplication::translate("KivSortedRecordList", "Cannot write file %s"), {fileName}));
  // The list counts as unchanged only after the commit has put the file in place.
  fChanged = false;
}

void TKivSortedRecordList::LoadFromFile(const QString &fileName)
{
  // Clearing first means that a failed load leaves an empty list.
  Clear();
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EKivError(KivFormat(QCoreApplication::translate("KivSortedRecordList", "Cannot open file %s"), {fileName}));
  const qint64 size = file.size();
  // A 100-byte file with 12-byte records fails, because 100 % 12 is 4.
  if (size % fRecordSize != 0 || size / fRecordSize > MaxCapacity)
    throw EKivError(KivFormat(QCoreApplication::translate("KivSortedRecordList", "The file %s is damaged."), {fileName}));
  const int count = int(size / fRecordSize);
  // An empty file still gets a one-byte block, so the pointer is never null.
  auto block = std::make_unique<char[]>(size_t(std::max<qint64>(size, 1)));
  if (file.read(block.get(), size) != size)
    throw EKivError(KivFormat(QCoreApplication::translate("KivSortedRecordList", "Cannot read file %s"), {fileName}));
  fPointers.resize(size_t(count));
  for (int index = 0; index < count; ++index) {
    fPointers[size_t(index)] = block.get() + size_t(index) * size_t(fRecordSize);
    // Out of order means a damaged file: binary searches on it would miss records.
    if (index > 0 && fDefaultCompare(fPointers[size_t(index - 1)], fPointers[size_t(index)]) > 0) {
      // fCount is already 0 from Clear. Emptying the pointers as well, with the block freed as the
      // exception unwinds, leaves the list empty.
      fPointers.clear();
      throw EKivError(KivFormat(QCoreApplication::translate("KivSortedRecordList", "The file %s is damaged."), {fileName}));
    }
  }
  fBlocks.push_back(std::move(block));
  fBlockUsed = BlockRecords; // the file's block takes no more records
  fCount = count;
  fFirst = 0;
  fSorted = true;
  // A loaded list is ordered by the default compare, which the order check above has just
  // verified.
  fSortCompare = fDefaultCompare;
  fChanged = false;
  ++fVersion;
}
