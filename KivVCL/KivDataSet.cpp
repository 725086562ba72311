/*
 * Base dataset keeping an ordered list of record handles, fRecords, and a cursor into it; stored
 * values are reached through GetRecordValue and SetRecordValue. Open builds the list in three
 * steps: LoadRecordList loads it, FilterRecordList filters it and SortRecordList sorts it. Edit
 * and Insert work on a copy of the values in fBuffer; Post writes that copy back and places the
 * record at its sort position. Navigation, sorting and filtering call CheckBrowseMode first, which
 * posts a modified edit or cancels an unmodified one. Links hear changes through NotifyLinks,
 * which holds them back while controls are disabled. Handlers hear events through OnEvent.
 */
#include "KivVCL/KivDataSet.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivDataLink.h"

#include <QObject>
#include <algorithm>
#include <variant>

TKivDataSet::~TKivDataSet()
{
  // Links may outlive the dataset; clearing their pointer stops their destructors from detaching
  // from a freed dataset.
  for (TKivDataLink *link : fLinks)
    link->fDataSet = nullptr;
}

// ---------------------------------------------------------------- opening

void TKivDataSet::SetActive(bool value)
{
  if (value)
    Open();
  else
    Close();
}

void TKivDataSet::Open()
{
  if (Active())
    return;
  // Fields are made before the try, but a failed check or build still clears them and leaves the
  // dataset inactive.
  CreateFields();
  try {
    Check(FieldCount() <= MaxFieldCount, QStringLiteral("TKivDataSet.InternalOpen: FieldCount exceeds limits."));
    Check(FieldCount() >= 1, QStringLiteral("TKivDataSet.InternalOpen: FieldCount must be greater than zero."));
    FieldsCreated();
    fState = dsBrowse;
    fCursor = -1;
    // With no current record and index -1, the cursor lands on row 0, or on -1 when nothing was
    // loaded.
    BuildRecordList(nullptr, -1);
  } catch (...) {
    fState = dsInactive;
    fFields.clear();
    fRecords.clear();
    fCursor = -1;
    throw;
  }
  fBof = true;
  fEof = fRecords.isEmpty();
  NotifyLinks(&TKivDataLink::ActiveChanged);
  DoEvent(TKivDataSetEvent::AfterOpen);
}

void TKivDataSet::CreateFields()
{
  fFields.clear();
  const QList<TKivFieldDef> defs = FieldDefs();
  fFields.reserve(defs.size());
  for (const TKivFieldDef &def : defs)
    fFields.push_back(std::make_unique<TKivField>(*this, int(fFields.size()), def));
}

void TKivDataSet::Close()
{
  if (!Active())
    return;
  // BeforeClose runs while the data is still there; links then get ActiveChanged with no fields
  // left.
  DoEvent(TKivDataSetEvent::BeforeClose);
  fState = dsInactive;
  fModified = false;
  fBuffer.clear();
  fRecords.clear();
  RecordsChanged();
  fCursor = -1;
  fBof = fEof = true;
  fFields.clear();
  NotifyLinks(&TKivDataLink::ActiveChanged);
  DoEvent(TKivDataSetEvent::AfterClose);
}

void TKivDataSet::Refresh()
{
  RebuildRecordList();
  DoEvent(TKivDataSetEvent::AfterRefresh);
}

void TKivDataSet::RebuildRecordList()
{
  CheckActive();
  CheckBrowseMode();
  try {
    // The current record and the old position let the cursor be restored after reloading.
    BuildRecordList(CurrentRecord(), fCursor);
  } catch (...) {
    // Links are told even on failure, because the list may already have been replaced.
    NotifyLinks(&TKivDataLink::DataSetChanged);
    throw;
  }
  NotifyLinks(&TKivDataLink::DataSetChanged);
}

void TKivDataSet::BuildRecordList(TRecord current, int oldIndex)
{
  QList<TRecord> list;
  LoadRecordList(list, current);
  // Storage may have been read again, so the old handles can be gone: when filtering or
  // sorting fails, the list holds what was built (nothing, or the unsorted records).
  try {
    FilterRecordList(list);
  } catch (...) {
    list.clear();
    SetRecordList(std::move(list), current, oldIndex);
    throw;
  }
  try {
    SortRecordList(list);
  } catch (...) {
    SetRecordList(std::move(list), current, oldIndex);
    throw;
  }
  SetRecordList(std::move(list), current, oldIndex);
  RecordListBuilt();
}

