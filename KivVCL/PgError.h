#pragma once

#include "KivVCL/KivError.h"

// An error reported by the database server or by libpq. Its message is the server's
// primary message only, so that trigger texts reach the user exactly as written;
// the SQLSTATE stays available to code that reacts to a particular condition.
class EPgError : public EKivError
{
public:
  EPgError(QString message, QString sqlState) : EKivError(std::move(message)), fSqlState(std::move(sqlState)) {}
  const QString &SqlState() const noexcept { return fSqlState; }

  bool IsUniqueViolation() const { return fSqlState == QLatin1String("23505"); }
  bool IsSerializationFailure() const { return fSqlState == QLatin1String("40001") || fSqlState == QLatin1String("40P01"); }

private:
  QString fSqlState;
};

// The connection itself failed: server not answering, wrong password, lost connection.
class EPgConnectionError : public EPgError
{
public:
  using EPgError::EPgError;
};
