#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// A list as one array parameter in the server's array text form, for statements such as
// "... WHERE ID = ANY($1::integer[])" or "INSERT ... SELECT * FROM unnest($1::integer[], ...)":
// however long the list, the statement's text stays the same and no value becomes SQL.
QByteArray PgIntArray(const QList<int> &values);
// Every element quoted, so any text (commas, braces, quotes, "NULL") stays a text.
QByteArray PgTextArray(const QStringList &values);
