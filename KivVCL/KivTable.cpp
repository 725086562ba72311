/*
 * Implements a dataset whose first field is an integer key, with a label index over its fields, a
 * random key for each inserted row, and an ID index of (ID, record) pairs sorted by ID. Storage
 * replacement marks the ID index stale. It is rebuilt once the record list is built, or on the
 * first lookup. The SetRecordValue and FreeRecord overrides keep it current as keys change or
 * records go. GotoID first checks the next row and otherwise binary-searches that index. GetAllIDs
 * and ForEachID work inside an update bracket and restore the position through GetPositionKey and
 * SetPositionKey, where -1 means no position.
 */
#include "KivVCL/KivTable.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/PgTransaction.h"

#include <QObject>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

void TKivTable::SetCommandText(const QString &text)
{
  TKivLinkedTable::SetCommandText(text);
  const QString trimmed = text.trimmed();
  // A table command such as "Orders o" holds a blank and so becomes a text command, while a
  // bracketed name such as "[Order Details]" stays a table.
  if (CommandType() == cmdTable && trimmed.contains(QLatin1Char(' ')) && !trimmed.startsWith(QLatin1Char('[')))
    SetCommandType(cmdText);
}

TKivField &TKivTable::KeyField() const
{
  // A failed open leaves the table closed with its fields gone: only an open table has a key.
  Check(fKeyField != nullptr && Active(), QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("KeyField")));
  return *fKeyField;
}

// FieldsCreated calls this before the label index is built, so an override can bind further fields
// that RebuildLabelIndex will then see.
void TKivTable::BindFields() { fKeyField = &Field(0); }

void TKivTable::FieldsCreated()
{
  TKivLinkedTable::FieldsCreated();
  BindFields();
  RebuildLabelIndex();
}

// Overrides from SetLabel are applied again each time the fields are created. Check fails for an
// empty label and for two labels that differ only in case, such as "Name" and "NAME".
void TKivTable::RebuildLabelIndex()
{
  fLabelIndex.clear();
  for (int i = 0; i < FieldCount(); ++i) {
    TKivField &field = Field(i);
    const QString override = fLabelOverrides.value(field.FieldName().toLower());
    if (!override.isEmpty())
      field.SetDisplayLabel(override);
    Check(!field.DisplayLabel().isEmpty(), QStringLiteral("Internal Error: Field (%1) does not have a label.").arg(field.FieldName()));
    const QString key = field.DisplayLabel().toLower();
    Check(!fLabelIndex.contains(key), QStringLiteral("Internal Error: Field label (%1) is not unique.").arg(field.DisplayLabel()));
    fLabelIndex.insert(key, &field);
  }
}

void TKivTable::DoEvent(TKivDataSetEvent event)
{
  switch (event) {
  case TKivDataSetEvent::AfterInsert:
    // A random key, drawn again while it is 0 or -1; then the column defaults.
    if (fKeyField && fKeyField->IsNull() && !fKeyField->ReadOnly()) {
      // generate() gives 32 bits and the cast makes half of them negative. 0 and -1 are drawn
      // again because -1 is the no-position value of GetPositionKey and 0 is the default skipID of
      // ForEachID.
      int id = 0;
      while (id == 0 || id == -1)
        id = int(QRandomGenerator::global()->generate());
      fKeyField->SetValue(id);
    }
    break;
  case TKivDataSetEvent::BeforePost:
    // Only text fields whose value differs from its trimmed form are assigned, so " Bob " becomes
    // "Bob" and other fields are not written.
    if (fTrimStrings)
      for (int i = 0; i < FieldCount(); ++i)
        if (Field(i).IsText() && !Field(i).IsNull() && Field(i).AsString() != Field(i).AsString().trimmed())
          Field(i).SetValue(Field(i).AsString().trimmed());
    break;
  case TKivDataSetEvent::AfterClose:
    // The fields go with the close, so the pointers into them are dropped, and the ID index is
    // rebuilt once the record list is next built.
    fKeyField = nullptr;
    fLabelIndex.clear();
    fIDIndexValid = false;
    break;
  default:
    break;
  }
  TKivLinkedTable::DoEvent(event);
}

