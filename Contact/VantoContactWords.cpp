#include "Contact/VantoContactWords.h"

#include <algorithm>

namespace VantoContactWords {

namespace {

bool IsWordCharacter(char32_t codePoint) { return QChar::isLetter(codePoint) || QChar::isDigit(codePoint); }

void AddSorted(QStringList &words, const QString &word)
{
  if (word.isEmpty())
    return;
  const auto at = std::lower_bound(words.begin(), words.end(), word);
  if (at == words.end() || *at != word)
    words.insert(at, word);
}

} // namespace

QString CutUnits(const QString &text, int units)
{
  if (text.size() <= units)
    return text;
  if (units > 0 && text.at(units - 1).isHighSurrogate())
    --units;
  return text.left(units);
}

QString CanonicalNumber(const QString &piece)
{
  bool ok = false;
  const int value = piece.toInt(&ok);
  if (!ok || value == 0)
    return piece;
  for (QChar c : piece)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return piece;
  return QString::number(value);
}

void Tokenize(const QString &text, bool compound, QStringList &words)
{
  QString compoundWord;
  QString piece;
  const auto endPiece = [&] {
    if (piece.isEmpty())
      return;
    const QString word = CanonicalNumber(piece.toUpper());
    AddSorted(words, word);
    if (compound && compoundWord.size() < MaxWordUnits)
      compoundWord += word;
    piece.clear();
  };
  for (int index = 0; index < text.size(); ++index) {
    const QChar c = text.at(index);
    char32_t codePoint = c.unicode();
    int units = 1;
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
      codePoint = QChar::surrogateToUcs4(c, text.at(index + 1));
      units = 2;
    } else if (c.isSurrogate()) {
      codePoint = 0; // a lone half of a pair is no character: it separates words
    }
    if (codePoint != 0 && IsWordCharacter(codePoint))
      piece += text.mid(index, units);
    else
      endPiece();
    index += units - 1;
  }
  endPiece();
  if (compound)
    AddSorted(words, CanonicalNumber(CutUnits(compoundWord, MaxWordUnits)));
}

QStringList Tokenize(const QString &text, bool compound)
{
  QStringList words;
  Tokenize(text, compound, words);
  return words;
}

void DropPrefixWords(QStringList &words)
{
  QStringList kept;
  kept.reserve(words.size());
  for (int index = 0; index < words.size(); ++index)
    if (index + 1 == words.size() || !words.at(index + 1).startsWith(words.at(index)))
      kept << words.at(index);
  words.swap(kept);
}

} // namespace VantoContactWords
