/*
 * Backs a dataset with a PostgreSQL query whose result becomes the row source, with field names
 * spelled as in the command text where possible. Once fields exist, the catalog is read per origin
 * table for required, read-only and default information, and each default is sorted into a
 * constant, a clock value or a server-side expression. Posting and deleting build SQL for the base
 * table only, keyed by its primary key with values as parameters, and anything but exactly one
 * affected row raises the row-changed error. Requery and RefreshRecord read the whole query or one
 * row again and notify the data links.
 */
#include "KivVCL/KivAdoDataSet.h"

#include "KivVCL/KivADOConnection.h"
#include "KivVCL/KivDataLink.h"
#include "KivVCL/PgTransaction.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QRegularExpression>

namespace {

// Type OIDs of the built-in types (pg_type.dat).
TFieldType FieldTypeOf(unsigned oid)
{
  // Any type not listed reads as a wide string.
  switch (oid) {
  case 16: return ftBoolean;
  case 20: case 26: return ftLargeint;
  case 21: return ftSmallint;
  case 23: return ftInteger;
  case 700: case 701: return ftFloat;
  case 790: case 1700: return ftBCD;
  case 1082: return ftDate;
  case 1114: case 1184: return ftDateTime;
  case 25: return ftWideMemo;
  case 2950: return ftGuid;
  case 17: return ftBytes;
  default: return ftWideString;
  }
}

// One row per live user column of table $1, in column-number order: 0 number, 1 name, 2 not-null,
// 3 generated, 4 identity, 5 declared length of varchar or bpchar (typmod minus 4, so 24 gives 20;
// else 0), 6 default expression, 7 in primary key, 8 quoted qualified name, 9 position in the key.
const QString ColumnInfoSql = QStringLiteral(
    "SELECT a.attnum, a.attname, a.attnotnull, a.attgenerated <> '', a.attidentity <> '',"
    "       CASE WHEN a.atttypmod > 4 AND t.typname IN ('varchar', 'bpchar') THEN a.atttypmod - 4 ELSE 0 END,"
    "       pg_catalog.pg_get_expr(d.adbin, d.adrelid),"
    "       COALESCE(a.attnum = ANY (k.conkey), false),"
    "       format('%I.%I', n.nspname, c.relname),"
    "       array_position(k.conkey, a.attnum)"
    "  FROM pg_catalog.pg_attribute a"
    "  JOIN pg_catalog.pg_class c ON c.oid = a.attrelid"
    "  JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
    "  JOIN pg_catalog.pg_type t ON t.oid = a.atttypid"
    "  LEFT JOIN pg_catalog.pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum"
    "  LEFT JOIN pg_catalog.pg_constraint k ON k.conrelid = a.attrelid AND k.contype = 'p'"
    " WHERE a.attrelid = $1 AND a.attnum > 0 AND NOT a.attisdropped"
    " ORDER BY a.attnum");

// Exact decimal text in one spelling: no sign for zero, no leading or trailing zeros.
QString NormalDecimal(const QString &value)
{
  // Example: " -007.500" gives "-7.5", and "-0.00" gives "0", because an empty whole part becomes
  // "0" and zero loses its sign.
  QString text = value.trimmed();
  const bool negative = text.startsWith(QLatin1Char('-'));
  if (negative || text.startsWith(QLatin1Char('+')))
    text.remove(0, 1);
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  QString whole = point < 0 ? text : text.left(point);
  QString fraction = point < 0 ? QString() : text.mid(point + 1);
  while (whole.startsWith(QLatin1Char('0')))
    whole.remove(0, 1);
  while (fraction.endsWith(QLatin1Char('0')))
    fraction.chop(1);
  if (whole.isEmpty())
    whole = QStringLiteral("0");
  const QString number = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
  return negative && number != QLatin1String("0") ? QLatin1Char('-') + number : number;
}

} // namespace

QString TKivADODataSet::RowChangedMessage()
{
  return QObject::tr("The row was changed or deleted by another user since it was read. Refresh the data and try again.");
}

void TKivADODataSet::SetConnection(TKivADOConnection *connection)
{
  // Only a different connection closes the dataset; assigning the same one leaves it open.
  if (connection != fConnection)
    Close();
  fConnection = connection;
}

