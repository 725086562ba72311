/*
 * Wraps connection calls that run a statement and read the first column of the result. Some of
 * these helpers check the row count the caller states, and throw EKivRowCountError with the
 * statement text when it differs. Others, such as QueryStrings and QueryIntArray, collect the
 * first field of every row in order.
 */
#include "KivVCL/KivQuery.h"

#include "KivVCL/KivADOConnection.h"

namespace {

// Gives the counts used in the row-count messages: 0 gives "no rows", 1 gives "one row" and 3
// gives "3 rows".
QString RowsText(qint64 rows)
{
  if (rows == 0)
    return QStringLiteral("no rows");
  return rows == 1 ? QStringLiteral("one row") : QStringLiteral("%1 rows").arg(rows);
}

[[noreturn]] void ThrowRowCount(const QString &expected, qint64 rows, const QString &sql)
{
  throw EKivRowCountError(QStringLiteral("Internal Error: Expected %1; the statement gave %2.").arg(expected, RowsText(rows)), sql);
}

} // namespace

void QueryValue(TKivADOConnection &connection, const QString &sql, int &count, QVariant &value, const PgParams &params)
{
  const PgResult result = connection.Execute(sql, params);
  count = result.RowCount();
  // With zero rows, several rows or no columns, Value keeps whatever the caller put in it.
  if (count == 1 && result.ColumnCount() > 0)
    value = result.Value(0, 0);
}

QVariant QueryOneValue(TKivADOConnection &connection, const QString &sql, const PgParams &params)
{
  const PgResult result = connection.Execute(sql, params);
  if (result.RowCount() != 1)
    ThrowRowCount(QStringLiteral("exactly one row"), result.RowCount(), sql);
  return result.Value(0, 0);
}

QVariant QueryOptionalValue(TKivADOConnection &connection, const QString &sql, const QVariant &defaultValue, const PgParams &params)
{
  const PgResult result = connection.Execute(sql, params);
  if (result.RowCount() > 1)
    ThrowRowCount(QStringLiteral("at most one row"), result.RowCount(), sql);
  // Zero rows is not an error here; it gives the caller's default.
  return result.RowCount() == 1 ? result.Value(0, 0) : defaultValue;
}

void ExecuteExpectingRows(TKivADOConnection &connection, const QString &sql, qint64 rows, const PgParams &params)
{
  const qint64 affected = connection.ExecuteCommand(sql, params);
  // Rows 0 with 2 affected gives "Expected no rows; the statement gave 2 rows.", and rows 1 gives
  // "exactly one row" as the expectation.
  if (affected != rows)
    ThrowRowCount(rows == 0 ? RowsText(0) : QStringLiteral("exactly ") + RowsText(rows), affected, sql);
}

void CheckInTransaction(TKivADOConnection &connection, const QString &what)
{
  Check(connection.Pg().InTransaction(), QStringLiteral("Internal Error: %1 must run inside a transaction.").arg(what));
}

void QueryStrings(TKivADOConnection &connection, const QString &sql, QStringList &list, const PgParams &params)
{
  const PgResult result = connection.Execute(sql, params);
  list.clear();
  list.reserve(result.RowCount());
  for (int row = 0; row < result.RowCount(); ++row)
    list << result.Text(row, 0);
}

QList<int> QueryIntArray(TKivADOConnection &connection, const QString &sql, const PgParams &params)
{
  const PgResult result = connection.Execute(sql, params);
  QList<int> values;
  values.reserve(result.RowCount());
  for (int row = 0; row < result.RowCount(); ++row)
    values << result.Text(row, 0).toInt();
  return values;
}
