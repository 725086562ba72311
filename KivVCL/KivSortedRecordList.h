#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// A list of pointers to fixed-size records, kept sorted by a compare function of the
// derived class. Records are taken from blocks of 8192 and never freed one by one, so that
// hundreds of thousands of them cost no allocation each; a file of records is loaded with
// one read into one block. The pointer list keeps a gap at its front and at its end, so
// that an insert or delete moves only the shorter side.
class TKivSortedRecordList
{
public:
  using TCompare = int (*)(const char *left, const char *right);
  enum class TDuplicates { Ignore, Accept, Error };

  static constexpr int BlockRecords = 8192;
  static constexpr int MaxCapacity = 134217727;

  TKivSortedRecordList(int recordSize, TCompare compare, TDuplicates duplicates);
  virtual ~TKivSortedRecordList() = default;
  TKivSortedRecordList(const TKivSortedRecordList &) = delete;
  TKivSortedRecordList &operator=(const TKivSortedRecordList &) = delete;

  int RecordSize() const { return fRecordSize; }
  int Count() const { return fCount; }
  bool Sorted() const { return fSorted; }
  bool Changed() const { return fChanged; }
  // Changes whenever records are added, removed, rewritten or reordered.
  quint64 Version() const { return fVersion; }
  const char *At(int index) const;
  // The record pointers in list order, unchecked: for scans that read many records.
  const char *const *Records() const { return fPointers.data() + fFirst; }
  char *MutableAt(int index);

  // Frees every record.
  void Clear();
  // Copies Record into the list: at its sorted place (the first record not less than it)
  // in a sorted list, else at the end. Answers its position.
  int Add(const char *record);
  void Delete(int index, int count = 1);
  // Adds Count records that lie back to back at Records in one pass: they are sorted among
  // themselves and merged into the sorted list (no duplicates check beyond Add's rules).
  void MergeRecords(const char *records, int count);
  // Removes every record Remove answers true for, in one pass.
  void RemoveIf(const std::function<bool(const char *record)> &remove);

  // Sorts the pointers by Compare and remembers it for QuickFind.
  void QuickSort(TCompare compare);
  // The lower-bound position of Key; Found tells whether an equal record is there. The list
  // must have been sorted last with the same function.
  int QuickFind(const char *key, TCompare compare, bool &found) const;
  // Position of the first record not less than Key by the list's own order.
  int LowerBound(const char *key) const;
  // Position of a record equal to Key, or -1.
  int IndexOf(const char *key) const;

  // Writes the records in list order as one flat file (through a temporary file renamed
  // into place), only when the list changed since it was loaded or saved.
  void SaveToFile(const QString &fileName);
  // Replaces the list by the records of the file, read at once. A file whose size is not
  // a whole number of records fails.
  void LoadFromFile(const QString &fileName);

protected:
  TCompare DefaultCompare() const { return fDefaultCompare; }

private:
  char *NewRecord();
  void Grow();
  int LowerBound(const char *key, TCompare compare) const;
  void CheckIndex(int index) const;
  void InsertPointer(int index, char *record);

  int fRecordSize;
  TCompare fDefaultCompare;
  TCompare fSortCompare;
  TDuplicates fDuplicates;
  std::vector<char *> fPointers; // fCount pointers from fFirst
  int fFirst = 0;
  int fCount = 0;
  bool fSorted = true;
  bool fChanged = false;
  quint64 fVersion = 0;
  std::vector<std::unique_ptr<char[]>> fBlocks;
  int fBlockUsed = BlockRecords; // records taken from the last block
};
