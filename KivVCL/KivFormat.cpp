/*
 * Implements KivFormat. TFormatStrGobbler splits the format into text, "%%" and specifiers. Each
 * specifier takes an argument either by explicit index or as the one after the previous
 * specifier's, is checked against that argument's kind, is formatted according to the kind, and is
 * padded to its width. KivFormatOwnMessage formats the formatter's own error messages and falls
 * back to the untranslated text when a translation itself fails to format.
 */
#include "KivVCL/KivFormat.h"

#include "KivVCL/FormatStrGobbler.h"
#include "KivVCL/KivError.h"

#include <QCoreApplication>
#include <QObject>
#include <cmath>

namespace {

constexpr int DefaultFixedDecimals = 2;
constexpr int DefaultSignificantDigits = 15;
constexpr int ExponentDigits = 3;

// Maps an argument kind to the class its specifier letter must have; KivFormat compares this with
// FormatClassOf of the letter.
TFormatClass ClassOf(TKivFormatArg::TKind kind)
{
  switch (kind) {
  case TKivFormatArg::Signed:
  case TKivFormatArg::Unsigned: return TFormatClass::Integer;
  case TKivFormatArg::Float: return TFormatClass::Float;
  case TKivFormatArg::Pointer: return TFormatClass::Pointer;
  case TKivFormatArg::String: break;
  }
  return TFormatClass::String;
}

QString ZeroPadded(QString digits, int precision)
{
  // Zeros are added only when the precision exceeds the digit count: "42" with precision 5 gives
  // "00042", and with precision 1 stays "42".
  if (precision > digits.size())
    digits.prepend(QString(precision - digits.size(), QLatin1Char('0')));
  return digits;
}

QString FormatInteger(const TFormatSpecifier &spec, const TKivFormatArg &arg)
{
  const int precision = spec.Precision;
  if (spec.Type == QLatin1Char('X'))
    return ZeroPadded(QString::number(arg.UnsignedValue(), 16).toUpper(), precision);
  // An unsigned argument prints unsigned even under 'd', so large values never show as negative.
  if (spec.Type == QLatin1Char('U') || arg.Kind() == TKivFormatArg::Unsigned)
    return ZeroPadded(QString::number(arg.UnsignedValue()), precision);
  const qint64 value = arg.SignedValue();
  // Negating in unsigned arithmetic handles the smallest qint64 too, whose magnitude
  // 9223372036854775808 fits in quint64. The sign goes on after the zero padding, so -5 with
  // precision 3 gives "-005".
  const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
  const QString digits = ZeroPadded(QString::number(magnitude), precision);
  return value < 0 ? QLatin1Char('-') + digits : digits;
}

// "1.5E+003": the exponent with its sign and at least three digits.
QString Scientific(double value, int significantDigits)
{
  // The precision counts significant digits, so one is subtracted to get the digits after the
  // point. For example, 1500 with 2 digits gives "1.5E+03", and the exponent is then padded to
  // "1.5E+003".
  QString text = QString::number(value, 'E', std::max(significantDigits, 1) - 1);
  const qsizetype e = text.indexOf(QLatin1Char('E'));
  const QString exponent = text.mid(e + 2);
  text.truncate(e + 2);
  return text + ZeroPadded(exponent, ExponentDigits);
}

// Shortest form with up to SignificantDigits digits; an exponent as "1E-5" or "1E20".
QString General(double value, int significantDigits)
{
  QString text = QString::number(value, 'G', significantDigits);
  const qsizetype e = text.indexOf(QLatin1Char('E'));
  if (e < 0)
    return text;
  // Leading zeros of the exponent are dropped, but its last digit is kept, and a plus sign is
  // removed: "1E-05" becomes "1E-5" and "1E+20" becomes "1E20".
  const bool negative = text[e + 1] == QLatin1Char('-');
  qsizetype digits = e + 2;
  while (digits < text.size() - 1 && text[digits] == QLatin1Char('0'))
    ++digits;
  return text.left(e + 1) + (negative ? QStringLiteral("-") : QString()) + text.mid(digits);
}

QString Grouped(const QString &fixed)
{
  const qsizetype start = fixed.startsWith(QLatin1Char('-')) ? 1 : 0;
  qsizetype point = fixed.indexOf(QLatin1Char('.'));
  if (point < 0)
    point = fixed.size();
  QString text = fixed;
  // Commas are inserted every three digits left of the point, working from the right so earlier
  // positions stay valid, and stopping before a minus sign: "-1234567.00" becomes "-1,234,567.00".
  for (qsizetype position = point - 3; position > start; position -= 3)
    text.insert(position, QLatin1Char(','));
  return text;
}

QString FormatFloat(const TFormatSpecifier &spec, double value)
{
  if (std::isnan(value))
    return QStringLiteral("NAN");
  if (std::isinf(value))
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  // The precision means decimals for f, n and m but significant digits for e and g. A precision of
  // 0 therefore gives no decimals, yet falls back to 15 significant digits.
  const int decimals = spec.Precision >= 0 ? spec.Precision : DefaultFixedDecimals;
  const int significant = spec.Precision > 0 ? spec.Precision : DefaultSignificantDigits;
  switch (spec.Type.unicode()) {
  case 'E': return Scientific(value, significant);
  case 'G': return General(value, significant);
  case 'N': return Grouped(QString::number(value, 'f', decimals));
  default: // F and M
    return QString::number(value, 'f', decimals);
  }
}

QString FormatPointer(const void *pointer)
{
  const auto value = reinterpret_cast<quintptr>(pointer);
  // Two hex digits per byte, which makes 16 digits where pointers are eight bytes.
  return ZeroPadded(QString::number(value, 16).toUpper(), int(2 * sizeof(void *)));
}

QString FormatOne(const TFormatSpecifier &spec, const TKivFormatArg &arg)
{
  switch (arg.Kind()) {
  case TKivFormatArg::Signed:
  case TKivFormatArg::Unsigned: return FormatInteger(spec, arg);
  case TKivFormatArg::Float: return FormatFloat(spec, arg.FloatValue());
  case TKivFormatArg::Pointer: return FormatPointer(arg.PointerValue());
  case TKivFormatArg::String: break;
  }
  // For strings the precision truncates: "%.3s" of "abcdef" gives "abc".
  return spec.Precision >= 0 ? arg.StringValue().left(spec.Precision) : arg.StringValue();
}

QString Justified(const QString &text, const TFormatSpecifier &spec)
{
  // A width never truncates; text longer than the width is returned whole.
  if (spec.Width <= text.size())
    return text;
  const QString blanks(spec.Width - text.size(), QLatin1Char(' '));
  return spec.LeftAligned ? text + blanks : blanks + text;
}

} // namespace

