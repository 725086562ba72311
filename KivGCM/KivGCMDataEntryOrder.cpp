/*
 * Converts the stored entry order between text and a list of part numbers. Parse drops empty and
 * non-integer pieces, so "3, 1,,x 2" gives 3, 1, 2, and ToText writes the numbers back joined with
 * ", ".
 */
#include "KivGCM/KivGCMDataEntryOrder.h"

#include <QRegularExpression>
#include <QStringList>

QList<int> KivGCMDataEntryOrder::Parse(const QString &text)
{
  static const QRegularExpression separators(QStringLiteral("[, ]"));
  QList<int> order;
  for (const QString &piece : text.split(separators, Qt::SkipEmptyParts)) {
    bool ok = false;
    const int value = piece.toInt(&ok);
    if (ok)
      order << value;
  }
  return order;
}

QString KivGCMDataEntryOrder::ToText(const QList<int> &order)
{
  QStringList pieces;
  for (int value : order)
    pieces << QString::number(value);
  return pieces.join(QStringLiteral(", "));
}
