/*
 * Derives resource string names from texts. KivResourceStringIdentifier makes an "S"-prefixed
 * CamelCase base from a text, and NameUnit numbers the texts of one unit that share a base.
 * KivBuildResourceStringTable gives each distinct text one unit, names each unit's texts, then
 * sorts by name and numbers the entries from 1. Sorting at each step makes the result independent
 * of input order.
 */
#include "KivTranslate/KivResourceStringNames.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

constexpr int MaxWords = 6;
constexpr int EnoughCharacters = 32;

bool IsAsciiLetterOrDigit(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'); }

// Identifiers of one unit: the first text (in text order) of each base keeps the base,
// the others get the lowest free number behind it.
void NameUnit(const QString &unit, QStringList texts, QList<TKivResourceString> &table)
{
  // Sorting first means text order decides which text keeps the bare base and which number each
  // other text gets.
  std::sort(texts.begin(), texts.end());
  QMap<QString, QStringList> byBase; // identifier -> its texts in order
  for (const QString &text : texts)
    byBase[KivResourceStringIdentifier(text)].append(text);
  // All bare bases are reserved before numbering. If "Open" and "Open..." both give SOpen and
  // "Open 2" gives SOpen2, the second SOpen text becomes SOpen3.
  QSet<QString> used;
  for (auto it = byBase.cbegin(); it != byBase.cend(); ++it)
    used.insert(it.key());
  for (auto it = byBase.cbegin(); it != byBase.cend(); ++it) {
    table.append({0, unit + u'_' + it.key(), it.value().first()});
    int number = 2;
    for (qsizetype i = 1; i < it.value().size(); ++i) {
      while (used.contains(it.key() + QString::number(number)))
        ++number;
      const QString identifier = it.key() + QString::number(number);
      used.insert(identifier);
      table.append({0, unit + u'_' + identifier, it.value().at(i)});
    }
  }
}

} // namespace

QString KivResourceStringIdentifier(const QString &text)
{
  // Strips format specifiers and the characters &, ' and ’, so "Can't open %s" becomes "Cant open
  // " and then "SCantOpen".
  static const QRegularExpression specifiers(QStringLiteral("%(\\d{1,6}:)?-?\\d{0,6}(\\.\\d{1,6})?[dDeEfFgGmMnNpPsSuUxX]|[&'\u2019]"));
  const QString plain = QString(text).remove(specifiers);
  QString identifier = QStringLiteral("S");
  int words = 0;
  bool inWord = false;
  for (const QChar c : plain) {
    if (IsAsciiLetterOrDigit(c)) {
      // The limits only stop a new word, and a word already begun is finished, so the result can
      // pass 32 characters.
      if (!inWord && (words == MaxWords || identifier.size() >= EnoughCharacters))
        break;
      words += inWord ? 0 : 1;
      identifier += inWord ? c : c.toUpper();
      inWord = true;
    } else if (c.unicode() < 0x80 || !c.isLetterOrNumber()) {
      inWord = false; // other letters are left out without ending the word
    }
  }
  return identifier;
}

QList<TKivResourceString> KivBuildResourceStringTable(const QList<TKivSourceText> &texts)
{
  // A text used by several units goes to the unit name that compares smallest, whatever the input
  // order.
  QMap<QString, QString> unitOfText; // each text in the unit that sorts first
  for (const TKivSourceText &t : texts) {
    auto it = unitOfText.find(t.Text);
    if (it == unitOfText.end())
      unitOfText.insert(t.Text, t.Unit);
    else if (t.Unit < it.value())
      it.value() = t.Unit;
  }
  QMap<QString, QStringList> textsOfUnit;
  for (auto it = unitOfText.cbegin(); it != unitOfText.cend(); ++it)
    textsOfUnit[it.value()].append(it.key());

  QList<TKivResourceString> table;
  for (auto it = textsOfUnit.cbegin(); it != textsOfUnit.cend(); ++it)
    NameUnit(it.key(), it.value(), table);
  // Ids follow the sorted names, so the same set of unit-text pairs always gives the same ids.
  std::sort(table.begin(), table.end(), [](const TKivResourceString &a, const TKivResourceString &b) { return a.Name < b.Name; });
  for (qsizetype i = 0; i < table.size(); ++i)
    table[i].Id = int(i + 1);
  return table;
}