void TKivDataSet::SetRecordList(QList<TRecord> list, TRecord current, int oldIndex)
{
  fRecords = std::move(list);
  RecordsChanged();
  // The cursor goes to the same record if it survived, else to the old position, else to row 0.
  // Example: the old record is gone, oldIndex is 5 and 3 records remain, so the cursor goes to 0.
  const int found = current ? int(fRecords.indexOf(current)) : -1;
  if (found >= 0)
    fCursor = found;
  else if (oldIndex >= 0 && oldIndex < fRecords.size())
    fCursor = oldIndex;
  else
    fCursor = fRecords.isEmpty() ? -1 : 0;
  fBof = fCursor <= 0;
  fEof = fRecords.isEmpty();
}

void TKivDataSet::CheckActive() const { Check(Active(), QObject::tr("Cannot perform this operation on a closed dataset")); }

// ---------------------------------------------------------------- fields

TKivField *TKivDataSet::FindField(const QString &name) const
{
  // Matching ignores case; with duplicate names the first wins, and null means none.
  for (const auto &field : fFields)
    if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
      return field.get();
  return nullptr;
}

TKivField &TKivDataSet::FieldByName(const QString &name) const
{
  TKivField *field = FindField(name);
  if (!field)
    throw EKivError(KivFormat(QObject::tr("Field '%s' not found"), {name}));
  return *field;
}

QList<TKivField *> TKivDataSet::FieldList(const QString &names) const
{
  QList<TKivField *> fields;
  // Empty parts are skipped and names are trimmed, so "Name; ;City" gives two fields. The first
  // unknown name throws.
  for (const QString &name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    fields << &FieldByName(name.trimmed());
  return fields;
}

QVariant TKivDataSet::FieldValue(int index) const
{
  // Which source a field reads depends on the state: the buffer while editing, the record under
  // test while filtering, and the current record while browsing.
  switch (fState) {
  case dsEdit:
  case dsInsert:
    return fBuffer.at(index);
  case dsFilter:
    return GetRecordValue(fFilterRecord, index);
  case dsBrowse:
    return HasCurrentRecord() ? GetRecordValue(fRecords.at(fCursor), index) : QVariant();
  default:
    return {};
  }
}

QVariant TKivDataSet::OldFieldValue(int index) const
{
  // In insert state the old value comes from InsertOldValue, since the new record is not stored
  // yet.
  if (fState == dsInsert)
    return InsertOldValue(index);
  return HasCurrentRecord() ? GetRecordValue(fRecords.at(fCursor), index) : QVariant();
}

void TKivDataSet::SetFieldValue(int index, const QVariant &value)
{
  Check(IsEditing(), QObject::tr("Dataset not in edit or insert mode"));
  Check(index >= 0 && index < fBuffer.size(), QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("ActiveBuffer")));
  TKivField &field = Field(index);
  const QVariant converted = field.Convert(value);
  // If the converted value does not change the field, the buffer, the modified flag and the links
  // stay as they are.
  if (!ValueChanges(index, fBuffer.at(index), converted))
    return;
  fBuffer[index] = converted;
  fChanged[index] = true;
  fModified = true;
  // Links are called directly rather than through NotifyLinks, so a field set while controls are
  // disabled raises no DataSetChanged later. The field's OnChange still fires.
  if (!ControlsDisabled())
    for (TKivDataLink *link : fLinks)
      link->RecordChanged(&field);
  if (field.OnChange)
    field.OnChange(field);
}

QVariant TKivDataSet::RecordValue(int row, int field) const
{
  // Only the row being edited reads the buffer; a record being inserted is not in fRecords yet.
  if (row == fCursor && fState == dsEdit)
    return fBuffer.at(field);
  return row >= 0 && row < fRecords.size() ? GetRecordValue(fRecords.at(row), field) : QVariant();
}

// ---------------------------------------------------------------- navigation

void TKivDataSet::MoveTo(int index)
{
  CheckActive();
  CheckBrowseMode();
  // The index is clamped: 10 with 4 records gives 3, and an empty list gives -1. The scroll events
  // fire only on a real move.
  index = fRecords.isEmpty() ? -1 : std::clamp(index, 0, int(fRecords.size()) - 1);
  if (index != fCursor) {
    DoEvent(TKivDataSetEvent::BeforeScroll);
    fCursor = index;
    NotifyLinks(&TKivDataLink::DataSetScrolled);
    DoEvent(TKivDataSetEvent::AfterScroll);
  }
}

// Navigation posts a pending edit first and then moves from where the posted record stands.

void TKivDataSet::First()
{
  CheckBrowseMode();
  MoveTo(0);
  // MoveTo leaves the Bof and Eof flags alone, so each navigation sets them afterwards.
  fBof = true;
  fEof = fRecords.isEmpty();
}

void TKivDataSet::Last()
{
  CheckBrowseMode();
  MoveTo(int(fRecords.size()) - 1);
  fEof = true;
  fBof = fRecords.isEmpty();
}

