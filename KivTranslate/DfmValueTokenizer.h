#pragma once

#include <QString>

// Reads the tokens of a property value of a form text: strings (quoted parts, in which a
// doubled apostrophe stands for one, and "#" decimal character codes, written next to each
// other), single symbols ("+", "(", ")", ...) and words (names and numbers). Blanks and line
// breaks separate tokens.
class TDfmValueTokenizer
{
public:
  enum TToken { End, String, Symbol, Word };

  explicit TDfmValueTokenizer(const QString &value) : fValue(value) {}

  // Reads the next token. An unterminated quoted part or a "#" without digits fails.
  TToken Next();
  TToken Token() const { return fToken; }
  // The string's characters, the symbol or the word.
  const QString &Text() const { return fText; }
  bool IsSymbol(QChar symbol) const { return fToken == Symbol && fText == symbol; }

  // Reads a string expression starting at the current token: a string, then as long as the
  // next token is "+", another string ("String expected" otherwise). Leaves the token after it.
  QString ReadStringExpression();

private:
  void ReadString();

  QString fValue;
  qsizetype fPosition = 0;
  TToken fToken = End;
  QString fText;
};
