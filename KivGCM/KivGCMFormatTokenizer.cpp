/*
 * Turns a format text into tokens in one left-to-right pass. Blanks and control characters are
 * skipped, and words become identifiers, the and/or operators or line breaks. Adjacent quoted
 * pieces and #nn codes join into one literal, and single characters map to operators and
 * punctuation. At the first malformed token an Error token carrying the message ends the list in
 * place of End, so the tokens before it are still produced.
 */
#include "KivGCM/KivGCMFormatTokenizer.h"

#include "KivVCL/KivFormat.h"

#include <QObject>

namespace {

bool IsIdentifierStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsIdentifierPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

TGCMFormatToken Make(TGCMFormatToken::Kind kind, QString text = QString())
{
  TGCMFormatToken token;
  token.kind = kind;
  token.text = std::move(text);
  return token;
}

TGCMFormatToken IdentifierToken(const QString &word)
{
  // Keywords match in any letter case, so "AND", "Or" and "crlf" all count; CR and CRLF both give
  // "\r\n".
  if (word.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0)
    return Make(TGCMFormatToken::And, word);
  if (word.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0)
    return Make(TGCMFormatToken::Or, word);
  if (word.compare(QLatin1String("CR"), Qt::CaseInsensitive) == 0 || word.compare(QLatin1String("CRLF"), Qt::CaseInsensitive) == 0)
    return Make(TGCMFormatToken::LineBreak, QStringLiteral("\r\n"));
  TGCMFormatToken token = Make(TGCMFormatToken::Identifier, word);
  // Casing follows how the identifier is written: "CITY" gives Upper, "city" gives Lower and
  // "City" keeps the stored case.
  if (word == word.toUpper())
    token.casing = TGCMFormatToken::Upper;
  else if (word == word.toLower())
    token.casing = TGCMFormatToken::Lower;
  return token;
}

// A quoted literal, possibly joined to #nn character codes: 'It''s'#13#10'done'.
// Returns false with Message set when it is malformed.
bool ReadLiteral(const QString &text, qsizetype &pos, QString &value, QString &message)
{
  const qsizetype size = text.size();
  // Pieces with nothing between them join into one value: 'a'#65'b' reads as "aAb".
  while (pos < size && (text.at(pos) == QLatin1Char('\'') || text.at(pos) == QLatin1Char('#'))) {
    if (text.at(pos) == QLatin1Char('\'')) {
      ++pos;
      for (;;) {
        if (pos >= size) {
          message = QObject::tr("Unterminated string in format.");
          return false;
        }
        const QChar c = text.at(pos++);
        // Two quotes in a row add one quote and continue the piece; a single quote ends it.
        if (c != QLatin1Char('\''))
          value += c;
        else if (pos < size && text.at(pos) == QLatin1Char('\''))
          value += text.at(pos++);
        else
          break;
      }
    } else {
      const qsizetype start = ++pos;
      // Only ASCII digits are taken, since isDigit alone also accepts digits of other scripts.
      while (pos < size && text.at(pos).isDigit() && text.at(pos).unicode() < 128)
        ++pos;
      bool ok = false;
      const uint code = QStringView(text).mid(start, pos - start).toUInt(&ok);
      // A "#" with no digits fails toUInt, and codes above 0xFFFF are refused because each code
      // becomes one UTF-16 unit, so #70000 is an error.
      if (!ok || code > 0xFFFF) {
        message = QObject::tr("Invalid character code in format.");
        return false;
      }
      value += QChar(char16_t(code));
    }
  }
  return true;
}

} // namespace

QList<TGCMFormatToken> TGCMFormatTokenizer::Tokenize(const QString &text)
{
  QList<TGCMFormatToken> tokens;
  const qsizetype size = text.size();
  qsizetype pos = 0;
  for (;;) {
    // Every character at or below U+0020 and any other control character is skipped between
    // tokens.
    while (pos < size && (text.at(pos).unicode() <= 32 || text.at(pos).category() == QChar::Other_Control))
      ++pos;
    if (pos >= size) {
      tokens.append(Make(TGCMFormatToken::End));
      return tokens;
    }
    const QChar c = text.at(pos);
    // Unicode letters count, so accented words are identifiers; digits and "_" may follow the
    // first character.
    if (IsIdentifierStart(c)) {
      const qsizetype start = pos;
      while (pos < size && IsIdentifierPart(text.at(pos)))
        ++pos;
      tokens.append(IdentifierToken(text.mid(start, pos - start)));
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
      QString value, message;
      if (!ReadLiteral(text, pos, value, message)) {
        tokens.append(Make(TGCMFormatToken::Error, message));
        return tokens;
      }
      tokens.append(Make(TGCMFormatToken::Literal, value));
      continue;
    }
    ++pos;
    switch (c.unicode()) {
    case '(': tokens.append(Make(TGCMFormatToken::Open, QStringLiteral("("))); continue;
    case ')': tokens.append(Make(TGCMFormatToken::Close, QStringLiteral(")"))); continue;
    case '+': tokens.append(Make(TGCMFormatToken::Plus, QStringLiteral("+"))); continue;
    case '=': tokens.append(Make(TGCMFormatToken::Equal, QStringLiteral("="))); continue;
    case ':': tokens.append(Make(TGCMFormatToken::Colon, QStringLiteral(":"))); continue;
    case ';': tokens.append(Make(TGCMFormatToken::Semicolon, QStringLiteral(";"))); continue;
    case '[': tokens.append(Make(TGCMFormatToken::LeftBracket, QStringLiteral("["))); continue;
    case ']': tokens.append(Make(TGCMFormatToken::RightBracket, QStringLiteral("]"))); continue;
    // "<" on its own is an error; only "<>" is an operator.
    case '<':
      if (pos < size && text.at(pos) == QLatin1Char('>')) {
        ++pos;
        tokens.append(Make(TGCMFormatToken::NotEqual, QStringLiteral("<>")));
        continue;
      }
      tokens.append(Make(TGCMFormatToken::Error, QObject::tr("\"<\" must be followed by \">\" in format.")));
      return tokens;
    default:
      // A digit cannot start a token, so a number can stand only inside a quoted literal or as a
      // #nn code.
      if (c.isDigit())
        tokens.append(Make(TGCMFormatToken::Error, QObject::tr("Identifier expected.")));
      else
        tokens.append(Make(TGCMFormatToken::Error, KivFormat(QObject::tr("Invalid character \"%s\" in format."), {QString(c)})));
      return tokens;
    }
  }
}
