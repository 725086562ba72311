/*
 * Turns a C++ source into a flat list of tokens, then finds the translation calls whose text
 * arguments are string literals. TTokenizer walks the bytes once. It skips blanks and comments,
 * decodes plain and prefixed string literals into UTF-8 bytes and takes raw strings as they stand.
 * Numbers and character literals become Other tokens, so their contents are never read as calls.
 * TCallReader then looks for a known name followed by "(" and reads the literal arguments up to
 * the one that holds the text. Both classes keep references, so the bytes and the token list must
 * outlive them.
 */
#include "KivTranslate/KivSourceTextScanner.h"

#include <QList>

namespace {

// The source as the tokens that matter here; everything else is a one-character punctuator.
struct TToken {
  // Other marks numbers and character literals; their Text stays empty because nothing reads it.
  enum TKind { Identifier, Literal, Punctuator, Other } Kind;
  QByteArray Text; // the identifier, the punctuator, or the literal's decoded bytes
};

// Bytes from 0x80 up count as identifier characters, so a UTF-8 name stays one identifier.
bool IsIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || uchar(c) >= 0x80; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || IsDigit(c); }
int HexValue(char c)
{
  if (IsDigit(c))
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Encodes one code point as UTF-8 through QString; for example, code 0xE9 gives the two bytes C3
// A9.
void AppendUtf8(QByteArray &out, char32_t code)
{
  const char32_t one[] = {code};
  out += QString::fromUcs4(one, 1).toUtf8();
}

class TTokenizer
{
public:
  explicit TTokenizer(const QByteArray &source) : fSource(source), fAt(0), fSize(source.size()) {}

  QList<TToken> Tokens()
  {
    QList<TToken> tokens;
    // Each branch below moves fAt forward by at least one byte, so the loop always ends.
    while (SkipBlanksAndComments()) {
      const char c = fSource[fAt];
      // A word is read before it is known to be a literal prefix; IdentifierOrPrefixedLiteral
      // decides once the next byte is known.
      if (IsIdentifierStart(c))
        tokens.append(IdentifierOrPrefixedLiteral());
      else if (IsDigit(c) || (c == '.' && IsDigit(Peek(1))))
        tokens.append(Number());
      else if (c == '"')
        tokens.append({TToken::Literal, QuotedLiteral()});
      else if (c == '\'')
        tokens.append(CharacterLiteral());
      else
        tokens.append({TToken::Punctuator, QByteArray(1, fSource[fAt++])});
    }
    return tokens;
  }

private:
  // Past the end this returns '\0', which none of the callers' tests match.
  char Peek(qsizetype ahead) const { return fAt + ahead < fSize ? fSource[fAt + ahead] : '\0'; }

  bool SkipBlanksAndComments()
  {
    while (fAt < fSize) {
      const char c = fSource[fAt];
      if (c == '/' && Peek(1) == '/') {
        // The comment stops before its newline, which the next pass then skips as a blank.
        while (fAt < fSize && fSource[fAt] != '\n')
          fAt += fSource[fAt] == '\\' ? 2 : 1; // a backslash at the end of the line continues the comment
      } else if (c == '/' && Peek(1) == '*') {
        const qsizetype end = fSource.indexOf("*/", fAt + 2);
        fAt = end < 0 ? fSize : end + 2;
      } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || (c == '\\' && Peek(1) == '\n')) {
        ++fAt;
      } else {
        return true;
      }
    }
    return false;
  }

  TToken IdentifierOrPrefixedLiteral()
  {
    const qsizetype start = fAt;
    while (fAt < fSize && IsIdentifierChar(fSource[fAt]))
      ++fAt;
    const QByteArray word = fSource.mid(start, fAt - start);
    // Peek(0) is the byte right after the word, so a prefix counts only when the quote follows
    // with no space: L"x" is a literal, but in L "x" the L is an identifier.
    const char next = Peek(0);
    static const QList<QByteArray> stringPrefixes{"u8", "u", "U", "L"};
    static const QList<QByteArray> rawPrefixes{"R", "u8R", "uR", "UR", "LR"};
    if (next == '"' && stringPrefixes.contains(word))
      return {TToken::Literal, QuotedLiteral()};
    if (next == '"' && rawPrefixes.contains(word))
      return {TToken::Literal, RawLiteral()};
    if (next == '\'' && stringPrefixes.contains(word))
      return CharacterLiteral();
    return {TToken::Identifier, word};
  }

  // A preprocessing number, digit separators and exponent signs included.
  TToken Number()
  {
    ++fAt;
    while (fAt < fSize) {
      const char c = fSource[fAt];
      // A sign belongs to the number only right after an exponent letter: in 1e+5 the + is taken,
      // in 1+5 it ends the number.
      if ((c == '+' || c == '-') && QByteArray("eEpP").contains(fSource[fAt - 1]))
        ++fAt;
      else if (c == '\'' && IsIdentifierChar(Peek(1)))
        fAt += 2;
      else if (IsIdentifierChar(c) || c == '.')
        ++fAt;
      else
        break;
    }
    return {TToken::Other, QByteArray()};
  }

  TToken CharacterLiteral()
  {
    ++fAt;
    // An escape skips two bytes, so \' does not end the literal; a newline ends an unclosed one.
    while (fAt < fSize && fSource[fAt] != '\'' && fSource[fAt] != '\n')
      fAt += fSource[fAt] == '\\' ? 2 : 1;
    // Steps over the closing quote, or over the newline of an unclosed literal.
    ++fAt;
    return {TToken::Other, QByteArray()};
  }

  // "...": the bytes the compiler puts into a narrow literal in UTF-8.
  QByteArray QuotedLiteral()
  {
    // Prefixed literals come here too, so L"x" and u8"x" give the same UTF-8 bytes as "x".
    QByteArray bytes;
    ++fAt;
    while (fAt < fSize && fSource[fAt] != '"' && fSource[fAt] != '\n') {
      if (fSource[fAt] == '\\')
        Escape(bytes);
      else
        bytes += fSource[fAt++];
    }
    ++fAt;
    return bytes;
  }

  void Escape(QByteArray &bytes)
  {
    ++fAt; // the backslash
    const char c = Peek(0);
    ++fAt;
    switch (c) {
    case 'n': bytes += '\n'; return;
    case 't': bytes += '\t'; return;
    case 'r': bytes += '\r'; return;
    case 'a': bytes += '\a'; return;
    case 'b': bytes += '\b'; return;
    case 'f': bytes += '\f'; return;
    case 'v': bytes += '\v'; return;
    case '\n': return; // a continued line
    case '\r':
      if (Peek(0) == '\n')
        ++fAt;
      return;
    // Takes every following hex digit but keeps only the low 8 bits: \x141 goes 0x1, 0x14, 0x141
    // and gives 0x41.
    case 'x': {
      int value = 0;
      while (HexValue(Peek(0)) >= 0)
        value = (value * 16 + HexValue(fSource[fAt++])) & 0xFF;
      bytes += char(value);
      return;
    }
    case 'u':
    case 'U': {
      char32_t code = 0;
      // Reads at most 4 (u) or 8 (U) digits, and fewer when a non-hex byte comes first.
      for (int i = 0; i < (c == 'u' ? 4 : 8) && HexValue(Peek(0)) >= 0; ++i)
        code = code * 16 + char32_t(HexValue(fSource[fAt++]));
      AppendUtf8(bytes, code);
      return;
    }
    default:
      // Reads up to three octal digits: \101 gives 'A', and \0 gives a zero byte.
      if (c >= '0' && c <= '7') {
        int value = c - '0';
        for (int i = 0; i < 2 && Peek(0) >= '0' && Peek(0) <= '7'; ++i)
          value = value * 8 + (fSource[fAt++] - '0');
        bytes += char(value & 0xFF);
      } else {
        bytes += c; // \" \' \? \\ and the escapes the compiler would refuse
      }
    }
  }

  // R"delimiter(...)delimiter"
  QByteArray RawLiteral()
  {
    // On entry fAt is at the opening quote. The delimiter runs from after that quote to the first
    // '('; with no '(' the rest of the source is consumed.
    const qsizetype open = fSource.indexOf('(', fAt);
    if (open < 0) {
      fAt = fSize;
      return QByteArray();
    }
    // For R"xy(a)xy", the delimiter "xy" makes the closing sequence )xy" and the bytes "a".
    const QByteArray closing = ')' + fSource.mid(fAt + 1, open - fAt - 1) + '"';
    const qsizetype close = fSource.indexOf(closing, open + 1);
    const qsizetype end = close < 0 ? fSize : close;
    const QByteArray bytes = fSource.mid(open + 1, end - open - 1);
    // A raw literal that is never closed consumes the rest of the source.
    fAt = close < 0 ? fSize : close + closing.size();
    return bytes;
  }

  const QByteArray &fSource;
  qsizetype fAt;
  const qsizetype fSize;
};

