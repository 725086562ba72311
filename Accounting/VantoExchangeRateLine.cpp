/*
 * Builds the comparison line: with base EUR, currency X and rate 4, it shows "EUR = 1 X, 1 EUR =
 * 0.250 X".
 */
#include "Accounting/VantoExchangeRateLine.h"

#include "KivVCL/KivFormat.h"

#include <QObject>

QString ExchangeRateLine(bool hasRows, const QString &baseCode, const QString &code, double rate)
{
  if (!hasRows)
    return {};
  if (baseCode.isEmpty())
    return QObject::tr("(no base currency)");
  const double inverse = rate == 0 ? 1.0 : 1.0 / rate;
  return KivFormat(QObject::tr("%s = 1 %s, 1 %s = %.3f %s"), {baseCode, code, baseCode, inverse, code});
}