int TKivTable::GetPositionKey()
{
  // -1 covers a closed or empty table, a missing key, and a key value that does not convert to an
  // integer.
  if (!Active() || IsEmpty() || !fKeyField)
    return -1;
  const QVariant id = fKeyField->Value();
  bool ok = false;
  const int key = id.toInt(&ok);
  return ok ? key : -1;
}

void TKivTable::SetPositionKey(int key)
{
  if (key != -1)
    GotoID(key);
}

bool TKivTable::GotoID(int id)
{
  if (!Active() || IsEmpty())
    return false;
  // With no edit pending and the current row already holding the ID, this returns true without
  // moving.
  if (!IsEditing() && !KeyField().IsNull() && GetID() == id)
    return true;
  CheckBrowseMode();
  // Walking the table in order asks for the next row: no search needed.
  const int next = CurrentRow() + 1;
  const QVariant nextID = RecordValue(next, KeyField().Index());
  const int row = !nextID.isNull() && nextID.toInt() == id ? next : RowOfID(id);
  if (row < 0)
    return false;
  // SetRecNo counts from 1 and rows count from 0, so row 4 becomes record number 5.
  SetRecNo(row + 1);
  return true;
}

// Several records may share an ID, and the smallest row among those in the record list wins: rows
// 7 and 3 give 3. Records outside the list give -1 from RowOfRecord and are skipped.
int TKivTable::RowOfID(int id)
{
  // The ID index plays the part of a seek on the primary key.
  if (!fIDIndexValid)
    BuildIDIndex();
  int first = -1;
  for (auto [entry, end] = EntriesOfID(id); entry != end; ++entry)
    if (const int row = RowOfRecord(entry->second); row >= 0 && (first < 0 || row < first))
      first = row;
  return first;
}

void TKivTable::BuildIDIndex()
{
  fIDIndex.clear();
  fIDIndex.reserve(size_t(StorageCount()));
  // In storage order the records and their source rows are read one after another.
  const int key = KeyField().Index();
  ForEachStoredRecord([this, key](TRecord record) {
    if (const QVariant id = GetRecordValue(record, key); !id.isNull())
      fIDIndex.emplace_back(id.toInt(), record);
  });
  // Rows read in the order of their key, the usual case, are in order already.
  const auto byID = [](const TIDEntry &a, const TIDEntry &b) { return a.first < b.first; };
  if (!std::is_sorted(fIDIndex.begin(), fIDIndex.end(), byID))
    std::sort(fIDIndex.begin(), fIDIndex.end(), byID);
  fIDIndexValid = true;
}

std::pair<std::vector<TKivTable::TIDEntry>::iterator, std::vector<TKivTable::TIDEntry>::iterator> TKivTable::EntriesOfID(int id)
{
  // equal_range compares an entry with a bare int in both argument orders, so both overloads are
  // needed. It relies on fIDIndex being sorted by ID.
  struct ByID {
    bool operator()(const TIDEntry &entry, int id) const { return entry.first < id; }
    bool operator()(int id, const TIDEntry &entry) const { return id < entry.first; }
  };
  return std::equal_range(fIDIndex.begin(), fIDIndex.end(), id, ByID());
}

// Inserting at the end of the range of equal IDs keeps the vector sorted.
void TKivTable::AddToIDIndex(int id, TRecord record) { fIDIndex.insert(EntriesOfID(id).second, {id, record}); }

// Only the entry for this record goes, and other records with the same ID stay; an absent entry
// changes nothing.
void TKivTable::RemoveFromIDIndex(int id, TRecord record)
{
  const auto [begin, end] = EntriesOfID(id);
  const auto found = std::find_if(begin, end, [record](const TIDEntry &entry) { return entry.second == record; });
  if (found != end)
    fIDIndex.erase(found);
}

void TKivTable::RecordListBuilt()
{
  TKivLinkedTable::RecordListBuilt();
  if (!fIDIndexValid)
    BuildIDIndex();
}

