#include "KivVCL/KivQuery.h"

#include "KivVCL/KivADOConnection.h"

void QueryValue(TKivADOConnection &connection, const QString &sql, int &count, QVariant &value, const PgParams &params)
{
  const PgResult result = connection.Execute(sql, params);
  count = result.RowCount();
  if (count == 1 && result.ColumnCount() > 0)
    value = result.Value(0, 0);
}

QVariant QueryValueDef(TKivADOConnection &connection, const QString &sql, const QVariant &defaultValue, const PgParams &params)
{
  int count = 0;
  QVariant value;
  QueryValue(connection, sql, count, value, params);
  return count == 1 ? value : defaultValue;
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
