/*
 * Turns number text into a sign, integer digits and fraction digits without going through floating
 * point. It also supplies the 128-bit rounding and power helpers that the money code uses. Both
 * readers trim blanks, take a sign, split at the decimal separator and hand the parts to
 * FromParts, which rejects any non-digit and normalises the zeros.
 */
#include "Accounting/VantoDecimalText.h"

namespace {

bool AllDigits(QStringView text)
{
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  return true;
}

// The parts of a number already split at its decimal separator; nothing unless both are
// digits and at least one digit is there.
std::optional<TDecimalText> FromParts(bool negative, QString integer, QString fraction)
{
  // '.' alone or '-' alone has no digit and is refused, while '.5' and '5.' are accepted.
  if ((integer.isEmpty() && fraction.isEmpty()) || !AllDigits(integer) || !AllDigits(fraction))
    return std::nullopt;
  // For example, '007.500' becomes integer '7' and fraction '5', and '-0.00' becomes zero with its
  // sign dropped.
  while (integer.startsWith(QLatin1Char('0')))
    integer.remove(0, 1);
  while (fraction.endsWith(QLatin1Char('0')))
    fraction.chop(1);
  TDecimalText result{negative, integer, fraction};
  if (result.IsZero())
    result.Negative = false;
  return result;
}

// Removes a leading minus sign (one of Signs) from Text; whether there was one.
bool TakeSign(QString &text, const QStringList &signs)
{
  for (const QString &sign : signs)
    if (!sign.isEmpty() && text.startsWith(sign)) {
      text.remove(0, sign.size());
      return true;
    }
  return false;
}

// The integer part with its group separators removed, or nothing when they do not stand
// between groups of three digits.
std::optional<QString> Ungrouped(const QString &integer, const QStringList &separators)
{
  QString normal = integer;
  for (const QString &separator : separators)
    if (!separator.isEmpty())
      normal.replace(separator, QStringLiteral("\x01"));
  if (!normal.contains(QChar(1)))
    return integer;
  const QStringList groups = normal.split(QChar(1));
  // '1,234,567' gives the groups 1, 234 and 567 and is accepted, while '12,34' and ',123' are
  // refused.
  if (groups.first().isEmpty() || groups.first().size() > 3)
    return std::nullopt;
  for (qsizetype i = 1; i < groups.size(); ++i)
    if (groups.at(i).size() != 3)
      return std::nullopt;
  return groups.join(QString());
}

} // namespace

std::optional<TDecimalText> ReadPlainDecimal(const QString &text)
{
  QString rest = text.trimmed();
  const bool negative = TakeSign(rest, {QStringLiteral("-")});
  const qsizetype point = rest.indexOf(QLatin1Char('.'));
  if (point < 0)
    return FromParts(negative, rest, QString());
  return FromParts(negative, rest.left(point), rest.mid(point + 1));
}

std::optional<TDecimalText> ReadLocaleDecimal(const QString &text, const QLocale &locale)
{
  QString rest = text.trimmed();
  const bool negative = TakeSign(rest, {locale.negativeSign(), QStringLiteral("-")});
  const QString decimal = locale.decimalPoint();
  QStringList groupSeparators{locale.groupSeparator()};
  if (groupSeparators.first() == QStringLiteral("\u00a0") || groupSeparators.first() == QStringLiteral("\u202f"))
    groupSeparators << QStringLiteral(" ");
  // Only the first decimal separator splits the text; a second one stays in the fraction and fails
  // the digit check.
  const qsizetype point = rest.indexOf(decimal);
  const QString integer = point < 0 ? rest : rest.left(point);
  const QString fraction = point < 0 ? QString() : rest.mid(point + decimal.size());
  const std::optional<QString> digits = Ungrouped(integer, groupSeparators);
  if (!digits)
    return std::nullopt;
  return FromParts(negative, *digits, fraction);
}

__int128 DivideRoundingHalfEven(__int128 n, __int128 d)
{
  __int128 quotient = n / d;
  const __int128 remainder = n % d;
  // Twice the remainder is compared with D so that nothing is halved. For 7÷2 the remainder is 1
  // and twice it is 2, equal to D; quotient 3 is odd, so the result becomes 4. For 5÷2 the
  // quotient 2 is even and stays 2.
  const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
  if (twice > d || (twice == d && quotient % 2 != 0))
    quotient += n < 0 ? -1 : 1;
  return quotient;
}

__int128 PowerOfTen(int exponent)
{
  __int128 result = 1;
  for (int i = 0; i < exponent; ++i)
    result *= 10;
  return result;
}