void TKivDataSet::Next()
{
  CheckBrowseMode();
  // With an empty list the cursor is -1, which already counts as the end. With 3 records and the
  // cursor on 2, the cursor stays and Eof is set.
  const bool atEnd = fCursor >= fRecords.size() - 1;
  if (!atEnd)
    MoveTo(fCursor + 1);
  fEof = atEnd;
  fBof = fRecords.isEmpty();
}

void TKivDataSet::Prior()
{
  CheckBrowseMode();
  const bool atStart = fCursor <= 0;
  if (!atStart)
    MoveTo(fCursor - 1);
  fBof = atStart;
  fEof = fRecords.isEmpty();
}

void TKivDataSet::SetRecNo(int value)
{
  // Record numbers count from 1.
  MoveTo(value - 1);
  fBof = fEof = fRecords.isEmpty();
}

void TKivDataSet::GotoBookmark(TBookmark bookmark)
{
  // A bookmark is a record handle; a null handle or one no longer listed fails.
  const int index = bookmark ? int(fRecords.indexOf(bookmark)) : -1;
  Check(index >= 0, QObject::tr("Bookmark not found."));
  MoveTo(index);
  fBof = fEof = false;
}

int TKivDataSet::CompareBookmarks(TBookmark a, TBookmark b) const
{
  // A missing bookmark has index -1, so it sorts before every listed one, and two missing ones
  // compare equal.
  const qsizetype left = fRecords.indexOf(a), right = fRecords.indexOf(b);
  return left < right ? -1 : left > right ? 1 : 0;
}

// ---------------------------------------------------------------- editing

void TKivDataSet::BeginEditing(TDataSetState state)
{
  fState = state;
  // Each field starts unchanged for the new edit.
  fChanged.assign(fFields.size(), false);
  fModified = false;
  NotifyLinks(&TKivDataLink::EditingChanged);
}

void TKivDataSet::Edit()
{
  CheckActive();
  if (IsEditing())
    return;
  // Editing an empty dataset turns into an append.
  if (fRecords.isEmpty()) {
    Append();
    return;
  }
  DoEvent(TKivDataSetEvent::BeforeEdit);
  fBuffer.clear();
  for (int i = 0; i < FieldCount(); ++i)
    fBuffer << GetRecordValue(fRecords.at(fCursor), i);
  BeginEditing(dsEdit);
  DoEvent(TKivDataSetEvent::AfterEdit);
}

void TKivDataSet::Insert()
{
  CheckActive();
  CheckBrowseMode();
  DoEvent(TKivDataSetEvent::BeforeInsert);
  // The new record starts with every field null and is not in fRecords until it is posted.
  fBuffer = QVariantList(FieldCount());
  fAppending = false;
  BeginEditing(dsInsert);
  DoEvent(TKivDataSetEvent::AfterInsert);
  // Values set by AfterInsert handlers do not count as a change, so a later CheckBrowseMode
  // cancels an insert that nothing else touched.
  fModified = false;
}

void TKivDataSet::Append()
{
  Insert();
  // The flag is set after Insert's events, so AfterInsert handlers still see it false.
  fAppending = true;
}

void TKivDataSet::CheckRequiredFields() const
{
  for (const auto &field : fFields)
    if (field->Required() && !field->ReadOnly() && field->DefaultExpression().isEmpty() && fBuffer.at(field->Index()).isNull())
      throw EKivError(KivFormat(QObject::tr("Field '%s' must have a value"), {field->DisplayLabel()}));
}

void TKivDataSet::Post()
{
  CheckActive();
  Check(IsEditing(), QObject::tr("Dataset not in edit or insert mode"));
  DoEvent(TKivDataSetEvent::BeforePost);
  // BeforePost runs before the required check, so its handler can still fill in values.
  CheckRequiredFields();
  // If writing fails, the dataset stays in edit or insert state with its buffer.
  InternalPost();
  fState = dsBrowse;
  fModified = false;
  fBof = fEof = false;
  NotifyLinks(&TKivDataLink::EditingChanged);
  NotifyLinks(&TKivDataLink::DataSetChanged);
  DoEvent(TKivDataSetEvent::AfterPost);
}

void TKivDataSet::ClampCursor()
{
  fCursor = fRecords.isEmpty() ? -1 : std::clamp(fCursor, 0, int(fRecords.size()) - 1);
}