void TKivTable::SetRecordValue(TRecord record, int field, const QVariant &value)
{
  // While the index is stale it will be rebuilt anyway, so only key writes to a valid index need
  // work.
  if (!fIDIndexValid || !IsKey(field)) {
    TKivLinkedTable::SetRecordValue(record, field, value);
    return;
  }
  // Both keys are read back through GetRecordValue, so the index sees the stored value. Changing
  // key 5 to 9 removes (5, record) and adds (9, record).
  const QVariant oldID = GetRecordValue(record, field);
  TKivLinkedTable::SetRecordValue(record, field, value);
  const QVariant newID = GetRecordValue(record, field);
  if (oldID == newID)
    return;
  if (!oldID.isNull())
    RemoveFromIDIndex(oldID.toInt(), record);
  if (!newID.isNull())
    AddToIDIndex(newID.toInt(), record);
}

void TKivTable::FreeRecord(TRecord record)
{
  // The key is read before the base frees the record, which keeps the index from holding the freed
  // pointer.
  if (fIDIndexValid && fKeyField)
    if (const QVariant id = GetRecordValue(record, fKeyField->Index()); !id.isNull())
      RemoveFromIDIndex(id.toInt(), record);
  TKivLinkedTable::FreeRecord(record);
}

void TKivTable::FindIDOrFail(int id)
{
  if (!GotoID(id))
    throw EKivError(KeyField().FieldName() + QStringLiteral(" (") + QString::number(id) + QObject::tr(") not found."));
}

bool TKivTable::SeekOrLocate(const QString &fieldNames, const QVariant &values)
{
  // All rows are in memory: Locate does a binary search when the fields are the sort.
  return Locate(fieldNames, values);
}

QList<int> TKivTable::GetAllIDs()
{
  QList<int> ids;
  if (!Active())
    return ids;
  TKivUpdateBracket bracket(*this);
  const int key = GetPositionKey();
  ids.reserve(RecordCount());
  // Keys are read from each row by index without moving the cursor. A key that does not convert to
  // an integer yields 0.
  for (int row = 0; row < RecordCount(); ++row)
    ids << RecordValue(row, KeyField().Index()).toInt();
  SetPositionKey(key);
  return ids;
}

void TKivTable::ForEachID(const QString &caption, const std::function<void(TKivTable &)> &callback, int skipID)
{
  TKivUpdateBracket bracket(*this);
  const int key = GetPositionKey();
  // The IDs are taken first, so the callback may move the cursor, and each ID is then sought
  // again. A row gone since then makes FindIDOrFail throw.
  const QList<int> ids = GetAllIDs();
  const auto progress = KivUi().ShowProgress(caption, int(ids.size()));
  for (int id : ids) {
    if (id != skipID) {
      FindIDOrFail(id);
      callback(*this);
    }
    // The bar also steps for the skipped ID, so it reaches the number of IDs.
    progress->Step();
  }
  SetPositionKey(key);
}

