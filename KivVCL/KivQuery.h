#pragma once

#include "KivVCL/PgConnection.h"

#include <QStringList>
#include <QVariant>

class TKivADOConnection;

// Count is the number of rows; Value is the first field of the only row when there is
// exactly one row, and stays as it was otherwise.
void QueryValue(TKivADOConnection &connection, const QString &sql, int &count, QVariant &value, const PgParams &params = {});
// As QueryValue, but Default when the query yields no value.
QVariant QueryValueDef(TKivADOConnection &connection, const QString &sql, const QVariant &defaultValue,
                       const PgParams &params = {});
// The first field of every row as text, in row order; List is cleared first.
void QueryStrings(TKivADOConnection &connection, const QString &sql, QStringList &list, const PgParams &params = {});
// The first field of every row as an integer, in row order.
QList<int> QueryIntArray(TKivADOConnection &connection, const QString &sql, const PgParams &params = {});
