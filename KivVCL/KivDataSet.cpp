#include "KivVCL/KivDataSet.h"

#include "KivVCL/KivDataLink.h"

#include <QObject>
#include <algorithm>

TKivDataSet::~TKivDataSet()
{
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
  CreateFields();
  try {
    Check(FieldCount() <= MaxFieldCount, QStringLiteral("TKivDataSet.InternalOpen: FieldCount exceeds limits."));
    Check(FieldCount() >= 1, QStringLiteral("TKivDataSet.InternalOpen: FieldCount must be greater than zero."));
    FieldsCreated();
    fState = dsBrowse;
    fCursor = -1;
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
    BuildRecordList(CurrentRecord(), fCursor);
  } catch (...) {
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
  for (const auto &field : fFields)
    if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
      return field.get();
  return nullptr;
}

TKivField &TKivDataSet::FieldByName(const QString &name) const
{
  TKivField *field = FindField(name);
  if (!field)
    throw EKivError(QObject::tr("Field '%1' not found").arg(name));
  return *field;
}

QList<TKivField *> TKivDataSet::FieldList(const QString &names) const
{
  QList<TKivField *> fields;
  for (const QString &name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    fields << &FieldByName(name.trimmed());
  return fields;
}

QVariant TKivDataSet::FieldValue(int index) const
{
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
  if (!ValueChanges(index, fBuffer.at(index), converted))
    return;
  fBuffer[index] = converted;
  fChanged[index] = true;
  fModified = true;
  if (!ControlsDisabled())
    for (TKivDataLink *link : fLinks)
      link->RecordChanged(&field);
  if (field.OnChange)
    field.OnChange(field);
}

QVariant TKivDataSet::RecordValue(int row, int field) const
{
  if (row == fCursor && fState == dsEdit)
    return fBuffer.at(field);
  return row >= 0 && row < fRecords.size() ? GetRecordValue(fRecords.at(row), field) : QVariant();
}

// ---------------------------------------------------------------- navigation

void TKivDataSet::MoveTo(int index)
{
  CheckActive();
  CheckBrowseMode();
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
  MoveTo(value - 1);
  fBof = fEof = fRecords.isEmpty();
}

void TKivDataSet::GotoBookmark(TBookmark bookmark)
{
  const int index = bookmark ? int(fRecords.indexOf(bookmark)) : -1;
  Check(index >= 0, QObject::tr("Bookmark not found."));
  MoveTo(index);
  fBof = fEof = false;
}

int TKivDataSet::CompareBookmarks(TBookmark a, TBookmark b) const
{
  const qsizetype left = fRecords.indexOf(a), right = fRecords.indexOf(b);
  return left < right ? -1 : left > right ? 1 : 0;
}

// ---------------------------------------------------------------- editing

void TKivDataSet::BeginEditing(TDataSetState state)
{
  fState = state;
  fChanged.assign(fFields.size(), false);
  fModified = false;
  NotifyLinks(&TKivDataLink::EditingChanged);
}

void TKivDataSet::Edit()
{
  CheckActive();
  if (IsEditing())
    return;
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
  fBuffer = QVariantList(FieldCount());
  fAppending = false;
  BeginEditing(dsInsert);
  DoEvent(TKivDataSetEvent::AfterInsert);
  fModified = false;
}

void TKivDataSet::Append()
{
  Insert();
  fAppending = true;
}

void TKivDataSet::CheckRequiredFields() const
{
  for (const auto &field : fFields)
    if (field->Required() && !field->ReadOnly() && field->DefaultExpression().isEmpty() && fBuffer.at(field->Index()).isNull())
      throw EKivError(QObject::tr("Field '%1' must have a value").arg(field->DisplayLabel()));
}

void TKivDataSet::Post()
{
  CheckActive();
  Check(IsEditing(), QObject::tr("Dataset not in edit or insert mode"));
  DoEvent(TKivDataSetEvent::BeforePost);
  CheckRequiredFields();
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
      position = std::max(fCursor, 0);
    }
  } else if (fState == dsInsert && fAppending) {
    position = int(fRecords.size());
  } else {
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
  if (fModified)
    Post();
  else
    Cancel();
}

void TKivDataSet::Delete()
{
  CheckActive();
  if (fState == dsInsert) {
    Cancel();
    return;
  }
  Check(!fRecords.isEmpty(), QObject::tr("Cannot perform this operation on an empty dataset"));
  DoEvent(TKivDataSetEvent::BeforeDelete);
  InternalDelete();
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
  case QMetaType::Bool:
    return true;
  default:
    return false;
  }
}

template <typename T> int Order(const T &a, const T &b) { return a < b ? -1 : b < a ? 1 : 0; }

} // namespace

