#pragma once

#include "KivVCL/KivError.h"
#include "KivVCL/KivField.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TKivDataLink;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsFilter };

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

// The moments at which a dataset calls its descendants and its event handler.
enum class TKivDataSetEvent {
  AfterOpen, BeforeClose, AfterClose,
  BeforeInsert, AfterInsert, BeforeEdit, AfterEdit,
  BeforePost, AfterPost, AfterCancel, BeforeDelete, AfterDelete,
  BeforeScroll, AfterScroll, AfterRefresh,
};

// A dataset whose records live in memory in a storage supplied by a descendant. It keeps
// an ordered list of record handles (the order the user sees after filtering and sorting)
// and a cursor into it: -1 before the first record, the record count after the last.
// It sorts by a field list, filters through OnFilterRecord, finds by binary search when
// the key is the sort, and keeps every value as a QVariant.
class TKivDataSet
{
public:
  using TRecord = void *;
  using TBookmark = TRecord;
  static constexpr int MaxFieldCount = 4095;

  TKivDataSet() = default;
  TKivDataSet(const TKivDataSet &) = delete;
  TKivDataSet &operator=(const TKivDataSet &) = delete;
  virtual ~TKivDataSet();

  // --- opening
  bool Active() const { return fState != dsInactive; }
  void SetActive(bool value);
  void Open();
  void Close();
  TDataSetState State() const { return fState; }
  // Rebuilds the record list from storage (descendants over a database read it again first).
  virtual void Refresh();

  // --- fields
  int FieldCount() const { return int(fFields.size()); }
  TKivField &Field(int index) const { return *fFields.at(index); }
  TKivField *FindField(const QString &name) const;
  TKivField &FieldByName(const QString &name) const;
  // The fields named in a list separated by ";", in order; fails for a name that is no field.
  QList<TKivField *> FieldList(const QString &names) const;

  // --- navigation
  void First();
  void Last();
  void Next();
  void Prior();
  bool Bof() const { return fBof; }
  bool Eof() const { return fEof; }
  bool IsEmpty() const { return fRecords.isEmpty(); }
  int RecordCount() const { return int(fRecords.size()); }
  int RecNo() const { return HasCurrentRecord() ? fCursor + 1 : 0; }
  void SetRecNo(int value);

  // --- editing
  void Edit();
  void Insert();
  void Append();
  void Post();
  void Cancel();
  void Delete();
  // Posts a modified edit, cancels an unmodified one.
  void CheckBrowseMode();
  bool Modified() const { return fModified; }
  bool IsEditing() const { return fState == dsEdit || fState == dsInsert; }

  // --- bookmarks: a bookmark is the record's handle.
  TBookmark GetBookmark() const { return HasCurrentRecord() ? fRecords.at(fCursor) : nullptr; }
  // The bookmark of the record at Row of the record list, without moving the cursor.
  TBookmark RecordBookmark(int row) const { return row >= 0 && row < fRecords.size() ? fRecords.at(row) : nullptr; }
  bool BookmarkValid(TBookmark bookmark) const { return bookmark && fRecords.contains(bookmark); }
  void GotoBookmark(TBookmark bookmark);
  int CompareBookmarks(TBookmark a, TBookmark b) const;

  // --- finding. KeyValues is one value, or a QVariantList with one value per key field.
  bool Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options = 0);
  // The result fields' values of the found record (a QVariantList for several), or Null.
  QVariant Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields);

  // --- order and filter
  const QString &Sort() const { return fSort; }
  void SetSort(const QString &sort);
  bool Filtered() const { return fFiltered; }
  void SetFiltered(bool value);
  const QString &Filter() const { return fFilter; }
  // Filter texts are not interpreted: an active filter with a text fails.
  void SetFilter(const QString &text);
  void SetOnFilterRecord(std::function<bool(TKivDataSet &)> handler);

  // --- views
  void DisableControls() { ++fDisableCount; }
  void EnableControls();
  bool ControlsDisabled() const { return fDisableCount > 0; }
  // A value of the record at Row of the record list, without moving the cursor.
  QVariant RecordValue(int row, int field) const;
  int CurrentRow() const { return HasCurrentRecord() ? fCursor : -1; }
  // Changes whenever records are added, removed, reordered or rewritten, so that indexes
  // built over the record list know when they are stale.
  quint64 ListVersion() const { return fListVersion; }

  // Handler of every event, after the descendant's own reaction.
  std::function<void(TKivDataSet &, TKivDataSetEvent)> OnEvent;

  // --- used by TKivField
  QVariant FieldValue(int index) const;
  void SetFieldValue(int index, const QVariant &value);
  QVariant OldFieldValue(int index) const;

  // --- used by TKivDataLink
  void AttachLink(TKivDataLink *link);
  void DetachLink(TKivDataLink *link);

  // Compares two values: Null first and equal to Null, texts as UTF-16 (optionally without
  // regard to case), numbers by value, other values by their natural order.
  static int CompareValues(const QVariant &a, const QVariant &b, bool caseInsensitive);