void TKivDataSet::InternalPost()
{
  TRecord record;
  if (fState == dsInsert) {
    record = NewRecord();
  } else {
    Check(!fRecords.isEmpty(), QStringLiteral("Internal Error: SnapRecordPosition() required a record count."));
    ClampCursor();
    record = fRecords.at(fCursor);
  }
  for (int i = 0; i < FieldCount(); ++i)
    SetRecordValue(record, i, fBuffer.at(i));
  if (fState == dsEdit)
    fRecords.removeAt(fCursor);
  int position;
  if (!fSort.isEmpty()) {
    try {
      position = SortPosition(record);
    } catch (const EKivError &) {
      // When the sort position cannot be found, the record stays at the cursor.
      position = std::max(fCursor, 0);
    }
  } else if (fState == dsInsert && fAppending) {
    position = int(fRecords.size());
  } else {
    // Insert puts the record before the current one. With 5 records and the cursor on 2, it
    // becomes row 2 and the old row 2 becomes row 3; in an empty list the position is 0.
    position = std::max(fCursor, 0);
  }
  position = std::clamp(position, 0, int(fRecords.size()));
  fRecords.insert(position, record);
  fCursor = position;
  RecordsChanged();
}

void TKivDataSet::Cancel()
{
  if (!IsEditing())
    return;
  fState = dsBrowse;
  fModified = false;
  // A record being inserted was never listed, so dropping the buffer is enough.
  fBuffer.clear();
  ClampCursor();
  NotifyLinks(&TKivDataLink::EditingChanged);
  NotifyLinks(&TKivDataLink::DataSetChanged);
  DoEvent(TKivDataSetEvent::AfterCancel);
}

void TKivDataSet::CheckBrowseMode()
{
  CheckActive();
  if (!IsEditing())
    return;
  // Only a modified edit is posted; an untouched one is dropped.
  if (fModified)
    Post();
  else
    Cancel();
}

void TKivDataSet::Delete()
{
  CheckActive();
  // Deleting during an insert just discards the new record.
  if (fState == dsInsert) {
    Cancel();
    return;
  }
  Check(!fRecords.isEmpty(), QObject::tr("Cannot perform this operation on an empty dataset"));
  DoEvent(TKivDataSetEvent::BeforeDelete);
  InternalDelete();
  // When editing, the record being edited is the one deleted, and the pending edit is dropped with
  // it.
  if (fState == dsEdit) {
    fState = dsBrowse;
    fModified = false;
    NotifyLinks(&TKivDataLink::EditingChanged);
  }
  fBof = fCursor <= 0;
  fEof = fRecords.isEmpty();
  NotifyLinks(&TKivDataLink::DataSetChanged);
  DoEvent(TKivDataSetEvent::AfterDelete);
}

void TKivDataSet::InternalDelete()
{
  ClampCursor();
  const TRecord record = fRecords.at(fCursor);
  fRecords.removeAt(fCursor);
  FreeRecord(record);
  // The cursor keeps its index, so the next record becomes current. Deleting the last of 3 records
  // moves the cursor from 2 to 1.
  ClampCursor();
  RecordsChanged();
}

// ---------------------------------------------------------------- comparing, sorting, finding

namespace {

bool IsNumber(const QVariant &value)
{
  switch (value.typeId()) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Double:
  case QMetaType::Float:
  case QMetaType::Short:
  // Bool counts as a number, so true compares as 1.
  case QMetaType::Bool:
    return true;
  default:
    return false;
  }
}

// Only operator< is needed for this order.
template <typename T> int Order(const T &a, const T &b) { return a < b ? -1 : b < a ? 1 : 0; }

} // namespace

int TKivDataSet::CompareValues(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
  // Nulls come first and are equal to each other.
  if (a.isNull() || b.isNull())
    return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
  const bool aText = a.typeId() == QMetaType::QString, bText = b.typeId() == QMetaType::QString;
  if (aText && bText)
    return QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
  if (IsNumber(a) || IsNumber(b)) {
    // Integer comparison is used unless either side is a Double or a text. "10" against 9 is
    // compared as reals, 10 against 9, giving 1.
    if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double && !aText && !bText)
      return Order(a.toLongLong(), b.toLongLong());
    return Order(a.toDouble(), b.toDouble());
  }
  const QPartialOrdering order = QVariant::compare(a, b);
  if (order == QPartialOrdering::Less)
    return -1;
  if (order == QPartialOrdering::Greater)
    return 1;
  if (order == QPartialOrdering::Equivalent)
    return 0;
  // Values that QVariant cannot order are compared by their text.
  return QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

namespace {

// Numeric columns hold exact decimal text; they compare by value.
QVariant SortableValue(const TKivField &field, QVariant value)
{
  // Nulls stay null, so they still sort first.
  if (field.DataType() == ftBCD && !value.isNull())
    return value.toDouble();
  return value;
}

int CompareKeys(const QVariantList &a, const QVariantList &b, bool caseInsensitive)
{
  // The first key column that differs decides.
  Check(a.size() == b.size(), QStringLiteral("Internal Error: Keys of different length compared."));
  for (qsizetype i = 0; i < a.size(); ++i)
    if (const int order = TKivDataSet::CompareValues(a.at(i), b.at(i), caseInsensitive))
      return order;
  return 0;
}

} // namespace

