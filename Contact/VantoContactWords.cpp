/*
 * Cuts contact text into upper-cased search words that are kept sorted and free of duplicates.
 * Tokenize walks the UTF-16 units, reading a surrogate pair as one code point, and ends a piece at
 * each character that is not a letter or digit. Each piece goes through CanonicalNumber, then
 * AddSorted puts it in place by binary search. With compound, the pieces also build one joined
 * word, which CutUnits trims so that no high surrogate is left at the end. DropPrefixWords then
 * thins the sorted list for prefix searching.
 */
#include "Contact/VantoContactWords.h"

#include <algorithm>

namespace VantoContactWords {

namespace {

bool IsWordCharacter(char32_t codePoint) { return QChar::isLetter(codePoint) || QChar::isDigit(codePoint); }

void AddSorted(QStringList &words, const QString &word)
{
  if (word.isEmpty())
    return;
  // A binary search keeps Words in order and skips a word already there; this works only if Words
  // is sorted when it comes in.
  const auto at = std::lower_bound(words.begin(), words.end(), word);
  if (at == words.end() || *at != word)
    words.insert(at, word);
}

} // namespace

QString CutUnits(const QString &text, int units)
{
  if (text.size() <= units)
    return text;
  // Example: "ab" followed by one emoji is 4 units (a, b, high half, low half); a cut to 3 would
  // end on the high half, so 2 units, "ab", come back.
  if (units > 0 && text.at(units - 1).isHighSurrogate())
    --units;
  return text.left(units);
}

QString CanonicalNumber(const QString &piece)
{
  // Only a piece that starts with an ASCII digit can be a number; the loop below also requires
  // every unit to be '0' to '9'.
  if (piece.isEmpty() || piece.front() < QLatin1Char('0') || piece.front() > QLatin1Char('9'))
    return piece;
  bool ok = false;
  const int value = piece.toInt(&ok);
  // Example: "007" becomes "7". "000" stays as it is because its value is 0, and a piece too large
  // for an int fails toInt and also stays.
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
  qsizetype pieceStart = -1;
  const auto endPiece = [&](qsizetype end) {
    if (pieceStart < 0)
      return;
    const QString word = CanonicalNumber(text.mid(pieceStart, end - pieceStart).toUpper());
    AddSorted(words, word);
    // The length is checked before the append, so the joined word can run past MaxWordUnits by one
    // piece; CutUnits at the end trims it. Example: pieces "AB12" and "CD" add "AB12", "CD" and
    // "AB12CD".
    if (compound && compoundWord.size() < MaxWordUnits)
      compoundWord += word;
    pieceStart = -1;
  };
  for (qsizetype index = 0; index < text.size(); ++index) {
    const QChar c = text.at(index);
    bool isWordCharacter = false;
    qsizetype units = 1;
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
      isWordCharacter = IsWordCharacter(QChar::surrogateToUcs4(c, text.at(index + 1)));
      units = 2;
    } else if (!c.isSurrogate()) {
      isWordCharacter = IsWordCharacter(c.unicode()); // a lone half of a pair separates words
    }
    if (isWordCharacter) {
      if (pieceStart < 0)
        pieceStart = index;
    } else {
      endPiece(index);
    }
    // Moves past the low half of a pair that was already read above.
    index += units - 1;
  }
  endPiece(text.size());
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