// Which argument of a call holds the text: 0 for tr-like calls, 1 after a context.
int TextArgument(const QByteArray &name)
{
  // The text is the first argument of these names and the second of the ones below, after the
  // context.
  static const QList<QByteArray> trLike{"tr", "trUtf8", "QT_TR_NOOP", "QT_TR_NOOP_UTF8", "QT_TR_N_NOOP"};
  static const QList<QByteArray> translateLike{"translate",           "QT_TRANSLATE_NOOP",   "QT_TRANSLATE_NOOP3", "QT_TRANSLATE_NOOP_UTF8",
                                               "QT_TRANSLATE_N_NOOP", "QT_TRANSLATE_N_NOOP3"};
  if (trLike.contains(name))
    return 0;
  if (translateLike.contains(name))
    return 1;
  return -1;
}

class TCallReader
{
public:
  explicit TCallReader(const QList<TToken> &tokens) : fTokens(tokens) {}

  QStringList Texts()
  {
    QStringList texts;
    // Stops one token early because a call needs a "(" after its name.
    for (qsizetype i = 0; i + 1 < fTokens.size(); ++i) {
      const TToken &t = fTokens[i];
      // Any identifier spelled exactly tr qualifies, whether qualified as QObject::tr or reached
      // through obj.tr; an identifier such as mytr is a different token and never matches.
      if (t.Kind != TToken::Identifier || !IsPunctuator(i + 1, '('))
        continue;
      const int textArgument = TextArgument(t.Text);
      if (textArgument < 0)
        continue;
      qsizetype at = i + 2;
      QByteArray text;
      bool plain = true;
      // Each argument up to the text one must be literals followed by "," or ")". In
      // translate("Ctx", "Open") the first pass reads "Ctx" and the second "Open". JoinedLiteral
      // clears Text each time, so only the last argument read is kept. tr(name) is skipped because
      // name is an identifier.
      for (int argument = 0; argument <= textArgument && plain; ++argument) {
        plain = JoinedLiteral(at, text) && (IsPunctuator(at, ',') || IsPunctuator(at, ')'));
        // Steps over the "," or ")" that ended the argument.
        ++at;
      }
      if (plain)
        texts.append(QString::fromUtf8(text));
    }
    return texts;
  }

private:
  bool IsPunctuator(qsizetype at, char c) const
  {
    // Punctuator texts are always one byte, so [0] is the whole text.
    return at < fTokens.size() && fTokens[at].Kind == TToken::Punctuator && fTokens[at].Text[0] == c;
  }

  // Adjacent literals from At on; At ends on the token after them.
  bool JoinedLiteral(qsizetype &at, QByteArray &text) const
  {
    text.clear();
    const qsizetype start = at;
    for (; at < fTokens.size() && fTokens[at].Kind == TToken::Literal; ++at)
      text += fTokens[at].Text;
    // False when the token at At is not a literal; At is then left unchanged.
    return at > start;
  }

  const QList<TToken> &fTokens;
};

} // namespace

QStringList KivScanTranslatableTexts(const QByteArray &source)
{
  // The tokens are kept in a local because TCallReader only holds a reference to them.
  const QList<TToken> tokens = TTokenizer(source).Tokens();
  return TCallReader(tokens).Texts();
}