protected:
  // --- storage, supplied by descendants
  virtual void LoadRecordList(QList<TRecord> &list, TRecord current) = 0;
  virtual QVariant GetRecordValue(TRecord record, int field) const = 0;
  virtual void SetRecordValue(TRecord record, int field, const QVariant &value) = 0;
  virtual void FreeRecord(TRecord record) = 0;
  virtual TRecord NewRecord() = 0;
  // The field definitions of the next open.
  virtual QList<TKivFieldDef> FieldDefs() = 0;

  virtual int FindRecord(const QList<TKivField *> &keyFields, const QVariantList &keyValues, TLocateOptions options);
  virtual void FilterRecordList(QList<TRecord> &list);
  virtual void SortRecordList(QList<TRecord> &list);
  virtual void FieldsCreated() {}
  // Called after the record list was built anew (opening, reading again, sorting, filtering).
  virtual void RecordListBuilt() {}

  // Writes the edit buffer into storage and puts the record at its place; descendants
  // over a database write the database first.
  virtual void InternalPost();
  virtual void InternalDelete();
  // Whether setting a field to Value changes the record (descendants skip equal values).
  virtual bool ValueChanges(int /*field*/, const QVariant & /*current*/, const QVariant & /*value*/) const { return true; }
  // The old value of a field while inserting.
  virtual QVariant InsertOldValue(int /*field*/) const { return {}; }
  virtual void DoEvent(TKivDataSetEvent event);

  // Filters and sorts the records of storage again, keeping the cursor on its record.
  void RebuildRecordList();
  // Rebuilds the record list, keeping the cursor on Current or else at OldIndex.
  void BuildRecordList(TRecord current, int oldIndex);
  bool HasCurrentRecord() const { return fCursor >= 0 && fCursor < fRecords.size(); }
  TRecord CurrentRecord() const { return HasCurrentRecord() ? fRecords.at(fCursor) : nullptr; }
  const QList<TRecord> &Records() const { return fRecords; }
  // The edit buffer, for descendants that fill it from the database.
  QVariant BufferValue(int field) const { return fBuffer.at(field); }
  void StoreBufferValue(int field, const QVariant &value) { fBuffer[field] = value; }
  bool FieldChanged(int field) const { return fChanged.at(field); }
  void SetModified(bool value) { fModified = value; }
  void NotifyLinks(void (TKivDataLink::*what)());
  void CheckActive() const;
  void RecordsChanged() { ++fListVersion; }

private:
  void CreateFields();
  // Takes List as the record list, with the cursor on Current or else at OldIndex.
  void SetRecordList(QList<TRecord> list, TRecord current, int oldIndex);
  void MoveTo(int index);
  void ClampCursor();
  int SortPosition(TRecord record) const;
  QVariantList KeyOf(TRecord record, const QList<TKivField *> &fields) const;
  bool MatchesKey(TRecord record, const QList<TKivField *> &fields, const QVariantList &values, TLocateOptions options) const;
  bool FilterActive() const { return fFiltered && (fOnFilterRecord || !fFilter.isEmpty()); }
  void ApplyFilterChange(const std::function<void()> &change);
  void BeginEditing(TDataSetState state);
  void CheckRequiredFields() const;

  std::vector<std::unique_ptr<TKivField>> fFields;
  QList<TRecord> fRecords;
  int fCursor = -1;
  bool fBof = true;
  bool fEof = true;
  TDataSetState fState = dsInactive;
  QVariantList fBuffer;
  std::vector<bool> fChanged;
  bool fModified = false;
  bool fAppending = false;
  TRecord fFilterRecord = nullptr;
  QString fSort;
  // The order of the last sort, as positions in the list as it was loaded.
  std::vector<int> fSortedPositions;
  bool fFiltered = false;
  QString fFilter;
  std::function<bool(TKivDataSet &)> fOnFilterRecord;
  quint64 fListVersion = 0;
  int fDisableCount = 0;
  bool fChangedWhileDisabled = false;
  std::vector<TKivDataLink *> fLinks;
};