namespace {

// Text folded as QString::toCaseFolded folds it. Among ASCII characters folding changes only
// A to Z, so that texts of ASCII characters alone, the usual ones, are folded here in place.
QString FoldedText(QString text)
{
  char16_t *units = nullptr;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text.at(i).unicode();
    if (unit >= 0x80)
      return std::move(text).toCaseFolded();
    if (unit >= u'A' && unit <= u'Z') {
      if (!units)
        units = reinterpret_cast<char16_t *>(text.data());
      units[i] = unit - u'A' + u'a';
    }
  }
  return text;
}

// A key value prepared for sorting. Ordered as CompareValues orders without regard to case.
class TSortValue
{
public:
  static TSortValue Of(QVariant value)
  {
    if (value.isNull())
      return {};
    // UInt and ULongLong are not converted here; they fall through to the general case and compare
    // through CompareValues.
    switch (value.typeId()) {
    case QMetaType::QString:
      // The text is taken out of the value, so that it is folded without a copy.
      return TSortValue(FoldedText(std::move(*static_cast<QString *>(value.data()))));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
      return TSortValue(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return TSortValue(value.toDouble());
    default:
      return TSortValue(std::move(value));
    }
  }

  // The case-folded text, when the value is a text.
  const QString *Text() const { return std::get_if<QString>(&fValue); }

  int Compare(const TSortValue &other) const
  {
    if (IsNull() || other.IsNull())
      return IsNull() == other.IsNull() ? 0 : IsNull() ? -1 : 1;
    // Two texts are compared after folding, which gives an order that ignores case.
    if (const QString *text = Text(), *otherText = other.Text(); text && otherText)
      return text->compare(*otherText);
    if (const auto *integer = std::get_if<qint64>(&fValue), *otherInteger = std::get_if<qint64>(&other.fValue); integer && otherInteger)
      return Order(*integer, *otherInteger);
    if (IsNumber() && other.IsNumber())
      return Order(Real(), other.Real());
    // Mixed kinds, such as a text against a number, fall back to CompareValues with case ignored.
    return TKivDataSet::CompareValues(AsVariant(), other.AsVariant(), true);
  }

private:
  // Null, case-folded text, integer, real, or any other value.
  using TValue = std::variant<std::monostate, QString, qint64, double, QVariant>;

  TSortValue() = default;
  template <typename T> explicit TSortValue(T value) : fValue(std::move(value)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(fValue); }
  bool IsNumber() const { return std::holds_alternative<qint64>(fValue) || std::holds_alternative<double>(fValue); }
  double Real() const { return std::holds_alternative<qint64>(fValue) ? double(std::get<qint64>(fValue)) : std::get<double>(fValue); }
  QVariant AsVariant() const
  {
    return std::visit([](const auto &value) -> QVariant {
      if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
        return {};
      else
        return QVariant(value);
    }, fValue);
  }

  TValue fValue;
};

// The order of a list of records by their sort keys. Each key is read once into a form that
// compares cheaply (texts case-folded, numbers as numbers); records with equal keys keep
// their order, so the sort is stable.
//
// Most comparisons are decided without reading the keys: when the first key is a text, each
// record also carries its lead, the first LeadUnits UTF-16 units after those that all texts
// of the first key share, packed into numbers that compare as the texts compare.
class TRecordOrder
{
public:
  TRecordOrder(qsizetype records, qsizetype width) : fRecordCount(int(records)), fWidth(size_t(width))
  {
    // Keys are stored record after record: with 2 sort fields, keys 0 and 1 belong to record 0,
    // and keys 2 and 3 to record 1.
    fKeys.reserve(size_t(records) * fWidth);
  }

  // Appends the next key value: the keys of the first record, then those of the second, ...
  void Append(QVariant value)
  {
    // A count that is a multiple of the width marks the first key of a new record.
    const bool firstKey = fKeys.size() % fWidth == 0;
    fKeys.push_back(TSortValue::Of(std::move(value)));
    if (firstKey)
      ShareLeadingUnits(fKeys.back().Text());
  }

