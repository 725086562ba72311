/*
 * Splits a form property value into tokens on demand. Each Next call skips blanks, then reads a
 * string run, a one-character symbol or a word, and stores its kind and text for the caller. A
 * string run joins quoted parts and # codes written with no blanks between them.
 * ReadStringExpression chains such runs with plus signs.
 */
#include "KivTranslate/DfmValueTokenizer.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QObject>

namespace {

// Dots and hyphens belong to words, so "Title.Caption" and "-1" each read as one word.
bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('-'); }

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

[[noreturn]] void StringExpected() { throw EKivError(QObject::tr("String expected")); }

} // namespace

TDfmValueTokenizer::TToken TDfmValueTokenizer::Next()
{
  // Every character up to code 32, CR and LF included, separates tokens.
  while (fPosition < fValue.size() && fValue[fPosition].unicode() <= ' ')
    ++fPosition;
  fText.clear();
  if (fPosition >= fValue.size())
    return fToken = End;
  const QChar c = fValue[fPosition];
  if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
    ReadString();
    return fToken = String;
  }
  if (!IsWordCharacter(c)) {
    fText = c;
    ++fPosition;
    return fToken = Symbol;
  }
  const qsizetype start = fPosition;
  while (fPosition < fValue.size() && IsWordCharacter(fValue[fPosition]))
    ++fPosition;
  fText = fValue.mid(start, fPosition - start);
  return fToken = Word;
}

void TDfmValueTokenizer::ReadString()
{
  for (;;) {
    if (fPosition >= fValue.size())
      return;
    if (fValue[fPosition] == QLatin1Char('\'')) {
      ++fPosition;
      for (;;) {
        if (fPosition >= fValue.size() || fValue[fPosition] == QLatin1Char('\r') || fValue[fPosition] == QLatin1Char('\n'))
          throw EKivError(QObject::tr("Unterminated string"));
        const QChar c = fValue[fPosition++];
        if (c != QLatin1Char('\'')) {
          fText += c;
        } else if (fPosition < fValue.size() && fValue[fPosition] == QLatin1Char('\'')) {
          fText += c;
          ++fPosition;
        } else {
          break;
        }
      }
    } else if (fValue[fPosition] == QLatin1Char('#')) {
      const qsizetype start = ++fPosition;
      // At most seven digits are taken. When a digit run is longer, the string ends there and the
      // remaining digits start a new word token.
      while (fPosition < fValue.size() && IsAsciiDigit(fValue[fPosition]) && fPosition - start < 7)
        ++fPosition;
      bool ok = false;
      const uint code = QStringView(fValue).mid(start, fPosition - start).toUInt(&ok);
      // An empty digit run fails toUInt, so a "#" with no digits is refused here, as are codes
      // above 0x10FFFF.
      if (!ok || code > 0x10FFFF)
        throw EKivError(KivFormat(QObject::tr("Invalid character code in \"%s\""), {fValue}));
      // Codes up to 65535 are UTF-16 units (a pair of surrogates is written as two codes).
      if (code <= 0xFFFF)
        fText += QChar(char16_t(code));
      else
        fText += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
    } else {
      return;
    }
  }
}

QString TDfmValueTokenizer::ReadStringExpression()
{
  if (fToken != String)
    StringExpected();
  QString text = fText;
  // The loop stops at the first token that is not "+" and leaves it current for the caller; for
  // example, 'a' + 'b' yields "ab".
  while (Next() == Symbol && fText == QLatin1String("+")) {
    if (Next() != String)
      StringExpected();
    text += fText;
  }
  return text;
}
