/*
 * Owns a libpq result and reads from it. Counts and column metadata come straight from libpq, and
 * Text decodes a field as UTF-8. Value turns the text of built-in types into typed QVariants,
 * chosen by the column's type OID. A default or moved-from object holds null, in which case the
 * counts and AffectedRows give 0.
 */
#include "KivVCL/PgResult.h"

#include <QDate>
#include <QDateTime>
#include <libpq-fe.h>

namespace {
// Type OIDs of the built-in types that get a typed value (pg_type.dat).
enum : Oid {
  BoolOid = 16, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, OidOid = 26,
  Float4Oid = 700, Float8Oid = 701, DateOid = 1082, TimestampOid = 1114, TimestampTzOid = 1184,
};
}

PgResult &PgResult::operator=(PgResult &&other) noexcept
{
  // Without this guard, a self-move would clear the result and then keep the cleared pointer.
  if (this != &other) {
    PQclear(fResult);
    fResult = std::exchange(other.fResult, nullptr);
  }
  return *this;
}

PgResult::~PgResult() { PQclear(fResult); }

int PgResult::RowCount() const { return fResult ? PQntuples(fResult) : 0; }

int PgResult::ColumnCount() const { return fResult ? PQnfields(fResult) : 0; }

QString PgResult::ColumnName(int column) const { return QString::fromUtf8(PQfname(fResult, column)); }

// A linear search in which the first match wins when names repeat.
int PgResult::ColumnIndex(const QString &name) const
{
  for (int c = 0; c < ColumnCount(); ++c)
    if (ColumnName(c).compare(name, Qt::CaseInsensitive) == 0)
      return c;
  return -1;
}

unsigned PgResult::ColumnType(int column) const { return PQftype(fResult, column); }

unsigned PgResult::ColumnTable(int column) const { return PQftable(fResult, column); }

int PgResult::ColumnTableColumn(int column) const { return PQftablecol(fResult, column); }

bool PgResult::IsNull(int row, int column) const { return PQgetisnull(fResult, row, column) != 0; }

QString PgResult::Text(int row, int column) const
{
  // Passing the length reads exactly the field's bytes.
  return QString::fromUtf8(PQgetvalue(fResult, row, column), PQgetlength(fResult, row, column));
}

QVariant PgResult::Value(int row, int column) const
{
  if (IsNull(row, column))
    return {};
  const char *raw = PQgetvalue(fResult, row, column);
  switch (ColumnType(column)) {
  case BoolOid:
    // In text format, booleans arrive as t or f.
    return raw[0] == 't';
  case Int2Oid:
  case Int4Oid:
    return QByteArrayView(raw).toInt();
  case Int8Oid:
  case OidOid:
    return QByteArrayView(raw).toLongLong();
  case Float4Oid:
  case Float8Oid:
    return QByteArrayView(raw).toDouble();
  case DateOid:
    return QDate::fromString(QString::fromLatin1(raw), Qt::ISODate);
  case TimestampOid:
  case TimestampTzOid:
    // The server separates date and time with a space; replacing it with T gives the ISO form Qt
    // parses.
    return QDateTime::fromString(QString::fromLatin1(raw).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
  default:
    // Any other type, numeric included, stays the server's text.
    return Text(row, column);
  }
}

qint64 PgResult::AffectedRows() const
{
  // PQcmdTuples gives an empty string for commands that report no count, and that case gives 0.
  const char *tuples = fResult ? PQcmdTuples(fResult) : "";
  return *tuples ? QByteArray(tuples).toLongLong() : 0;
}
