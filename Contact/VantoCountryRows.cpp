/*
 * Reads and writes Country rows directly over the connection, passing every value as a numbered
 * parameter. DataColumns and FlagColumns set one column order. The SQL texts, DataParams,
 * RecordParams and ReadAll's column indexes all follow that order, so all of them must change
 * together. Lists of IDs go as one integer-array parameter for the ANY filters.
 */
#include "Contact/VantoCountryRows.h"

#include "KivVCL/KivADOConnection.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivQuery.h"

#include <QObject>

namespace VantoCountryRows {

namespace {

const QString DataColumns = QStringLiteral(
    "CountryID, Code, ISO3166Alpha2Code, AOA, AltName, Description, PhoneCountryCode, AndWord, "
    "GreetingFormat, FullNameFormat, AddressFormat");
const QString FlagColumns = QStringLiteral(
    "DescriptionIsCustom, PhoneCountryCodeIsCustom, AndWordIsCustom, GreetingFormatIsCustom, "
    "FullNameFormatIsCustom, AddressFormatIsCustom, FormatApplied, Obsolete, Custom");

PgParams DataParams(const TGCMCountryRow &row)
{
  return {row.CountryID, row.Code, row.ISO3166Alpha2Code, row.AOA, row.AltName, row.Description,
          row.PhoneCountryCode, row.AndWord, row.GreetingFormat, row.FullNameFormat, row.AddressFormat};
}

PgParams RecordParams(const TGCMCountryRecord &record)
{
  PgParams params = DataParams(record.Row);
  // The IsCustom flags fill $12 to $17 in the order of FlagColumns, so FormatApplied, Obsolete and
  // Custom land at $18 to $20.
  for (bool flag : record.IsCustom)
    params << flag;
  params << record.FormatApplied << record.Obsolete << record.Custom;
  return params;
}

// A list of IDs as one integer-array parameter.
QVariant IdArray(const QList<int> &ids)
{
  QStringList texts;
  texts.reserve(ids.size());
  for (int id : ids)
    texts << QString::number(id);
  // Example: IDs 3, 17 and 42 give "{3,17,42}"; an empty list gives "{}".
  return QStringLiteral("{%1}").arg(texts.join(QLatin1Char(',')));
}

} // namespace

QList<TGCMCountryRecord> ReadAll(TKivADOConnection &connection)
{
  const PgResult result = connection.Execute(
      QStringLiteral("SELECT %1, %2 FROM Country ORDER BY CountryID").arg(DataColumns, FlagColumns));
  QList<TGCMCountryRecord> records;
  records.reserve(result.RowCount());
  for (int r = 0; r < result.RowCount(); ++r) {
    TGCMCountryRecord record;
    TGCMCountryRow &row = record.Row;
    row.CountryID = result.Value(r, 0).toInt();
    row.Code = result.Text(r, 1);
    row.ISO3166Alpha2Code = result.Text(r, 2);
    row.AOA = result.Text(r, 3);
    row.AltName = result.Text(r, 4);
    row.Description = result.Text(r, 5);
    row.PhoneCountryCode = result.Value(r, 6).toInt();
    row.AndWord = result.Text(r, 7);
    row.GreetingFormat = result.Text(r, 8);
    row.FullNameFormat = result.Text(r, 9);
    row.AddressFormat = result.Text(r, 10);
    // Result columns 11 onward hold the IsCustom flags; the fixed index 17 that follows assumes
    // there are six of them.
    for (int c = 0; c < GCMCustomColumnCount; ++c)
      record.IsCustom[c] = result.Value(r, 11 + c).toBool();
    record.FormatApplied = result.Value(r, 17).toBool();
    record.Obsolete = result.Value(r, 18).toBool();
    record.Custom = result.Value(r, 19).toBool();
    records.append(record);
  }
  return records;
}

void InsertRow(TKivADOConnection &connection, const TGCMCountryRow &row)
{
  // Only the data columns are listed, so the flags take the DDL defaults: nothing custom,
  // FormatApplied true, not obsolete, not custom.
  connection.ExecuteCommand(
      QStringLiteral("INSERT INTO Country (%1) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)").arg(DataColumns),
      DataParams(row));
}

void InsertRecord(TKivADOConnection &connection, const TGCMCountryRecord &record)
{
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Country (%1, %2) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, "
                                           "$11, $12, $13, $14, $15, $16, $17, $18, $19, $20)")
                                .arg(DataColumns, FlagColumns),
                            RecordParams(record));
}

void UpdateRecord(TKivADOConnection &connection, const TGCMCountryRecord &record)
{
  // RecordParams puts CountryID first, so $1 is used only in the WHERE and the SET starts at $2.
  const qint64 rows = connection.ExecuteCommand(
      QStringLiteral("UPDATE Country SET Code = $2, ISO3166Alpha2Code = $3, AOA = $4, AltName = $5, Description = $6, "
                     "PhoneCountryCode = $7, AndWord = $8, GreetingFormat = $9, FullNameFormat = $10, AddressFormat = $11, "
                     "DescriptionIsCustom = $12, PhoneCountryCodeIsCustom = $13, AndWordIsCustom = $14, "
                     "GreetingFormatIsCustom = $15, FullNameFormatIsCustom = $16, AddressFormatIsCustom = $17, "
                     "FormatApplied = $18, Obsolete = $19, Custom = $20 WHERE CountryID = $1"),
      RecordParams(record));
  // CountryID is the primary key, so any count other than one means no row had that ID.
  Check(rows == 1, QStringLiteral("Internal Error: Can not find CountryID %1.").arg(record.Row.CountryID));
}

void DeleteRow(TKivADOConnection &connection, int countryID)
{
  connection.ExecuteCommand(QStringLiteral("DELETE FROM Country WHERE CountryID = $1"), {countryID});
}

void MarkObsolete(TKivADOConnection &connection, const QList<int> &countryIDs)
{
  // An empty list sends no statement at all.
  if (!countryIDs.isEmpty())
    connection.ExecuteCommand(QStringLiteral("UPDATE Country SET Obsolete = true WHERE CountryID = ANY ($1::integer[])"),
                              {IdArray(countryIDs)});
}

QList<int> FormatNotApplied(TKivADOConnection &connection)
{
  // ORDER BY gives the IDs in CountryID order.
  return QueryIntArray(connection, QStringLiteral("SELECT CountryID FROM Country WHERE NOT FormatApplied ORDER BY CountryID"));
}

void SetFormatApplied(TKivADOConnection &connection, const QList<int> &countryIDs, bool applied)
{
  if (!countryIDs.isEmpty())
    connection.ExecuteCommand(QStringLiteral("UPDATE Country SET FormatApplied = $2 WHERE CountryID = ANY ($1::integer[])"),
                              {IdArray(countryIDs), applied});
}

std::optional<QString> DescriptionOf(TKivADOConnection &connection, int countryID)
{
  // A row whose Description is empty is still a row.
  int count = 0;
  QVariant description;
  QueryValue(connection, QStringLiteral("SELECT Description FROM Country WHERE CountryID = $1"), count, description, {countryID});
  // QueryValue reports the row count apart from the value, so a count of one returns the
  // Description and a count of zero returns nullopt.
  return count == 1 ? std::optional<QString>(description.toString()) : std::nullopt;
}

} // namespace VantoCountryRows
