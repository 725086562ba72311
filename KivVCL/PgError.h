#pragma once

#include "KivVCL/KivError.h"

// The server's error conditions the program reacts to; every other SQLSTATE is Other.
enum class TPgErrorKind {
  Other,
  UniqueViolation,       // 23505
  CheckViolation,        // 23514
  SerializationFailure,  // 40001
  Deadlock,              // 40P01
  LockNotAvailable,      // 55P03: lock_timeout ran out, or NOWAIT found the row locked
  RaisedException,       // P0001: RAISE EXCEPTION in a function or trigger
};

TPgErrorKind PgErrorKindOf(const QString &sqlState);

// An error reported by the database server or by libpq. Its message is the server's
// primary message only, so that trigger texts reach the user exactly as written;
// the SQLSTATE and its kind stay available to code that reacts to a particular condition,
// and the failing statement's text (never its parameter values) to the log.
class EPgError : public EKivError
{
public:
  EPgError(QString message, QString sqlState, QString statement = {})
      : EKivError(std::move(message)), fSqlState(std::move(sqlState)), fStatement(std::move(statement)), fKind(PgErrorKindOf(fSqlState))
  {
  }
  const QString &SqlState() const noexcept { return fSqlState; }
  // The statement as sent, with $n in place of the values; empty when none was running.
  const QString &Statement() const noexcept { return fStatement; }
  TPgErrorKind Kind() const noexcept { return fKind; }

  bool IsUniqueViolation() const noexcept { return fKind == TPgErrorKind::UniqueViolation; }
  bool IsCheckViolation() const noexcept { return fKind == TPgErrorKind::CheckViolation; }
  bool IsSerializationFailure() const noexcept { return fKind == TPgErrorKind::SerializationFailure; }
  bool IsDeadlock() const noexcept { return fKind == TPgErrorKind::Deadlock; }
  bool IsLockNotAvailable() const noexcept { return fKind == TPgErrorKind::LockNotAvailable; }
  bool IsRaisedException() const noexcept { return fKind == TPgErrorKind::RaisedException; }

private:
  QString fSqlState;
  QString fStatement;
  TPgErrorKind fKind;
};

// The connection itself failed: server not answering, wrong password, lost connection.
class EPgConnectionError : public EPgError
{
public:
  using EPgError::EPgError;
};
