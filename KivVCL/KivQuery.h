#pragma once

#include "KivVCL/PgConnection.h"

#include <QStringList>
#include <QVariant>

class TKivADOConnection;

// A statement gave another number of rows than its caller stated: a program fault. The
// message says what was expected and what came; the statement's text (never its values)
// stays available to the log.
class EKivRowCountError : public EKivError
{
public:
  EKivRowCountError(QString message, QString statement) : EKivError(std::move(message)), fStatement(std::move(statement)) {}
  const QString &Statement() const noexcept { return fStatement; }

private:
  QString fStatement;
};

// Count is the number of rows; Value is the first field of the only row when there is
// exactly one row, and stays as it was otherwise.
void QueryValue(TKivADOConnection &connection, const QString &sql, int &count, QVariant &value, const PgParams &params = {});
// The first field of the only row; fails with EKivRowCountError unless there is exactly one.
QVariant QueryOneValue(TKivADOConnection &connection, const QString &sql, const PgParams &params = {});
// The first field of the row, or Default when there is none; fails with EKivRowCountError
// for two rows or more.
QVariant QueryOptionalValue(TKivADOConnection &connection, const QString &sql, const QVariant &defaultValue, const PgParams &params = {});
// Runs a statement that must return, or change, exactly Rows rows (0: none); fails with
// EKivRowCountError otherwise.
void ExecuteExpectingRows(TKivADOConnection &connection, const QString &sql, qint64 rows, const PgParams &params = {});
// Fails with "Internal Error: <What> must run inside a transaction." unless the connection
// has a transaction open: for steps whose locks or reads only hold until the transaction ends.
void CheckInTransaction(TKivADOConnection &connection, const QString &what);
// The first field of every row as text, in row order; List is cleared first.
void QueryStrings(TKivADOConnection &connection, const QString &sql, QStringList &list, const PgParams &params = {});
// The first field of every row as an integer, in row order.
QList<int> QueryIntArray(TKivADOConnection &connection, const QString &sql, const PgParams &params = {});
