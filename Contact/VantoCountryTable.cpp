/*
 * Binds the Country table to a TVantoTable dataset. BindFields stores one field pointer per
 * column, found by name, and Column hands a pointer out only while the table is active. Record,
 * Records and Find read without moving the position. Writes go through SetRecord, which fills
 * every column of the row being inserted or edited, followed by PostOrCancel. InsertRecords goes
 * around the dataset with one INSERT … SELECT from a JSON parameter, then reads the rows again and
 * sends a change notice. ColumnNames, ColumnValues and fColumns all follow the TColumn order.
 */
#include "Contact/VantoCountryTable.h"

#include "Data/VantoConnection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TVantoCountryTable::TVantoCountryTable() : TVantoTable(tiCountry)
{
  SetFieldSpellings(ColumnNames());
  // Sorting on CountryID is what gives Records and FormatNotApplied their CountryID order.
  SetSort(ColumnNames().at(cCountryID));
}

TVantoCountryTable::TVantoCountryTable(TVantoConnection &connection) : TVantoCountryTable()
{
  SetConnection(&connection);
}

const QStringList &TVantoCountryTable::ColumnNames()
{
  static const QStringList names = {
      QStringLiteral("CountryID"), QStringLiteral("Code"), QStringLiteral("ISO3166Alpha2Code"), QStringLiteral("AOA"),
      QStringLiteral("AltName"), QStringLiteral("Description"), QStringLiteral("PhoneCountryCode"), QStringLiteral("AndWord"),
      QStringLiteral("GreetingFormat"), QStringLiteral("FullNameFormat"), QStringLiteral("AddressFormat"),
      QStringLiteral("DescriptionIsCustom"), QStringLiteral("PhoneCountryCodeIsCustom"), QStringLiteral("AndWordIsCustom"),
      QStringLiteral("GreetingFormatIsCustom"), QStringLiteral("FullNameFormatIsCustom"), QStringLiteral("AddressFormatIsCustom"),
      QStringLiteral("FormatApplied"), QStringLiteral("Obsolete"), QStringLiteral("Custom")};
  return names;
}

QVariantList TVantoCountryTable::ColumnValues(const TGCMCountryRecord &record)
{
  const TGCMCountryRow &row = record.Row;
  QVariantList values = {row.CountryID, row.Code, row.ISO3166Alpha2Code, row.AOA, row.AltName, row.Description,
                         row.PhoneCountryCode, row.AndWord, row.GreetingFormat, row.FullNameFormat, row.AddressFormat};
  for (bool isCustom : record.IsCustom)
    values << isCustom;
  values << record.FormatApplied << record.Obsolete << record.Custom;
  return values;
}

void TVantoCountryTable::BindFields()
{
  TVantoTable::BindFields();
  for (int column = 0; column < ColumnCount; ++column)
    fColumns[size_t(column)] = &FieldByName(ColumnNames().at(column));
}

TKivField &TVantoCountryTable::Column(TColumn column) const
{
  // A closed table has no fields: its bindings are stale until it opens again.
  TKivField *field = fColumns[size_t(column)];
  // A null pointer means BindFields has not run yet; in that case, as for a closed table, the call
  // fails with an internal error naming the column.
  if (field == nullptr || !Active())
    throw EKivError(QStringLiteral("Internal Error: %1 not assigned.").arg(ColumnNames().at(column)));
  return *field;
}

QList<TGCMCountryRecord> TVantoCountryTable::Records()
{
  QList<TGCMCountryRecord> records;
  if (!Active())
    return records;
  TKivUpdateBracket bracket(*this);
  // First and Next move the cursor, so the position key taken here puts the caller back on the row
  // it was on.
  const int key = GetPositionKey();
  records.reserve(RecordCount());
  for (First(); !Eof(); Next())
    records << Record();
  SetPositionKey(key);
  return records;
}

bool TVantoCountryTable::Find(int countryID) const
{
  if (!Active())
    return false;
  // Reads values by row index instead of moving the cursor, which lets the method stay const and
  // keeps the position.
  const int key = Column(cCountryID).Index();
  for (int row = 0; row < RecordCount(); ++row)
    if (RecordValue(row, key).toInt() == countryID)
      return true;
  return false;
}

QList<int> TVantoCountryTable::FormatNotApplied()
{
  QList<int> countryIDs;
  for (const TGCMCountryRecord &record : Records())
    if (!record.FormatApplied)
      countryIDs << record.Row.CountryID;
  return countryIDs;
}

void TVantoCountryTable::SetRecord(const TGCMCountryRecord &record)
{
  const QVariantList values = ColumnValues(record);
  for (int column = 0; column < ColumnCount; ++column)
    Column(TColumn(column)).SetValue(values.at(column));
  if (!record.FormatApplied && State() == dsEdit) {
    // An equal value would not be posted: cleared first, FormatApplied is written and its
    // value as read goes into the WHERE.
    Column(cFormatApplied).Clear();
    Column(cFormatApplied).SetValue(false);
  }
}

void TVantoCountryTable::InsertRecord(const TGCMCountryRecord &record)
{
  Insert();
  SetRecord(record);
  PostOrCancel();
}

void TVantoCountryTable::InsertRecords(const QList<TGCMCountryRecord> &records)
{
  // CheckActive runs before the empty-list return, so a table that is not open fails even when
  // there are no records.
  CheckActive();
  if (records.isEmpty())
    return;
  // All rows as one parameter: a JSON array of objects keyed by the column names as the
  // catalog has them (the table's DDL leaves them unquoted, so in lower case).
  TKivADOConnection &connection = OpenConnection();
  QStringList columns;
  for (const QString &name : ColumnNames())
    columns << connection.Pg().EscapeIdentifier(name.toLower());
  QJsonArray rows;
  for (const TGCMCountryRecord &record : records) {
    const QVariantList values = ColumnValues(record);
    QJsonObject row;
    for (int column = 0; column < ColumnCount; ++column)
      row.insert(ColumnNames().at(column).toLower(), QJsonValue::fromVariant(values.at(column)));
    rows.append(row);
  }
  const QString table = BaseTableName();
  const QString columnList = columns.join(QStringLiteral(", "));
  // NULL::Country gives jsonb_populate_recordset the table's row type, so each JSON object becomes
  // one typed row; the whole list travels as the single $1 parameter.
  connection.ExecuteCommand(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columnList + QStringLiteral(") SELECT ")
                                + columnList + QStringLiteral(" FROM jsonb_populate_recordset(NULL::") + table + QStringLiteral(", $1::jsonb)"),
                            {QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
  // The rows were written outside the dataset, so it reads them again; NotifyDataChanged then
  // tells the other components of the table about the change.
  RefreshKeepingPosition();
  NotifyDataChanged();
}

void TVantoCountryTable::UpdateRecord(const TGCMCountryRecord &record)
{
  // FindIDOrFail moves to the row first, so Edit and the values set next apply to the row with the
  // record's CountryID.
  FindIDOrFail(record.Row.CountryID);
  Edit();
  SetRecord(record);
  PostOrCancel();
}

void TVantoCountryTable::MarkFormatApplied(const QList<int> &countryIDs, bool applied)
{
  for (int countryID : countryIDs) {
    // An ID with no row is skipped without an error. Each row that is found is posted on its own
    // through UpdateRecord, which keeps a false FormatApplied checked against the row as read.
    if (!LocateCountryID(countryID))
      continue;
    TGCMCountryRecord record = Record();
    record.FormatApplied = applied;
    UpdateRecord(record);
  }
}
