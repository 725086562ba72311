// The search adds points up in arrays by contact slot and sorts only the best results; this
// checks it against the plain form of the rules (a hash of points per contact, every result
// sorted) on a random index, for one to four words, matching any or narrowly.

#include "Contact/VantoContactSearchCache.h"
#include "Contact/VantoContactWords.h"

#include <QHash>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The points one typed word gives each contact: k + 1 for the longest prefix of length k it
// shares with one of the contact's words.
QHash<int, int> ReferenceWordPoints(const TWordList &words, const TWordMapList &map, const QString &word)
{
  // The map is inverted into word ID to contacts so each indexed word can hand its points to its
  // contacts.
  QHash<int, QList<int>> contactsOfWord;
  for (int entry = 0; entry < map.Count(); ++entry)
    contactsOfWord[map.WordIDAt(entry)] << map.ContactIDAt(entry);
  QHash<int, int> points;
  for (int index = 0; index < words.Count(); ++index) {
    const QString indexed = words.Word(index);
    int shared = 0;
    // Counts the common leading characters; a contact keeps shared + 1 only if it beats what
    // another of its words gave, so typed SM against SMYTHE shares 2 and gives 3.
    while (shared < word.size() && shared < indexed.size() && word.at(shared) == indexed.at(shared))
      ++shared;
    if (shared == 0)
      continue;
    for (int contactID : contactsOfWord.value(words.WordID(index))) {
      int &stored = points[contactID];
      stored = std::max(stored, shared + 1);
    }
  }
  return points;
}

struct ReferenceResult {
  QHash<int, int> points;
  int maxScore = 0;
};

// Name words and then address words are applied in turn, sharing one seeded flag. The first word
// overall seeds the points; when matchAny is false, each later word keeps only the contacts it
// also reaches and adds to them, so an address word can narrow a name result.
ReferenceResult ReferenceSearch(const TVantoContactSearchCache &cache, const QString &name, const QString &address, bool matchAny)
{
  ReferenceResult result;
  bool seeded = false;
  const auto group = [&](const TWordList &words, const TWordMapList &map, const QString &text) {
    for (const QString &typed : VantoContactWords::Tokenize(text, false)) {
      const QString word = VantoContactWords::CutUnits(typed, VantoContactWords::MaxWordUnits);
      // Each word adds its cut length plus one, the points a contact gets when the whole typed
      // word is a prefix of one of its words.
      result.maxScore += int(word.size()) + 1;
      const QHash<int, int> points = ReferenceWordPoints(words, map, word);
      // A first word that reaches nobody still seeds, so when matching narrowly no later word
      // finds anything to keep.
      if (!seeded || matchAny) {
        seeded = true;
        for (auto it = points.constBegin(); it != points.constEnd(); ++it)
          result.points[it.key()] += it.value();
        continue;
      }
      for (auto it = result.points.begin(); it != result.points.end();)
        if (points.contains(it.key())) {
          it.value() += points.value(it.key());
          ++it;
        } else
          it = result.points.erase(it);
    }
  };
  group(cache.NameWords(), cache.NameMap(), name);
  group(cache.AddressWords(), cache.AddressMap(), address);
  return result;
}

QStringList ReferenceTop(const ReferenceResult &result, int count, int minRank, const QList<int> &excluded)
{
  // Hits below minRank or in excluded are dropped, the rest sorted by points descending and then
  // ContactID ascending, and the first count kept.
  QList<std::pair<int, int>> hits; // points, ContactID
  for (auto it = result.points.constBegin(); it != result.points.constEnd(); ++it)
    if (TVantoContactSearchCache::Rank(it.value(), result.maxScore) >= minRank && !excluded.contains(it.key()))
      hits.append({it.value(), it.key()});
  std::sort(hits.begin(), hits.end(),
            [](const auto &l, const auto &r) { return l.first != r.first ? l.first > r.first : l.second < r.second; });
  QStringList lines;
  for (const auto &[points, contactID] : hits.mid(0, count))
    lines << QStringLiteral("%1:%2").arg(contactID).arg(points);
  return lines;
}