int TKivDataSet::CompareValues(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
  if (a.isNull() || b.isNull())
    return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
  const bool aText = a.typeId() == QMetaType::QString, bText = b.typeId() == QMetaType::QString;
  if (aText && bText)
    return QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
  if (IsNumber(a) || IsNumber(b)) {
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
  return QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

namespace {

// Numeric columns hold exact decimal text; they compare by value.
QVariant SortableValue(const TKivField &field, const QVariant &value)
{
  if (field.DataType() == ftBCD && !value.isNull())
    return value.toDouble();
  return value;
}

int CompareKeys(const QVariantList &a, const QVariantList &b, bool caseInsensitive)
{
  Check(a.size() == b.size(), QStringLiteral("Internal Error: Keys of different length compared."));
  for (qsizetype i = 0; i < a.size(); ++i)
    if (const int order = TKivDataSet::CompareValues(a.at(i), b.at(i), caseInsensitive))
      return order;
  return 0;
}

} // namespace

namespace {

// A key value prepared for sorting. Ordered as CompareValues orders without regard to case.
struct TSortValue {
  enum TKind { Null, Text, Integer, Real, Other } Kind = Null;
  QString Folded;
  qint64 IntegerValue = 0;
  double RealValue = 0;
  QVariant OtherValue;

  static TSortValue Of(const QVariant &value)
  {
    TSortValue sortValue;
    if (value.isNull())
      return sortValue;
    switch (value.typeId()) {
    case QMetaType::QString:
      sortValue.Kind = TSortValue::Text;
      sortValue.Folded = value.toString().toCaseFolded();
      break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
      sortValue.Kind = Integer;
      sortValue.IntegerValue = value.toLongLong();
      sortValue.RealValue = value.toDouble();
      break;
    case QMetaType::Double:
    case QMetaType::Float:
      sortValue.Kind = Real;
      sortValue.RealValue = value.toDouble();
      break;
    default:
      sortValue.Kind = Other;
      sortValue.OtherValue = value;
      break;
    }
    return sortValue;
  }

  int Compare(const TSortValue &other) const
  {
    if (Kind == Null || other.Kind == Null)
      return Kind == other.Kind ? 0 : Kind == Null ? -1 : 1;
    if (Kind == Text && other.Kind == Text)
      return Folded.compare(other.Folded);
    if (Kind == Integer && other.Kind == Integer)
      return Order(IntegerValue, other.IntegerValue);
    if ((Kind == Integer || Kind == Real) && (other.Kind == Integer || other.Kind == Real))
      return Order(RealValue, other.RealValue);
    return TKivDataSet::CompareValues(AsVariant(), other.AsVariant(), true);
  }

  QVariant AsVariant() const
  {
    switch (Kind) {
    case Text: return Folded;
    case Integer: return IntegerValue;
    case Real: return RealValue;
    case Other: return OtherValue;
    default: return {};
    }
  }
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
  if (fSort.isEmpty())
    return;
  QList<TKivField *> fields;
  try {
    fields = FieldList(fSort);
  } catch (const EKivError &) {
    fSort.clear();
    throw;
  }
  // Each key is read once into a form that compares cheaply (texts case-folded, numbers
  // as numbers); the stable sort keeps storage order among equal keys.
  std::vector<std::pair<std::vector<TSortValue>, TRecord>> keyed;
  keyed.reserve(size_t(list.size()));
  for (TRecord record : list) {
    std::vector<TSortValue> key;
    key.reserve(size_t(fields.size()));
    for (const QVariant &value : KeyOf(record, fields))
      key.push_back(TSortValue::Of(value));
    keyed.emplace_back(std::move(key), record);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
    for (size_t i = 0; i < a.first.size(); ++i)
      if (const int order = a.first[i].Compare(b.first[i]))
        return order < 0;
    return false;
  });
  for (qsizetype i = 0; i < list.size(); ++i)
    list[i] = keyed[size_t(i)].second;
}

int TKivDataSet::SortPosition(TRecord record) const
{
  const QList<TKivField *> fields = FieldList(fSort);
  const QVariantList key = KeyOf(record, fields);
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
  if (Active())
    CheckBrowseMode();
  fSort = sort.trimmed();
  if (Active())
    RebuildRecordList();
}

namespace {

bool StartsWithKey(const QVariant &recordValue, const QVariant &key, bool caseInsensitive)
{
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
    if ((options & loPartialKey) && fields[0]->IsText())
      return StartsWithKey(value, key, caseInsensitive);
    return CompareValues(value, key, caseInsensitive) == 0;
  }
  for (qsizetype i = 0; i < fields.size(); ++i)
    if (CompareValues(SortableValue(*fields[i], GetRecordValue(record, fields[i]->Index())), SortableValue(*fields[i], values[i]), false) != 0)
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
  const int found = FindRecord(fields, KeyValueList(keyValues, fields.size()), 0);
  if (found < 0)
    return {};
  const QList<TKivField *> results = FieldList(resultFields);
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
  Check(fFilter.isEmpty(), QStringLiteral("TKivDataSet.Filter property is not supported yet."));
  const TDataSetState saved = fState;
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
  if (!Active() || (!wasActive && !FilterActive()))
    return;
  try {
    RebuildRecordList();
  } catch (...) {
    // A refused filter changes nothing.
    fFilter = oldFilter;
    fFiltered = oldFiltered;
    fOnFilterRecord = oldHandler;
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
  const auto links = fLinks;
  for (TKivDataLink *link : links)
    (link->*what)();
}

void TKivDataSet::EnableControls()
{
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
