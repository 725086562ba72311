/*
 * Gives googletest readable forms of QString, QStringList and QVariant for failure messages:
 * strings quoted, lists bracketed and comma-joined, variants as type name and value, or null.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable failure messages for Qt values in test expectations.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &list, std::ostream *os) { *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']'; }
inline void PrintTo(const QVariant &value, std::ostream *os)
{
  *os << (value.isNull() ? std::string("null") : value.typeName() + std::string(" ") + value.toString().toStdString());
}
