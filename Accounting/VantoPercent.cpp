/*
 * Converts percentages stored as hundredths of a percent to locale text and back. Formatting
 * splits the magnitude into a whole part and two decimals. Parsing reads the text through
 * ReadLocaleDecimal, builds an exact count of hundredths in 128 bits, rounds half-even on the
 * dropped digits, applies the sign, and then checks that the result fits an int.
 */
#include "Accounting/VantoPercent.h"

#include "Accounting/VantoDecimalText.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QObject>
#include <cstdlib>
#include <limits>

QString FormatPercentTimes100(int value, bool withSign, const QLocale &locale)
{
  // The value is widened to qint64 before abs so that the smallest int still has a positive
  // magnitude; -750 gives the sign plus 7 and 50, that is "-7.50".
  const qint64 magnitude = std::abs(qint64(value));
  // The sign comes from the locale and is written apart from the magnitude, so -5 reads as "-0.05"
  // and not as "0.-5"; %.2d pads the hundredths to two digits, so 705 reads "7.05".
  return KivFormat(QStringLiteral("%s%d%s%.2d%s"), {value < 0 ? locale.negativeSign() : QString(), magnitude / 100, locale.decimalPoint(),
                                                    magnitude % 100, withSign ? QStringLiteral("%") : QString()});
}

int ParsePercentTimes100(const QString &text, const QLocale &locale)
{
  const std::optional<TDecimalText> decimal = ReadLocaleDecimal(text, locale);
  // Past 20 integer digits the value is out of range anyway.
  if (!decimal || decimal->IntegerDigits.size() > 20)
    throw EKivError(KivFormat(QObject::tr("'%s' is not a valid floating point value"), {text}));
  __int128 hundredths = 0;
  // The digits become one integer of hundredths: "2.1" gives "2" plus "10", that is 210.
  for (QChar c : QString(decimal->IntegerDigits + decimal->FractionDigits.left(2).leftJustified(2, QLatin1Char('0'))))
    hundredths = hundredths * 10 + (c.unicode() - '0');
  // The digits past the hundredths decide the rounding (trailing zeros are gone already).
  const QString rest = decimal->FractionDigits.mid(2);
  if (!rest.isEmpty()) {
    const QChar first = rest.at(0);
    // For "2.125" the count is 212 and the rest is "5", an exact half, and 212 is even, so the
    // result stays 212; "2.135" goes from 213 to 214, and "2.1251" is above half, so it gives 213.
    const bool above = first > QLatin1Char('5') || (first == QLatin1Char('5') && rest.size() > 1);
    const bool half = first == QLatin1Char('5') && rest.size() == 1;
    if (above || (half && hundredths % 2 != 0))
      ++hundredths;
  }
  // The sign is applied after rounding, so negative values round the same way as positive ones.
  if (decimal->Negative)
    hundredths = -hundredths;
  // The check comes after the sign: "-21474836.48" fits in an int, while "21474836.48" fails.
  if (hundredths > std::numeric_limits<int>::max() || hundredths < std::numeric_limits<int>::min())
    throw EKivError(KivFormat(QObject::tr("'%s' is not a valid floating point value"), {text}));
  return int(hundredths);
}
