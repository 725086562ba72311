/*
 * Serves catalog queries from a cache keyed by the SQL text and its parameters, so each distinct
 * query runs once per connection.
 */
#include "KivVCL/KivADOConnection.h"

#include <QStringList>

std::shared_ptr<const PgResult> TKivADOConnection::SchemaQuery(const QString &sql, const PgParams &params)
{
  QStringList keyParts{sql};
  for (const QVariant &param : params)
    keyParts << (param.isNull() ? QStringLiteral("\x01null") : param.toString());
  const QString key = keyParts.join(QChar(0));

  auto found = fSchemaCache.constFind(key);
  if (found != fSchemaCache.constEnd())
    return found.value();
  auto result = std::make_shared<const PgResult>(fPg.Exec(sql, params));
  fSchemaCache.insert(key, result);
  return result;
}