  // The positions of the records, sorted. A list read again mostly comes in the order it
  // came before: the order Guess, the positions sorted last time, is kept when the keys
  // confirm it, at one comparison a record.
  std::vector<int> Sorted(std::vector<int> guess) const
  {
    std::vector<TEntry> entries = Entries();
    if (IsOrder(guess, entries))
      return guess;
    // Before breaks ties by position, so the order is strict and std::sort gives the same result
    // as a stable sort.
    std::sort(entries.begin(), entries.end(), [this](const TEntry &a, const TEntry &b) { return Before(a, b); });
    std::vector<int> positions;
    positions.reserve(entries.size());
    for (const TEntry &entry : entries)
      positions.push_back(entry.Position);
    return positions;
  }

private:
  // Eight units fill two quint64 values, four 16-bit units each.
  static constexpr int LeadUnits = 8;
  struct TEntry {
    quint64 Lead[LeadUnits / 4] = {};
    int Position = 0;
    bool HasLead = false;
  };

  // Whether the record at position A sorts before the one at B.
  bool Before(int a, int b) const
  {
    for (size_t i = 0; i < fWidth; ++i)
      if (const int order = fKeys[size_t(a) * fWidth + i].Compare(fKeys[size_t(b) * fWidth + i]))
        return order < 0;
    return a < b;
  }

  // The same, decided by the leads when both have one and they differ.
  bool Before(const TEntry &a, const TEntry &b) const
  {
    // Units are packed most significant first, so unequal leads order the same way as the texts'
    // UTF-16 units. Missing units are zero, and equal leads or a missing lead fall back to the
    // full keys.
    if (a.HasLead && b.HasLead) {
      if (a.Lead[0] != b.Lead[0])
        return a.Lead[0] < b.Lead[0];
      if (a.Lead[1] != b.Lead[1])
        return a.Lead[1] < b.Lead[1];
    }
    return Before(a.Position, b.Position);
  }

  // Narrows the leading units that all texts of the first key share to those Text shares.
  void ShareLeadingUnits(const QString *text)
  {
    if (!text)
      return;
    if (!fTextSeen) {
      fTextSeen = true;
      fFirstText = *text;
      fSharedUnits = text->size();
      return;
    }
    const qsizetype length = std::min(fSharedUnits, text->size());
    // Every earlier text shares fSharedUnits units with the first text, so comparing with the
    // first is enough. Example: "Miller" and "Milton" leave 3.
    fSharedUnits = std::mismatch(fFirstText.cbegin(), fFirstText.cbegin() + length, text->cbegin()).first - fFirstText.cbegin();
  }

  TEntry EntryOf(int position) const
  {
    TEntry entry;
    entry.Position = position;
    // Only a text first key gets a lead; null and non-text keys are left to the full comparison.
    const QString *text = fWidth ? fKeys[size_t(position) * fWidth].Text() : nullptr;
    if (!text)
      return entry;
    entry.HasLead = true;
    for (qsizetype i = 0; i < LeadUnits && fSharedUnits + i < text->size(); ++i)
      entry.Lead[i / 4] |= quint64(text->at(fSharedUnits + i).unicode()) << (48 - 16 * (i % 4));
    return entry;
  }

  // Whether Positions lists every record once, each before the next.
  bool IsOrder(const std::vector<int> &positions, const std::vector<TEntry> &entries) const
  {
    // On the first sort the guess is empty, so any records at all force a full sort, as does a
    // changed record count.
    if (positions.size() != entries.size())
      return false;
    for (size_t i = 0; i < positions.size(); ++i) {
      // Each record before the next makes the positions distinct, so they are all there.
      if (positions[i] < 0 || positions[i] >= fRecordCount)
        return false;
      // Entries holds the entry for position p at index p, so positions index it directly.
      if (i > 0 && !Before(entries[size_t(positions[i - 1])], entries[size_t(positions[i])]))
        return false;
    }
    return true;
  }

  std::vector<TEntry> Entries() const
  {
    std::vector<TEntry> entries;
    entries.reserve(size_t(fRecordCount));
    for (int position = 0; position < fRecordCount; ++position)
      entries.push_back(EntryOf(position));
    return entries;
  }

  int fRecordCount;
  size_t fWidth;
  std::vector<TSortValue> fKeys;
  bool fTextSeen = false;
  QString fFirstText;
  qsizetype fSharedUnits = 0;
};

} // namespace

QVariantList TKivDataSet::KeyOf(TRecord record, const QList<TKivField *> &fields) const
{
  QVariantList key;
  key.reserve(fields.size());
  for (const TKivField *field : fields)
    key << SortableValue(*field, GetRecordValue(record, field->Index()));
  return key;
}