void TKivTable::FillStrings(const QString &fieldNames, TKivStringItems &strings, bool sorted, bool withIDs)
{
  QList<TKivField *> fields;
  // Names are split on ';' and names not found are dropped, so Check below fails only when none
  // match.
  for (const QString &name : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (TKivField *field = FindField(name.trimmed()))
      fields << field;
  Check(!fields.isEmpty(), QStringLiteral("Internal Error: Fields \"%1\" can not be found in dataset.").arg(fieldNames));
  TKivStringItems items;
  items.reserve(RecordCount());
  for (int row = 0; row < RecordCount(); ++row) {
    QStringList texts;
    for (const TKivField *field : fields) {
      const QVariant value = RecordValue(row, field->Index());
      // For fields "First;Last" and a row (Ann, Null), the text is "Ann \t".
      texts << (value.isNull() ? QString() : value.toString());
    }
    TKivStringItem item{texts.join(QStringLiteral(" \t")), std::nullopt};
    if (withIDs)
      item.ID = RecordValue(row, KeyField().Index()).toInt();
    items << item;
  }
  if (sorted)
    std::stable_sort(items.begin(), items.end(),
                     [](const TKivStringItem &a, const TKivStringItem &b) { return QString::compare(a.Text, b.Text, Qt::CaseInsensitive) < 0; });
  strings = std::move(items);
}

void TKivTable::PostIfEditing()
{
  if (IsEditing())
    Post();
}

void TKivTable::PostOrCancelIfEditing()
{
  if (IsEditing())
    PostOrCancel();
}

void TKivTable::PostOrCancel()
{
  try {
    Post();
  } catch (...) {
    // Cancelling before rethrowing leaves the dataset out of edit mode, and the caller still gets
    // the original exception.
    Cancel();
    throw;
  }
}

TKivField *TKivTable::FieldByLabel(const QString &label) const
{
  if (!Active())
    return nullptr;
  // Labels come first with case ignored, then field names through FindField, so a field is found
  // by either.
  if (TKivField *field = fLabelIndex.value(label.toLower()))
    return field;
  return FindField(label);
}

TKivField &TKivTable::FieldByLabelOrFail(const QString &label) const
{
  TKivField *field = FieldByLabel(label);
  if (!field)
    throw EKivError(KivFormat(QObject::tr("Field '%s' not found"), {label}));
  return *field;
}

void TKivTable::SetLabel(const QString &fieldName, const QString &label)
{
  // The override is kept by lower-case field name, so it also applies after a close and reopen. A
  // label equal to another field's label fails Check in the rebuild.
  fLabelOverrides.insert(fieldName.toLower(), label);
  if (Active()) {
    if (TKivField *field = FindField(fieldName))
      field->SetDisplayLabel(label);
    RebuildLabelIndex();
  }
}

void TKivTable::HideField(const QString &fieldName)
{
  if (!IsHidden(fieldName)) {
    fHiddenFields << fieldName;
    // The list stays sorted with case ignored, and a name differing only in case is not added
    // twice.
    fHiddenFields.sort(Qt::CaseInsensitive);
  }
}

bool TKivTable::IsHidden(const QString &fieldName) const { return fHiddenFields.contains(fieldName, Qt::CaseInsensitive); }

void TKivTable::RemoveHiddenFields(QStringList &labels, bool keepKey) const
{
  QStringList removed;
  // Hidden names that match no field are skipped, and labels are compared with case ignored.
  for (const QString &name : fHiddenFields)
    if (TKivField *field = FindField(name))
      removed << field->DisplayLabel();
  if (!keepKey && fKeyField && Active())
    removed << fKeyField->DisplayLabel();
  labels.removeIf([&](const QString &label) { return removed.contains(label, Qt::CaseInsensitive); });
}

void TKivTable::FillValueChoices(const TKivField &field, QStringList &choices, bool &fixedList)
{
  choices.clear();
  if (field.DataType() == ftBoolean) {
    choices << QStringLiteral("TRUE") << QStringLiteral("FALSE");
    fixedList = true;
    return;
  }
  fixedList = false;
  TKivADOConnection &connection = OpenConnection();
  PgConnection &pg = connection.Pg();
  const QString table = BaseTableName();
  Check(!table.isEmpty(), QStringLiteral("Internal Error: Dataset has no table to read from."));
  // The column as the catalog names it when the field comes from this table.
  QString column = field.FieldName().toLower();
  // OriginTable and OriginColumn serve as attrelid and attnum. A single catalog row replaces the
  // lowered field name with the column's own name.
  const PgResult names = connection.Execute(QStringLiteral("SELECT attname FROM pg_catalog.pg_attribute WHERE attrelid = $1 AND attnum = $2"),
                                            {field.OriginTable(), field.OriginColumn()});
  if (names.RowCount() == 1)
    column = names.Text(0, 0);
  const QString name = pg.EscapeIdentifier(column);
  PgResult values;
  try {
    // Columns whose values cannot be compared refuse DISTINCT; a savepoint keeps an open
    // transaction usable for the plain query.
    PgTransaction attempt(pg);
    values = connection.Execute(QStringLiteral("SELECT DISTINCT ") + name + QStringLiteral(" FROM ") + table);
    attempt.Commit();
  } catch (const EPgError &) {
    values = connection.Execute(QStringLiteral("SELECT ") + name + QStringLiteral(" FROM ") + table);
  }
  // DISTINCT and the plain query compare exactly, so "Red" and "red" are merged here, keeping the
  // first seen.
  QSet<QString> seen;
  for (int row = 0; row < values.RowCount(); ++row) {
    const QString text = values.Text(row, 0);
    if (!seen.contains(text.toLower())) {
      seen.insert(text.toLower());
      choices << text;
    }
  }
  choices.sort(Qt::CaseInsensitive);
}
