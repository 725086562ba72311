#pragma once

#include "KivVCL/PgError.h"
#include "KivVCL/PgResult.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

struct pg_conn;

// Values sent with a statement as $1, $2, ...: a null QVariant is SQL NULL, booleans,
// numbers, dates and texts are sent as text and typed by the server.
using PgParams = QList<QVariant>;

// libpq connection keywords and their values, e.g. {"host", "/run/x"}, {"dbname", "vanto"}.
using PgConnectOptions = QList<std::pair<QString, QString>>;

// A thin owner of one libpq connection. Values always travel as parameters; errors become
// EPgError with the server's primary message, the SQLSTATE and the statement's text.
class PgConnection
{
public:
  PgConnection() = default;
  PgConnection(const PgConnection &) = delete;
  PgConnection &operator=(const PgConnection &) = delete;
  ~PgConnection();

  // Connects with keyword/value arrays, never with a connection string built from text,
  // so that any character in a user name or password is passed as it stands.
  void Open(const PgConnectOptions &options);
  void Close();
  bool IsOpen() const;
  // Whether a server answers at Options (it may still refuse the login).
  static bool Ping(const PgConnectOptions &options);

  // Runs one statement. Without parameters a text may hold several statements.
  PgResult Exec(const QString &sql, const PgParams &params = {});
  // Runs a statement and answers the number of rows it affected.
  qint64 Command(const QString &sql, const PgParams &params = {});
  // Runs a utility statement (CREATE ROLE, CREATE DATABASE, ...) that cannot take
  // parameters: the server fills Template with format(), %I for names and %L for values.
  void CommandFormatted(const QString &formatTemplate, const PgParams &args);

  // The name in double quotes with its quotes doubled, for names that come from outside.
  QString EscapeIdentifier(const QString &name) const;
  // The SCRAM verifier of a password, computed here so the clear text never reaches the server.
  QString EncryptPassword(const QString &password, const QString &user) const;

  // Current nesting of PgTransaction guards (0: autocommit).
  int TransactionDepth() const { return fTransactionDepth; }
  // Whether the server holds an open transaction for this session, however it was begun.
  bool InTransaction() const;

  QString ServerVersion() const;
  pg_conn *Handle() const { return fConn; }

private:
  friend class PgTransaction;
  [[noreturn]] void ThrowConnectionError(const QString &prefix, const QString &statement = {}) const;
  // The result of Statement, or its error as EPgError carrying Statement.
  PgResult Checked(struct pg_result *result, const QString &statement);

  pg_conn *fConn = nullptr;
  int fTransactionDepth = 0;
};