void TKivDataSet::SortRecordList(QList<TRecord> &list)
{
  if (fSort.isEmpty()) {
    // With no sort, the remembered order is dropped so it cannot be reused for another sort.
    fSortedPositions = {};
    return;
  }
  QList<TKivField *> fields;
  try {
    fields = FieldList(fSort);
  } catch (const EKivError &) {
    // An unknown sort field clears the sort, so later rebuilds do not fail on it again.
    fSort.clear();
    throw;
  }
  TRecordOrder order(list.size(), fields.size());
  for (TRecord record : list)
    for (const TKivField *field : fields)
      order.Append(SortableValue(*field, GetRecordValue(record, field->Index())));
  // The last order is passed in as the guess and replaced by the new one.
  fSortedPositions = order.Sorted(std::move(fSortedPositions));
  QList<TRecord> sorted;
  sorted.reserve(list.size());
  for (int position : fSortedPositions)
    sorted << list.at(position);
  list = std::move(sorted);
}

int TKivDataSet::SortPosition(TRecord record) const
{
  const QList<TKivField *> fields = FieldList(fSort);
  const QVariantList key = KeyOf(record, fields);
  // The search finds the first record not below the key, ignoring case, so a record is placed
  // before its equals. Keys 1, 3, 3, 5 with a new 3 give position 1.
  int low = 0, high = int(fRecords.size());
  while (low < high) {
    const int middle = (low + high) / 2;
    if (CompareKeys(KeyOf(fRecords.at(middle), fields), key, true) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

void TKivDataSet::SetSort(const QString &sort)
{
  // A pending edit is settled before the order changes.
  if (Active())
    CheckBrowseMode();
  fSort = sort.trimmed();
  if (Active())
    RebuildRecordList();
}

namespace {

bool StartsWithKey(const QVariant &recordValue, const QVariant &key, bool caseInsensitive)
{
  // Values are compared by their text, and a null on either side never matches.
  return !recordValue.isNull() && !key.isNull()
         && recordValue.toString().startsWith(key.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

} // namespace

bool TKivDataSet::MatchesKey(TRecord record, const QList<TKivField *> &fields, const QVariantList &values, TLocateOptions options) const
{
  if (fields.size() == 1) {
    const QVariant value = SortableValue(*fields[0], GetRecordValue(record, fields[0]->Index()));
    const QVariant key = SortableValue(*fields[0], values[0]);
    const bool caseInsensitive = options & loCaseInsensitive;
    // A partial key applies only to a single text field; any other key must match whole.
    if ((options & loPartialKey) && fields[0]->IsText())
      return StartsWithKey(value, key, caseInsensitive);
    return CompareValues(value, key, caseInsensitive) == 0;
  }
  for (qsizetype i = 0; i < fields.size(); ++i)
    if (CompareValues(SortableValue(*fields[i], GetRecordValue(record, fields[i]->Index())), SortableValue(*fields[i], values[i]),
                      options & loCaseInsensitive)
        != 0)
      return false;
  return true;
}

int TKivDataSet::FindRecord(const QList<TKivField *> &keyFields, const QVariantList &keyValues, TLocateOptions options)
{
  try {
    Check(fState == dsBrowse, QObject::tr("Dataset not in browse mode"));
    Check(keyFields.size() == keyValues.size(), QStringLiteral("Internal Error: Key values do not match the key fields."));
    QVariantList key;
    for (qsizetype i = 0; i < keyFields.size(); ++i)
      key << SortableValue(*keyFields[i], keyFields[i]->Convert(keyValues[i]));

    // The fast path needs the sort fields to be exactly the key fields in the same order; names
    // differing only in case still give the same fields.
    if (!fSort.isEmpty() && FieldList(fSort) == keyFields) {
      // The records are sorted by the key without regard to case: find the first one not
      // below the key, then walk the records that are equal (or begin with the key) to
      // the first that matches with the asked options.
      int low = 0, high = int(fRecords.size());
      while (low < high) {
        const int middle = (low + high) / 2;
        if (CompareKeys(KeyOf(fRecords.at(middle), keyFields), key, true) < 0)
          low = middle + 1;
        else
          high = middle;
      }
      const bool partial = keyFields.size() == 1 && (options & loPartialKey) && keyFields[0]->IsText();
      for (int i = low; i < fRecords.size(); ++i) {
        const QVariantList recordKey = KeyOf(fRecords.at(i), keyFields);
        // The walk covers the records equal to the key, or starting with it, when case is ignored.
        // A case-sensitive "smith" steps past "Smith" to reach "smith".
        if (partial ? !StartsWithKey(recordKey[0], key[0], true) : CompareKeys(recordKey, key, true) != 0)
          break;
        if (MatchesKey(fRecords.at(i), keyFields, key, options))
          return i;
      }
      return -1;
    }
    for (int i = 0; i < fRecords.size(); ++i)
      if (MatchesKey(fRecords.at(i), keyFields, key, options))
        return i;
  } catch (const std::exception &) {
  }
  return -1;
}

namespace {

QVariantList KeyValueList(const QVariant &keyValues, qsizetype fieldCount)
{
  // A list is split into values only for several fields; a single field gets the whole value.
  if (fieldCount > 1 && keyValues.typeId() == QMetaType::QVariantList)
    return keyValues.toList();
  return QVariantList{keyValues};
}

} // namespace

bool TKivDataSet::Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options)
{
  CheckActive();
  CheckBrowseMode();
  const QList<TKivField *> fields = FieldList(keyFields);
  const int found = FindRecord(fields, KeyValueList(keyValues, fields.size()), options);
  if (found < 0)
    return false;
  MoveTo(found);
  fBof = fEof = false;
  return true;
}

QVariant TKivDataSet::Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
  CheckActive();
  CheckBrowseMode();
  const QList<TKivField *> fields = FieldList(keyFields);
  // Lookup matches exactly and with case, and it leaves the cursor where it was.
  const int found = FindRecord(fields, KeyValueList(keyValues, fields.size()), 0);
  if (found < 0)
    return {};
  const QList<TKivField *> results = FieldList(resultFields);
  // One result field gives a plain value; several give a list in the order named.
  if (results.size() == 1)
    return GetRecordValue(fRecords.at(found), results[0]->Index());
  QVariantList values;
  for (const TKivField *field : results)
    values << GetRecordValue(fRecords.at(found), field->Index());
  return values;
}

// ---------------------------------------------------------------- filtering

void TKivDataSet::FilterRecordList(QList<TRecord> &list)
{
  if (!FilterActive())
    return;
  // Only the record handler filters: any filter text fails.
  Check(fFilter.isEmpty(), QStringLiteral("TKivDataSet.Filter property is not supported yet."));
  const TDataSetState saved = fState;
  // In filter state FieldValue reads the record under test, so the handler reads fields as usual.
  fState = dsFilter;
  try {
    QList<TRecord> kept;
    for (TRecord record : list) {
      fFilterRecord = record;
      if (fOnFilterRecord(*this))
        kept << record;
    }
    list = std::move(kept);
  } catch (...) {
    fState = saved;
    fFilterRecord = nullptr;
    throw;
  }
  fState = saved;
  fFilterRecord = nullptr;
}

void TKivDataSet::ApplyFilterChange(const std::function<void()> &change)
{
  if (Active())
    CheckBrowseMode();
  const bool wasActive = FilterActive();
  const QString oldFilter = fFilter;
  const bool oldFiltered = fFiltered;
  const auto oldHandler = fOnFilterRecord;
  change();
  // Nothing is rebuilt while the dataset is closed, or when filtering was off and stays off.
  if (!Active() || (!wasActive && !FilterActive()))
    return;
  try {
    RebuildRecordList();
  } catch (...) {
    // A refused filter changes nothing.
    fFilter = oldFilter;
    fFiltered = oldFiltered;
    fOnFilterRecord = oldHandler;
    // The filter settings are restored and the list rebuilt again before the error is passed on.
    RebuildRecordList();
    throw;
  }
}

void TKivDataSet::SetFiltered(bool value)
{
  if (value != fFiltered)
    ApplyFilterChange([&] { fFiltered = value; });
}

void TKivDataSet::SetFilter(const QString &text)
{
  if (text != fFilter)
    ApplyFilterChange([&] { fFilter = text; });
}

void TKivDataSet::SetOnFilterRecord(std::function<bool(TKivDataSet &)> handler)
{
  ApplyFilterChange([&] { fOnFilterRecord = std::move(handler); });
}

// ---------------------------------------------------------------- links and events

void TKivDataSet::AttachLink(TKivDataLink *link)
{
  // A link attached twice is kept once.
  if (std::find(fLinks.begin(), fLinks.end(), link) == fLinks.end())
    fLinks.push_back(link);
}

void TKivDataSet::DetachLink(TKivDataLink *link) { std::erase(fLinks, link); }

void TKivDataSet::NotifyLinks(void (TKivDataLink::*what)())
{
  // Opening and closing always reach the links: their columns depend on the fields.
  if (ControlsDisabled() && what != &TKivDataLink::ActiveChanged) {
    fChangedWhileDisabled = true;
    return;
  }
  // A copy is walked, so a link may detach itself or others while being notified.
  const auto links = fLinks;
  for (TKivDataLink *link : links)
    (link->*what)();
}

void TKivDataSet::EnableControls()
{
  // An extra enable at zero is ignored; changes made while disabled are reported as one
  // DataSetChanged.
  if (fDisableCount > 0 && --fDisableCount == 0 && fChangedWhileDisabled) {
    fChangedWhileDisabled = false;
    NotifyLinks(&TKivDataLink::DataSetChanged);
  }
}

void TKivDataSet::DoEvent(TKivDataSetEvent event)
{
  if (OnEvent)
    OnEvent(*this, event);
}
