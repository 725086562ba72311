#pragma once

#include "KivVCL/PgConnection.h"

#include <QHash>
#include <memory>

// The base of every database connection: one libpq connection, the options it opens
// with, and a cache of catalog answers (column types, nullability, defaults) that the
// datasets ask for again and again. The cache is emptied whenever the connection closes.
class TKivADOConnection
{
public:
  TKivADOConnection() = default;
  TKivADOConnection(const TKivADOConnection &) = delete;
  TKivADOConnection &operator=(const TKivADOConnection &) = delete;
  virtual ~TKivADOConnection() = default;

  PgConnection &Pg() { return fPg; }
  bool IsOpen() const { return fPg.IsOpen(); }

  PgResult Execute(const QString &sql, const PgParams &params = {}) { return fPg.Exec(sql, params); }
  qint64 ExecuteCommand(const QString &sql, const PgParams &params = {}) { return fPg.Command(sql, params); }

  // The answer of a catalog query, read once per connection and kept until it closes.
  std::shared_ptr<const PgResult> SchemaQuery(const QString &sql, const PgParams &params = {});
  void ClearSchemaCache() { fSchemaCache.clear(); }

protected:
  PgConnection fPg;

private:
  QHash<QString, std::shared_ptr<const PgResult>> fSchemaCache;
};