TEST(ContactSearch, AnEmptyCacheFindsNothing)
{
  TVantoContactSearchCache cache;
  TContactPointList result;
  // Even with nothing indexed, the maximum is counted from the typed words alone: (5 + 1) + (3 +
  // 1) = 10.
  EXPECT_EQ(cache.SearchCached("smith", "elm", true, result), 10);
  EXPECT_EQ(result.Count(), 0);
  EXPECT_TRUE(cache.TopHits(result, 10, 50).isEmpty());
}

TEST(ContactSearch, ResultsEqualThoseOfThePlainRules)
{
  // A fixed seed gives the same index and the same 300 queries on every run.
  std::mt19937 random(14);
  const auto pick = [&random](int size) { return int(std::uniform_int_distribution<int>(0, size - 1)(random)); };
  static const char *syllables[] = {"an", "ber", "car", "del", "el", "fran", "sal", "sam", "so", "st"};
  const auto makeWord = [&] {
    QString word;
    for (int part = 1 + pick(3); part > 0; --part)
      word += QString::fromLatin1(syllables[pick(10)]);
    return word;
  };
  QStringList given, family, cities;
  for (int i = 0; i < 12; ++i)
    given << makeWord();
  for (int i = 0; i < 40; ++i)
    family << makeWord();
  for (int i = 0; i < 15; ++i)
    cities << makeWord();

  TVantoContactSearchCache cache;
  cache.BeginIndexing(false);
  QList<int> contactIDs = {1, 2, 3, 4, 0x7FFFFFF0}; // the reserved contacts and one far beyond the others
  // Each seed times ten plus one digit stays in its own range of ten, so every generated ID is
  // distinct.
  for (int seed = 1001; seed < 1400; ++seed)
    contactIDs << seed * 10 + pick(10);
  for (int contactID : contactIDs)
    cache.IndexRow({contactID,
                    false,
                    QString(),
                    {given.at(pick(12)), QString(), family.at(pick(40))},
                    QStringLiteral("%1 %2 Street").arg(1 + pick(300)).arg(makeWord()),
                    cities.at(pick(15)),
                    {},
                    {}});
  cache.EndIndexing();

  const auto typed = [&](const QStringList &pool) {
    const QString &word = pool.at(pick(int(pool.size())));
    // A typed word is a prefix of between one letter and all the letters of a random pool word, so
    // shared prefixes of every length occur.
    return word.left(1 + pick(int(word.size())));
  };
  for (int query = 0; query < 300; ++query) {
    QStringList names;
    for (int words = pick(4); words > 0; --words)
      names << typed(pick(2) ? family : given);
    // The optional address is a city prefix, sometimes followed by s, a second word that reaches
    // every Street word and any street word starting with s.
    const QString address = pick(2) ? typed(cities) + (pick(2) ? QStringLiteral(" s") : QString()) : QString();
    const bool matchAny = pick(2);
    // minRank is 0, 30 or 60, and one random indexed contact is excluded from each query.
    const int count = 1 + pick(60), minRank = pick(3) * 30;
    const QList<int> excluded = {contactIDs.at(pick(int(contactIDs.size())))};

    const QString name = names.join(QLatin1Char(' '));
    TContactPointList result;
    const int maxScore = cache.SearchCached(name, address, matchAny, result);
    const ReferenceResult expected = ReferenceSearch(cache, name, address, matchAny);
    const std::string what =
        QString(name + QStringLiteral(" / ") + address + (matchAny ? QStringLiteral(" any") : QStringLiteral(" narrowly"))).toStdString();
    ASSERT_EQ(maxScore, expected.maxScore) << what;
    ASSERT_EQ(result.Count(), expected.points.size()) << what;
    // Every indexed contact is checked, including those the reference did not score, which must
    // show 0 points.
    for (int contactID : contactIDs)
      ASSERT_EQ(result.Points(contactID), expected.points.value(contactID)) << what << " " << contactID;
    QStringList top;
    for (const TContactSearchHit &hit : cache.TopHits(result, maxScore, count, minRank, excluded)) {
      top << QStringLiteral("%1:%2").arg(hit.ContactID).arg(hit.Points);
      // Each hit's rank must agree with Rank applied to its own points and the query's maximum.
      ASSERT_EQ(hit.Rank, TVantoContactSearchCache::Rank(hit.Points, maxScore));
    }
    // The top list must equal the fully sorted reference, down to the order of ties by ContactID.
    ASSERT_EQ(top, ReferenceTop(expected, count, minRank, excluded)) << what;
  }
}

} // namespace
