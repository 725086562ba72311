#pragma once

#include <QString>
#include <QStringList>

// How contact texts are cut into the words of the search index.
namespace VantoContactWords {

// Words are stored and compared over at most this many UTF-16 code units.
constexpr int MaxWordUnits = 16;

// Text cut to at most Units code units, one less where the cut would leave the first half
// of a surrogate pair alone.
QString CutUnits(const QString &text, int units);

// A piece of digits that reads as a non-zero integer without its leading zeros; any other
// piece as it stands.
QString CanonicalNumber(const QString &piece);

// Adds the words of Text to Words (sorted, without duplicates): the text is cut at every
// character that is not a letter or digit, each piece upper-cased and numbers made
// canonical. With Compound, the pieces run together (while the run is shorter than the
// word length before a piece is appended) are added as one more word, cut to the word length.
void Tokenize(const QString &text, bool compound, QStringList &words);
QStringList Tokenize(const QString &text, bool compound);

// Removes every word that is a prefix of the word sorted right after it: for a prefix
// search it adds nothing. Words must be sorted.
void DropPrefixWords(QStringList &words);

} // namespace VantoContactWords
