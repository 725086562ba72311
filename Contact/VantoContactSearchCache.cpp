#include "Contact/VantoContactSearchCache.h"

#include "Contact/VantoContactWords.h"

#include <algorithm>
#include <cmath>

namespace {

// Position after the last word that begins with Prefix: the lower bound of the prefix with
// its last unit raised by one.
int PrefixEnd(const TWordList &words, QString prefix)
{
  while (!prefix.isEmpty()) {
    const ushort last = prefix.back().unicode();
    if (last != 0xFFFF) {
      prefix.back() = QChar(ushort(last + 1));
      return words.LowerBound(prefix);
    }
    prefix.chop(1);
  }
  return words.Count();
}

} // namespace

void TVantoContactSearchCache::WordPoints(const TWordList &words, const TWordMapList &map, const QString &word,
                                          const TContactPointList *within, TContactPointList &points)
{
  const auto scoreWord = [&](int index, int score) {
    int entry = map.FirstIndexOf(words.WordID(index));
    if (entry < 0)
      return;
    const int wordID = map.WordIDAt(entry);
    for (; entry < map.Count() && map.WordIDAt(entry) == wordID; ++entry) {
      const int contactID = map.ContactIDAt(entry);
      if (!within || within->Contains(contactID))
        points.RaiseTo(contactID, score);
    }
  };
  // The ranges of the prefixes nest: each shorter prefix adds only the words around the
  // range of the longer one.
  int innerFirst = -1, innerEnd = -1;
  for (int length = int(word.size()); length >= 1; --length) {
    const QString prefix = word.left(length);
    const int first = words.LowerBound(prefix);
    const int end = PrefixEnd(words, prefix);
    for (int index = first; index < end; ++index) {
      if (index == innerFirst && innerEnd > innerFirst) {
        index = innerEnd - 1;
        continue;
      }
      scoreWord(index, length + 1);
    }
    if (end > first) {
      innerFirst = first;
      innerEnd = end;
    }
  }
}

void TVantoContactSearchCache::SearchGroup(const TWordList &words, const TWordMapList &map, const QString &text, bool matchAny,
                                           bool &seeded, TContactPointList &result, int &maxScore) const
{
  for (const QString &typed : VantoContactWords::Tokenize(text, false)) {
    const QString word = VantoContactWords::CutUnits(typed, VantoContactWords::MaxWordUnits);
    maxScore += int(word.size()) + 1;
    TContactPointList points;
    if (!seeded || matchAny) {
      seeded = true;
      WordPoints(words, map, word, nullptr, points);
      if (result.Count() == 0) {
        result = std::move(points);
        continue;
      }
      for (auto it = points.Entries().constBegin(); it != points.Entries().constEnd(); ++it)
        result.AddTo(it.key(), it.value());
      continue;
    }
    WordPoints(words, map, word, &result, points);
    QList<int> dropped;
    for (auto it = result.Entries().constBegin(); it != result.Entries().constEnd(); ++it)
      if (!points.Contains(it.key()))
        dropped << it.key();
    for (int contactID : dropped)
      result.Remove(contactID);
    for (auto it = points.Entries().constBegin(); it != points.Entries().constEnd(); ++it)
      result.AddTo(it.key(), it.value());
  }
}

int TVantoContactSearchCache::SearchCached(const QString &nameText, const QString &addressText, bool matchAny,
                                           TContactPointList &result) const
{
  result.Clear();
  int maxScore = 0;
  bool seeded = false;
  SearchGroup(NameWords(), NameMap(), nameText, matchAny, seeded, result, maxScore);
  SearchGroup(AddressWords(), AddressMap(), addressText, matchAny, seeded, result, maxScore);
  return maxScore;
}

int TVantoContactSearchCache::Search(const QString &nameText, const QString &addressText, bool matchAny, TContactPointList &result)
{
  Refresh(false);
  return SearchCached(nameText, addressText, matchAny, result);
}

int TVantoContactSearchCache::Rank(int points, int maxScore)
{
  return maxScore <= 0 ? 0 : int(std::lround(double(points) * 100.0 / double(maxScore)));
}

QList<TContactSearchHit> TVantoContactSearchCache::TopHits(const TContactPointList &result, int maxScore, int count, int minRank,
                                                           const QList<int> &excluded) const
{
  QList<TContactSearchHit> hits;
  for (auto it = result.Entries().constBegin(); it != result.Entries().constEnd(); ++it) {
    const int rank = Rank(it.value(), maxScore);
    if (rank < minRank || excluded.contains(it.key()))
      continue;
    hits.append({it.key(), it.value(), rank, {}});
  }
  const auto better = [](const TContactSearchHit &left, const TContactSearchHit &right) {
    return left.Points != right.Points ? left.Points > right.Points : left.ContactID < right.ContactID;
  };
  const qsizetype shown = std::min<qsizetype>(hits.size(), std::max(count, 0));
  std::partial_sort(hits.begin(), hits.begin() + shown, hits.end(), better);
  hits.resize(shown);
  for (TContactSearchHit &hit : hits)
    hit.Texts = Display().Get(hit.ContactID);
  return hits;
}
