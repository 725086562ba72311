/*
 * Implements fixed-point money: an amount is a 64-bit count of ten-thousandths. Every operation
 * widens to 128 bits, rounds halves to even, and checks the result against plus or minus the
 * largest qint64 before narrowing back. Text enters only through the decimal readers, so no parse
 * goes through a double. A rate given as a double is first turned into its shortest decimal digits
 * and then multiplied exactly.
 */
#include "Accounting/VantoMoney.h"

#include "Accounting/VantoDecimalText.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QObject>
#include <cmath>
#include <limits>

namespace {

constexpr __int128 MaxRaw = std::numeric_limits<qint64>::max();

TMoney FromRaw128(__int128 raw)
{
  // The range is symmetric, so the most negative qint64 is refused even though it fits; negating a
  // stored amount therefore never overflows.
  if (raw > MaxRaw || raw < -MaxRaw)
    throw EKivError(QObject::tr("The amount is out of the range of amounts."));
  return TMoney::FromRaw(qint64(raw));
}

// The decimal's value in 1/10,000, or a message naming Text.
TMoney MoneyOfDecimal(const std::optional<TDecimalText> &decimal, const QString &text)
{
  if (!decimal)
    throw EKivError(KivFormat(QObject::tr("'%s' is not a valid amount."), {text}));
  if (decimal->FractionDigits.size() > TMoney::Decimals)
    throw EKivError(KivFormat(QObject::tr("'%s' has more than four decimal places."), {text}));
  // 19 integer digits are more than any amount holds; a longer text cannot fit.
  if (decimal->IntegerDigits.size() > 19)
    throw EKivError(KivFormat(QObject::tr("'%s' is out of the range of amounts."), {text}));
  // The fraction is padded to four digits: '12.5' gives the digits '125000', which is raw 125000,
  // meaning 12.5000.
  const QString digits = decimal->IntegerDigits + decimal->FractionDigits.leftJustified(TMoney::Decimals, QLatin1Char('0'));
  __int128 raw = 0;
  // There are at most 23 digits, so the 128-bit value cannot overflow before the range check.
  for (QChar c : digits)
    raw = raw * 10 + (c.unicode() - '0');
  if (raw > MaxRaw)
    throw EKivError(KivFormat(QObject::tr("'%s' is out of the range of amounts."), {text}));
  return TMoney::FromRaw(decimal->Negative ? -qint64(raw) : qint64(raw));
}

} // namespace

TMoney TMoney::FromText(const QString &text) { return MoneyOfDecimal(ReadPlainDecimal(text), text); }

TMoney TMoney::FromUserText(const QString &text, const QLocale &locale) { return MoneyOfDecimal(ReadLocaleDecimal(text, locale), text); }

QString TMoney::ToText() const
{
  // The magnitude is taken without negating fRaw directly, so even the most negative raw value
  // does not overflow.
  const quint64 magnitude = fRaw < 0 ? quint64(-(fRaw + 1)) + 1 : quint64(fRaw);
  // Raw -12345 prints as '-1.2345', and raw 5 prints as '0.0005'.
  return QStringLiteral("%1%2.%3")
      .arg(fRaw < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / quint64(Scale))
      .arg(magnitude % quint64(Scale), Decimals, 10, QLatin1Char('0'));
}

TMoney operator+(TMoney a, TMoney b) { return FromRaw128(__int128(a.Raw()) + b.Raw()); }

TMoney operator-(TMoney a, TMoney b) { return FromRaw128(__int128(a.Raw()) - b.Raw()); }

TMoney RoundToPlaces(TMoney amount, int places)
{
  if (places < 0 || places > TMoney::Decimals)
    throw EKivError(QStringLiteral("Internal Error: Decimal places (%1) must be between 0 and 4.").arg(places));
  // With 2 places the unit is 100. Raw 12345 (1.2345) gives 123, times 100 is 12300 (1.23). Raw
  // 12350 gives 123.5, which rounds to the even 124, so the result is 1.24.
  const __int128 unit = PowerOfTen(TMoney::Decimals - places);
  return FromRaw128(DivideRoundingHalfEven(amount.Raw(), unit) * unit);
}