quint64 TKivFormatArg::UnsignedValue() const
{
  if (fKind == Unsigned)
    return fUnsigned;
  // A negative int is reinterpreted at 32 bits, so -1 gives 4294967295, while -1 stored as a
  // 64-bit value gives 18446744073709551615.
  if (fBits == 32)
    return static_cast<quint32>(fSigned);
  return static_cast<quint64>(fSigned);
}

QString KivFormat(const QString &format, std::initializer_list<TKivFormatArg> args)
{
  QString result;
  result.reserve(format.size());
  TFormatStrGobbler gobbler(format);
  int next = 0;
  while (gobbler.Next()) {
    if (gobbler.Piece() == TFormatStrGobbler::Text) {
      result += gobbler.Written();
      continue;
    }
    if (gobbler.Piece() == TFormatStrGobbler::Percent) {
      result += QLatin1Char('%');
      continue;
    }
    const TFormatSpecifier &spec = gobbler.Spec();
    // The position of an unindexed specifier follows the previous specifier, whether that one was
    // indexed or not: in "%1:s %s" the second specifier takes argument 2.
    const int index = spec.HasIndex() ? spec.Index : next;
    next = index + 1;
    // These failures are reported through KivFormatOwnMessage, which keeps a broken translation of
    // the message itself from failing again here.
    if (index >= int(args.size()))
      throw EKivError(
          KivFormatOwnMessage(QT_TRANSLATE_NOOP("QObject", "Format \"%s\": no argument %d for %s."), {format, index, spec.Text}));
    const TKivFormatArg &arg = *(args.begin() + index);
    if (FormatClassOf(spec.Type, spec.Text) != ClassOf(arg.Kind()))
      throw EKivError(KivFormatOwnMessage(QT_TRANSLATE_NOOP("QObject", "Format \"%s\": %s does not fit argument %d (%s)."),
                                          {format, spec.Text, index, FormatClassName(ClassOf(arg.Kind()))}));
    result += Justified(FormatOne(spec, arg), spec);
  }
  return result;
}

QString KivFormatOwnMessage(const char *sourceText, std::initializer_list<TKivFormatArg> args)
{
  // While a translated message is being formatted, reporting is true. If that formatting fails,
  // the nested call from KivFormat's error path goes straight to the English text. The flag is per
  // thread.
  static thread_local bool reporting = false;
  if (!reporting) {
    reporting = true;
    try {
      QString message = KivFormat(QCoreApplication::translate("QObject", sourceText), args);
      reporting = false;
      return message;
    } catch (const EKivError &) {
      reporting = false;
    }
  }
  return KivFormat(QString::fromUtf8(sourceText), args);
}
