#pragma once

#include <QList>
#include <QString>

// The order of the name or address parts as stored: 1-based part numbers written as
// decimal numbers joined with ", ".
namespace KivGCMDataEntryOrder {

// The numbers of Text, split at commas and blanks; pieces that are no integer are skipped.
QList<int> Parse(const QString &text);
QString ToText(const QList<int> &order);

} // namespace KivGCMDataEntryOrder