TMoney MulDiv(TMoney amount, qint64 numerator, qint64 denominator)
{
  if (denominator == 0)
    throw EKivError(QStringLiteral("Internal Error: Division of an amount by zero."));
  // A negative denominator is moved onto the product, because DivideRoundingHalfEven expects a
  // positive divisor.
  __int128 product = __int128(amount.Raw()) * numerator;
  __int128 divisor = denominator;
  if (divisor < 0) {
    product = -product;
    divisor = -divisor;
  }
  return FromRaw128(DivideRoundingHalfEven(product, divisor));
}

TMoney MultiplyByRate(TMoney amount, double rate)
{
  if (!std::isfinite(rate))
    throw EKivError(QObject::tr("The exchange rate is not a number."));
  // The shortest text that reads back as Rate: "0.1" for the double nearest to 0.1.
  const QString shortest = QString::number(rate, 'e', QLocale::FloatingPointShortest);
  const qsizetype e = shortest.indexOf(QLatin1Char('e'));
  // For 0.1 the mantissa is the digit 1 and the exponent is -1.
  const std::optional<TDecimalText> mantissa = ReadPlainDecimal(shortest.left(e));
  const int exponent = shortest.mid(e + 1).toInt();
  if (!mantissa)
    throw EKivError(QStringLiteral("Internal Error: Rate text %1 not read.").arg(shortest));
  __int128 digits = 0;
  for (QChar c : QString(mantissa->IntegerDigits + mantissa->FractionDigits))
    digits = digits * 10 + (c.unicode() - '0');
  if (mantissa->Negative)
    digits = -digits;
  // Rate = Digits × 10^Shift; at most 17 digits, so the product fits 128 bits.
  const int shift = exponent - int(mantissa->FractionDigits.size());
  // Example: amount 2.0000 (raw 20000) times rate 0.1 has digits 1 and shift -1. The product 20000
  // divided by 10 gives raw 2000, which is 0.2000.
  const __int128 product = __int128(amount.Raw()) * digits;
  if (product == 0)
    return {};
  if (shift >= 0) {
    // A product of at least 1 times 10^19 is past every amount.
    const __int128 factor = shift > 18 ? MaxRaw + 1 : PowerOfTen(shift);
    // The check runs before multiplying, so the 128-bit product cannot overflow.
    if (product > MaxRaw / factor || product < -MaxRaw / factor)
      throw EKivError(QObject::tr("The amount is out of the range of amounts."));
    return FromRaw128(product * factor);
  }
  // A divisor above 10^38 is far larger than any possible product, so the result would round to
  // zero anyway.
  if (-shift > 38)
    return {};
  return FromRaw128(DivideRoundingHalfEven(product, PowerOfTen(-shift)));
}

QString FormatMoney(TMoney amount, int places, const QLocale &locale)
{
  // The amount is rounded first, so the shown digits match the stored rounding: 1.2350 at 2 places
  // shows 1.24.
  const qint64 raw = RoundToPlaces(amount, places).Raw();
  const quint64 magnitude = raw < 0 ? quint64(-(raw + 1)) + 1 : quint64(raw);
  QString text = locale.toString(qulonglong(magnitude / quint64(TMoney::Scale)));
  if (places > 0) {
    // The fraction is cut to Places digits and zero-padded, so 0.05 at 2 places shows '05'.
    const quint64 fraction = magnitude % quint64(TMoney::Scale) / quint64(PowerOfTen(TMoney::Decimals - places));
    text += locale.decimalPoint() + QStringLiteral("%1").arg(fraction, places, 10, QLatin1Char('0'));
  }
  // The sign goes before the whole text, and an amount that rounds to zero shows no sign.
  return raw < 0 ? locale.negativeSign() + text : text;
}

int RegionalCurrencyDigits(const QLocale &locale)
{
  // Formats 1 in the locale's currency style with a blank symbol, then counts the digits after the
  // last decimal separator. A locale that shows no fraction gives 0.
  const QString sample = locale.toCurrencyString(1.0, QStringLiteral(" "));
  const qsizetype point = sample.lastIndexOf(locale.decimalPoint());
  if (point < 0)
    return 0;
  int digits = 0;
  for (qsizetype i = point + locale.decimalPoint().size(); i < sample.size() && sample.at(i).isDigit(); ++i)
    ++digits;
  return digits;
}
