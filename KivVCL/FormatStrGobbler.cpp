/*
 * Splits a format string into pieces, one per call of Next: plain text, a doubled percent, or a
 * specifier parsed into index, alignment, width, precision and type. fStart and fEnd bound the
 * current piece, and each call starts where the last one ended, so pieces are visited only
 * forward. FormatClassOf and FormatClassName map a type letter to its kind of argument and that
 * kind's name. A malformed specifier throws EKivError through Invalid, whose message quotes the
 * format from the piece's start.
 */
#include "KivVCL/FormatStrGobbler.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QObject>

namespace {

// Longer digit runs are rejected, which also keeps toInt within the int range.
constexpr int MaxDigits = 6;

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

TFormatClass FormatClassOf(QChar type, const QString &written)
{
  // Case is ignored, so 'd' and 'D' both give Integer.
  switch (type.toUpper().unicode()) {
  case 'D':
  case 'U':
  case 'X': return TFormatClass::Integer;
  case 'E':
  case 'F':
  case 'G':
  case 'M':
  case 'N': return TFormatClass::Float;
  case 'P': return TFormatClass::Pointer;
  case 'S': return TFormatClass::String;
  default: throw EKivError(QStringLiteral("Internal Error: Unexpected format type (%1)").arg(written));
  }
}

QString FormatClassName(TFormatClass formatClass)
{
  switch (formatClass) {
  case TFormatClass::Integer: return QStringLiteral("integer");
  case TFormatClass::Float: return QStringLiteral("floating point");
  case TFormatClass::Pointer: return QStringLiteral("pointer");
  case TFormatClass::String: break;
  }
  return QStringLiteral("string");
}

bool TFormatStrGobbler::Next()
{
  fStart = fEnd;
  const qsizetype length = fFormat.size();
  if (fStart >= length)
    return false;
  if (fFormat[fStart] != QLatin1Char('%')) {
    fPiece = Text;
    // A text piece runs up to the next percent sign or to the end.
    fEnd = fFormat.indexOf(QLatin1Char('%'), fStart);
    if (fEnd < 0)
      fEnd = length;
    return true;
  }
  // A percent at the end, or one followed by a space, is kept as a single character of text, not a
  // specifier.
  if (fStart + 1 >= length || fFormat[fStart + 1] == QLatin1Char(' ')) {
    fPiece = Text;
    fEnd = fStart + 1;
    return true;
  }
  if (fFormat[fStart + 1] == QLatin1Char('%')) {
    fPiece = Percent;
    fEnd = fStart + 2;
    return true;
  }
  fPiece = Specifier;
  ReadSpecifier();
  return true;
}

// Reads 1 to 6 digits at Position (which moves past them); -1 when there is no digit.
int TFormatStrGobbler::ReadNumber(qsizetype &position) const
{
  const qsizetype first = position;
  while (position < fFormat.size() && IsDigit(fFormat[position]))
    ++position;
  if (position == first)
    return -1;
  if (position - first > MaxDigits)
    Invalid();
  return QStringView(fFormat).mid(first, position - first).toInt();
}

void TFormatStrGobbler::ReadSpecifier()
{
  fSpec = TFormatSpecifier();
  qsizetype position = fStart + 1;
  const auto at = [&](char c) { return position < fFormat.size() && fFormat[position] == QLatin1Char(c); };

  int number = ReadNumber(position);
  // A number followed by ':' is the argument index. In "%1:-8.2f" that is index 1, then
  // left-aligned, width 8, precision 2 and type F.
  if (number >= 0 && at(':')) {
    fSpec.Index = number;
    ++position;
    number = -1;
  }
  // '-' is only read when no width number came first, so "%8-d" fails at the type check.
  if (number < 0) {
    if (at('-')) {
      fSpec.LeftAligned = true;
      ++position;
    }
    number = ReadNumber(position);
  }
  // -1 means no width was given.
  fSpec.Width = number;
  if (at('.')) {
    ++position;
    fSpec.Precision = ReadNumber(position);
    // A '.' must be followed by digits.
    if (fSpec.Precision < 0)
      Invalid();
  }
  if (position >= fFormat.size())
    Invalid();
  // Type letters are stored in upper case.
  const QChar type = fFormat[position].toUpper();
  if (!QStringLiteral("DEFGMNPSUX").contains(type))
    Invalid();
  fSpec.Type = type;
  fEnd = position + 1;
  // Text keeps the whole specifier as written, from '%' to the type letter.
  fSpec.Text = fFormat.mid(fStart, fEnd - fStart);
}

void TFormatStrGobbler::Invalid() const
{
  // The message shows the format from the start of the failing specifier to its end.
  throw EKivError(KivFormatOwnMessage(QT_TRANSLATE_NOOP("QObject", "Invalid Format Specifier: %s"), {fFormat.mid(fStart)}));
}