void TKivADODataSet::SetCommandText(const QString &text)
{
  // Any new command text closes the dataset first, even the same text.
  Close();
  fCommandText = text;
}

TKivADOConnection &TKivADODataSet::OpenConnection() const
{
  Check(fConnection != nullptr, QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("Connection")));
  return *fConnection;
}

// ---------------------------------------------------------------- opening

PgResult TKivADODataSet::RunCommand()
{
  TKivADOConnection &connection = OpenConnection();
  if (fCommandType == cmdTable)
    return connection.Execute(QStringLiteral("SELECT * FROM ") + connection.Pg().EscapeIdentifier(fCommandText.trimmed().toLower()));
  return connection.Execute(fCommandText, fParameters);
}

void TKivADODataSet::LoadRows(PgResult result)
{
  fRows = std::move(result);
  // One empty time cache per column; each is sized to the row count on first use.
  fConvertedTimes.assign(size_t(fRows.ColumnCount()), {});
  LoadSourceRows(fRows.RowCount());
}

QVariant TKivADODataSet::SourceValue(int row, int field) const
{
  // Only non-null timestamp columns go through the cache; other values come from the result on
  // each read.
  if (FieldTypeOf(fRows.ColumnType(field)) == ftDateTime && !fRows.IsNull(row, field))
    return ConvertedTime(row, field);
  return fRows.Value(row, field);
}

QDateTime TKivADODataSet::ConvertedTime(int row, int column) const
{
  std::vector<QDateTime> &times = fConvertedTimes[size_t(column)];
  if (times.empty())
    times.resize(size_t(fRows.RowCount()));
  QDateTime &time = times[size_t(row)];
  // A null QDateTime marks a slot not converted yet.
  if (time.isNull())
    time = fRows.Value(row, column).toDateTime();
  return time;
}

QString TKivADODataSet::SpelledName(const QString &serverName) const
{
  // An explicit spelling that matches letter case aside wins over the command text; the first
  // match is taken.
  for (const QString &name : fSpellings)
    if (name.compare(serverName, Qt::CaseInsensitive) == 0)
      return name;
  // Keys are lower-cased, so "CustName" in the command text spells server column "custname";
  // unknown names keep the server's spelling.
  return fCommandSpellings.value(serverName.toLower(), serverName);
}

QList<TKivFieldDef> TKivADODataSet::FieldDefs()
{
  // The command runs once here; its result gives the column descriptions and then, through
  // LoadRows, the rows.
  PgResult result = RunCommand();
  fCommandSpellings.clear();
  static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
  // Each identifier-like word is recorded under its lower-case form; a later word with the same
  // form replaces an earlier one.
  for (auto it = word.globalMatch(fCommandText); it.hasNext();) {
    const QString spelling = it.next().captured();
    fCommandSpellings.insert(spelling.toLower(), spelling);
  }
  QList<TKivFieldDef> defs;
  for (int column = 0; column < result.ColumnCount(); ++column)
    defs << TKivFieldDef{SpelledName(result.ColumnName(column)), FieldTypeOf(result.ColumnType(column)), 0, false,
                         result.ColumnTable(column), result.ColumnTableColumn(column)};
  // LoadRows comes last because the result is moved into fRows.
  LoadRows(std::move(result));
  return defs;
}

TKivADODataSet::TTableInfo TKivADODataSet::TableInfo(unsigned oid) const
{
  TTableInfo info;
  info.Oid = oid;
  // $1 is the table OID; SchemaQuery caches the answer per connection, so each table's catalog is
  // read once.
  const auto result = OpenConnection().SchemaQuery(ColumnInfoSql, {oid});
  QMap<int, int> keyOrder;
  for (int row = 0; row < result->RowCount(); ++row) {
    const int number = result->Value(row, 0).toInt();
    TColumnInfo column;
    column.Name = result->Text(row, 1);
    column.NotNull = result->Value(row, 2).toBool();
    column.Generated = result->Value(row, 3).toBool();
    column.Identity = result->Value(row, 4).toBool();
    column.Size = result->Value(row, 5).toInt();
    column.DefaultExpression = result->Text(row, 6).trimmed();
    info.Columns.insert(number, column);
    // Key members are collected by their position in the key, so KeyColumns follows the key's
    // declared order, not column order.
    if (result->Value(row, 7).toBool())
      keyOrder.insert(result->Value(row, 9).toInt(), number);
    // Every row carries the same name; it stays empty when the query returns no rows.
    info.QualifiedName = result->Text(row, 8);
  }
  info.KeyColumns = keyOrder.values();
  return info;
}

unsigned TKivADODataSet::UniqueTableOid() const
{
  // Without a unique table the first field's table is the base; 0 means no table.
  if (fUniqueTable.isEmpty())
    return FieldCount() > 0 ? Field(0).OriginTable() : 0;
  TKivADOConnection &connection = OpenConnection();
  // The name is lower-cased and quoted as one identifier; to_regclass gives null for a name it
  // cannot resolve, which becomes OID 0.
  const auto result = connection.SchemaQuery(QStringLiteral("SELECT to_regclass($1)::oid"),
                                             {connection.Pg().EscapeIdentifier(fUniqueTable.toLower())});
  return result->IsNull(0, 0) ? 0 : result->Value(0, 0).toUInt();
}

void TKivADODataSet::FieldsCreated()
{
  TKivVarArrayDataSet::FieldsCreated();
  // Reset before the early return, so a read-only or memory-only dataset has no base table and
  // only empty defaults.
  fBase = TTableInfo();
  fDefaults.assign(size_t(FieldCount()), TDefault());
  if (fReadOnly || !HasDatabase())
    return;
  // Tables are kept here by OID, so fields from one table read it once; the base table is seeded
  // first.
  QHash<unsigned, TTableInfo> tables;
  fBase = TableInfo(UniqueTableOid());
  tables.insert(fBase.Oid, fBase);
  for (int i = 0; i < FieldCount(); ++i) {
    TKivField &field = Field(i);
    if (!field.OriginTable())
      continue;
    if (!tables.contains(field.OriginTable()))
      tables.insert(field.OriginTable(), TableInfo(field.OriginTable()));
    // A column missing from the table info yields a default TColumnInfo: not required, writable,
    // no default.
    const TColumnInfo column = tables[field.OriginTable()].Columns.value(field.OriginColumn());
    // Identity and generated columns are filled by the server, so they are neither required nor
    // editable.
    field.SetRequired(column.NotNull && !column.Identity && !column.Generated);
    field.SetReadOnly(column.Generated || column.Identity);
    field.SetDefaultExpression(column.DefaultExpression);
  }
  BuildDefaults();
}

// ---------------------------------------------------------------- defaults

void TKivADODataSet::BuildDefaults()
{
  // Patterns are tried in order on the server's default text: "'n/a'::character varying" becomes
  // the constant n/a with doubled quotes undone, and "(-1)::integer" becomes "-1" as text.
  static const QRegularExpression quoted(QStringLiteral("^'((?:[^']|'')*)'(?:::[A-Za-z_ .\"]+(?:\\(\\d+(?:,\\d+)?\\))?)?$"));
  static const QRegularExpression number(QStringLiteral("^\\(?(-?\\d+(?:\\.\\d+)?)\\)?(?:::[a-z ]+)?$"));
  static const QRegularExpression boolean(QStringLiteral("^(true|false)$"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression user(QStringLiteral("^(session_user|current_user|current_role|user)$"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression now(
      QStringLiteral("^(localtimestamp|current_timestamp)(\\(\\d\\))?$|^(now|statement_timestamp|transaction_timestamp|clock_timestamp)\\(\\)$"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression today(QStringLiteral("^current_date$"), QRegularExpression::CaseInsensitiveOption);

  for (int i = 0; i < FieldCount(); ++i) {
    const QString expression = Field(i).DefaultExpression();
    TDefault &entry = fDefaults[size_t(i)];
    QRegularExpressionMatch match;
    if (expression.isEmpty()) {
      entry.Kind = dkNone;
    } else if ((match = quoted.match(expression)).hasMatch()) {
      entry = {dkConstant, match.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"))};
    } else if ((match = number.match(expression)).hasMatch()) {
      entry = {dkConstant, match.captured(1)};
    } else if (boolean.match(expression).hasMatch()) {
      // Booleans become a real bool, true when the text is "true" in any letter case.
      entry = {dkConstant, expression.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0};
    } else if (now.match(expression).hasMatch()) {
      entry.Kind = dkNow;
    } else if (today.match(expression).hasMatch()) {
      entry.Kind = dkToday;
    } else if (user.match(expression).hasMatch()) {
      try {
        entry = {dkConstant, EvaluateExpression(expression)};
      } catch (const EKivError &) {
        entry.Kind = dkNone;
        Field(i).SetDefaultExpression(QString());
      }
    } else {
      // Anything else, such as a nextval call, is kept and run on the server each time a value is
      // wanted.
      entry.Kind = dkExpression;
    }
  }
}

QVariant TKivADODataSet::EvaluateExpression(const QString &expression) const
{
  // The expression is the server's own rendering of a column default from the catalog.
  // Inside a transaction a failure must not abort the caller's work: use a savepoint.
  TKivADOConnection &connection = OpenConnection();
  // On an exception Commit is skipped and the savepoint object is destroyed as the stack unwinds.
  std::optional<PgTransaction> savepoint;
  if (connection.Pg().TransactionDepth() > 0)
    savepoint.emplace(connection.Pg());
  const PgResult result = connection.Execute(QStringLiteral("SELECT ") + expression);
  const QVariant value = result.RowCount() == 1 ? result.Value(0, 0) : QVariant();
  if (savepoint)
    savepoint->Commit();
  return value;
}

QVariant TKivADODataSet::DefaultValue(int field)
{
  // Out-of-range fields and fields whose default was cleared give Null without looking at the
  // entry.
  if (field < 0 || size_t(field) >= fDefaults.size() || Field(field).DefaultExpression().isEmpty())
    return {};
  const TDefault &entry = fDefaults[size_t(field)];
  switch (entry.Kind) {
  case dkConstant:
    return entry.Constant;
  case dkNow:
    return QDateTime::currentDateTime();
  case dkToday:
    return QDate::currentDate();
  case dkExpression:
    return EvaluateExpression(Field(field).DefaultExpression());
  default:
    return {};
  }
}

void TKivADODataSet::ApplyDefaults()
{
  for (int i = 0; i < FieldCount(); ++i) {
    if (Field(i).DefaultExpression().isEmpty())
      continue;
    try {
      const QVariant value = DefaultValue(i);
      // Null results leave the buffer alone; other values are converted to the field's type first.
      if (!value.isNull())
        StoreBufferValue(i, Field(i).Convert(value));
    } catch (const EKivError &) {
      // A default that cannot be evaluated is dropped for the rest of this open period.
      Field(i).SetDefaultExpression(QString());
      fDefaults[size_t(i)].Kind = dkNone;
    }
  }
}

QVariant TKivADODataSet::InsertOldValue(int field) const
{
  try {
    // Evaluation errors give Null here; unlike in ApplyDefaults, the default is not dropped.
    return const_cast<TKivADODataSet *>(this)->DefaultValue(field);
  } catch (const EKivError &) {
    return {};
  }
}

void TKivADODataSet::DoEvent(TKivDataSetEvent event)
{
  // New rows get their defaults before the base class sees the event.
  if (event == TKivDataSetEvent::AfterInsert)
    ApplyDefaults();
  if (event == TKivDataSetEvent::AfterClose) {
    // Closing discards the sorted defaults and the base-table data.
    fDefaults.clear();
    fBase = TTableInfo();
  }
  TKivVarArrayDataSet::DoEvent(event);
}

bool TKivADODataSet::ValueChanges(int field, const QVariant &current, const QVariant &value) const
{
  // Null on either side counts as a change, even null to null.
  if (current.isNull() || value.isNull())
    return true;
  switch (Field(field).DataType()) {
  case ftBCD:
    // Decimals compare by normalized text, so "1.50" to "1.5" is no change.
    return NormalDecimal(current.toString()) != NormalDecimal(value.toString());
  case ftWideString:
  case ftWideMemo:
  case ftGuid:
  case ftSmallint:
  case ftInteger:
  case ftLargeint:
  case ftBoolean:
  case ftFloat:
  case ftDate:
  case ftDateTime:
    // A different QVariant type counts as a change even when the values are equal.
    return current.typeId() != value.typeId() || current != value;
  default:
    return true;
  }
}

// ---------------------------------------------------------------- reading again

void TKivADODataSet::Requery()
{
  if (!HasDatabase()) {
    // Rows built in memory have no query to run again: filter and sort them again.
    TKivVarArrayDataSet::Refresh();
    return;
  }
  CheckActive();
  CheckBrowseMode();
  const int oldIndex = CurrentRow();
  PgResult result = RunCommand();
  // The new result must have as many columns as the fields already built.
  Check(result.ColumnCount() == FieldCount(), QStringLiteral("Internal Error: The columns of the query changed while it was open."));
  LoadRows(std::move(result));
  try {
    BuildRecordList(nullptr, oldIndex);
  } catch (...) {
    NotifyLinks(&TKivDataLink::DataSetChanged);
    throw;
  }
  NotifyLinks(&TKivDataLink::DataSetChanged);
  DoEvent(TKivDataSetEvent::AfterRefresh);
}

QList<TKivField *> TKivADODataSet::BaseFields() const
{
  QList<TKivField *> fields;
  for (int i = 0; i < FieldCount(); ++i)
    if (fBase.Oid && Field(i).OriginTable() == fBase.Oid)
      fields << &Field(i);
  return fields;
}

const TKivADODataSet::TColumnInfo &TKivADODataSet::ColumnOf(const TKivField &field) const
{
  const auto found = fBase.Columns.constFind(field.OriginColumn());
  Check(found != fBase.Columns.constEnd(), QStringLiteral("Internal Error: Column of %1 not found.").arg(field.FieldName()));
  return found.value();
}

QString TKivADODataSet::KeyCondition(PgParams &params, TRecord record) const
{
  Check(!fBase.KeyColumns.isEmpty(), QStringLiteral("Internal Error: Table %1 has no primary key.").arg(fBase.QualifiedName));
  PgConnection &pg = OpenConnection().Pg();
  QStringList parts;
  for (int column : fBase.KeyColumns) {
    const TKivField *keyField = nullptr;
    for (TKivField *field : BaseFields())
      if (field->OriginColumn() == column)
        keyField = field;
    Check(keyField != nullptr, QStringLiteral("Internal Error: The key of %1 is not among the fields.").arg(fBase.QualifiedName));
    params << GetRecordValue(record, keyField->Index());
    // Placeholders are numbered after any parameters already present: with two before, a
    // one-column key reads "id" = $3.
    parts << pg.EscapeIdentifier(fBase.Columns.value(column).Name) + QStringLiteral(" = $%1").arg(params.size());
  }
  return parts.join(QStringLiteral(" AND "));
}

QString TKivADODataSet::ReturningList() const
{
  PgConnection &pg = OpenConnection().Pg();
  QStringList names;
  for (const TKivField *field : BaseFields())
    names << pg.EscapeIdentifier(ColumnOf(*field).Name);
  return names.join(QStringLiteral(", "));
}

void TKivADODataSet::StoreReturned(const PgResult &result, const std::function<void(int, const QVariant &)> &store) const
{
  const QList<TKivField *> fields = BaseFields();
  for (qsizetype i = 0; i < fields.size(); ++i)
    store(fields[i]->Index(), result.Value(0, int(i)));
}

void TKivADODataSet::RefreshRecord(bool lockRow)
{
  CheckActive();
  CheckBrowseMode();
  const TRecord record = CurrentRecord();
  Check(record != nullptr, QObject::tr("Cannot perform this operation on an empty dataset"));
  Check(fBase.Oid != 0, QStringLiteral("Internal Error: Dataset has no table to read from."));
  PgParams params;
  const QString where = KeyCondition(params, record);
  // Key values come from the current record, not from the edit buffer.
  const PgResult result = OpenConnection().Execute(QStringLiteral("SELECT ") + ReturningList() + QStringLiteral(" FROM ") + fBase.QualifiedName
                                                       + QStringLiteral(" WHERE ") + where + (lockRow ? QStringLiteral(" FOR UPDATE") : QString()),
                                                   params);
  if (result.RowCount() != 1)
    throw EKivError(RowChangedMessage());
  // Values go into the record itself; then RecordsChanged runs and the links are told.
  StoreReturned(result, [&](int field, const QVariant &value) { SetRecordValue(record, field, value); });
  RecordsChanged();
  NotifyLinks(&TKivDataLink::DataSetChanged);
}

// ---------------------------------------------------------------- writing

void TKivADODataSet::WriteRecord()
{
  Check(!fReadOnly, QObject::tr("Cannot modify a read-only dataset"));
  Check(fBase.Oid != 0 && !fBase.QualifiedName.isEmpty(), QStringLiteral("Internal Error: Dataset has no table to write to."));
  TKivADOConnection &connection = OpenConnection();
  PgConnection &pg = connection.Pg();
  PgParams params;
  QString sql;
  if (State() == dsInsert) {
    QStringList names, values;
    for (const TKivField *field : BaseFields()) {
      const TColumnInfo &column = ColumnOf(*field);
      // On insert, generated columns are skipped, and so are null fields left untouched, so server
      // defaults and identities apply.
      if (column.Generated || (BufferValue(field->Index()).isNull() && !FieldChanged(field->Index())))
        continue;
      params << BufferValue(field->Index());
      names << pg.EscapeIdentifier(column.Name);
      values << QStringLiteral("$%1").arg(params.size());
    }
    sql = QStringLiteral("INSERT INTO ") + fBase.QualifiedName
          + (names.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                             : QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
  } else {
    // The record under the cursor still holds the values read, used for the key and for the
    // unchanged checks.
    const TRecord original = CurrentRecord();
    QStringList assignments, unchangedSince;
    for (const TKivField *field : BaseFields()) {
      const TColumnInfo &column = ColumnOf(*field);
      if (column.Generated || !FieldChanged(field->Index()))
        continue;
      const QString name = pg.EscapeIdentifier(column.Name);
      params << BufferValue(field->Index());
      assignments << name + QStringLiteral(" = $%1").arg(params.size());
      // Each changed column adds two parameters: its new value, then its original value for the
      // check that nobody else changed it.
      params << GetRecordValue(original, field->Index());
      unchangedSince << name + QStringLiteral(" IS NOT DISTINCT FROM $%1").arg(params.size());
    }
    if (assignments.isEmpty())
      return;
    // Key parameters come after the pairs: with one changed column the key uses $3.
    const QString key = KeyCondition(params, original);
    sql = QStringLiteral("UPDATE ") + fBase.QualifiedName + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ")
          + key + QStringLiteral(" AND ") + unchangedSince.join(QStringLiteral(" AND "));
  }
  // RETURNING brings back every base column, so values set by the server land in the buffer.
  const PgResult result = connection.Execute(sql + QStringLiteral(" RETURNING ") + ReturningList(), params);
  if (result.RowCount() != 1)
    throw EKivError(RowChangedMessage());
  StoreReturned(result, [this](int field, const QVariant &value) { StoreBufferValue(field, value); });
}

void TKivADODataSet::InternalPost()
{
  // A failed write throws before the base class posts to memory.
  if (HasDatabase())
    WriteRecord();
  TKivVarArrayDataSet::InternalPost();
}

void TKivADODataSet::InternalDelete()
{
  if (HasDatabase()) {
    Check(!fReadOnly, QObject::tr("Cannot modify a read-only dataset"));
    Check(fBase.Oid != 0, QStringLiteral("Internal Error: Dataset has no table to write to."));
    PgParams params;
    const QString where = KeyCondition(params, CurrentRecord());
    // Zero rows deleted raises the row-changed error, and the in-memory row is kept.
    if (OpenConnection().ExecuteCommand(QStringLiteral("DELETE FROM ") + fBase.QualifiedName + QStringLiteral(" WHERE ") + where, params) != 1)
      throw EKivError(RowChangedMessage());
  }
  TKivVarArrayDataSet::InternalDelete();
}
