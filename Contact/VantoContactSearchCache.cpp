#include "Contact/VantoContactSearchCache.h"

#include "Contact/VantoContactWords.h"
#include "KivVCL/KivError.h"

#include <QSet>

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

// Calls Raise(slot, points) for every contact of every indexed word that shares a prefix
// with Word, with k + 1 points for the longest shared prefix of length k. The ranges of the
// prefixes nest: each shorter prefix adds only the words around the range of the longer one.
template <typename TRaise>
void ScoreWord(const TWordList &words, const TWordMapList &map, const int *entrySlots, const QString &word, TRaise raise)
{
  const auto scoreWord = [&](int index, int points) {
    const auto [first, end] = map.EntryRange(words.WordID(index));
    for (int entry = first; entry < end; ++entry)
      raise(entrySlots[entry], points);
  };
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

} // namespace

void TVantoContactSearchCache::SearchGroup(const TWordList &words, const TWordMapList &map, int mapIndex, const QString &text,
                                           bool matchAny, bool &seeded, TContactPointList &result, int &maxScore) const
{
  const TContactSlots &slots = result.Slots();
  Check(slots.IsCurrent(mapIndex, map), QStringLiteral("Internal Error: The contact slots do not match the word maps."));
  const int *entrySlots = slots.EntrySlots(mapIndex);
  for (const QString &typed : VantoContactWords::Tokenize(text, false)) {
    const QString word = VantoContactWords::CutUnits(typed, VantoContactWords::MaxWordUnits);
    maxScore += int(word.size()) + 1;
    if (!seeded || matchAny) {
      seeded = true;
      ScoreWord(words, map, entrySlots, word, [&result](int slot, int points) { result.Raise(slot, points); });
      result.AddWord();
    } else if (result.Count() > 0) {
      // A word that narrows looks only at the contacts still in the list; once none is
      // left, no word can add one.
      ScoreWord(words, map, entrySlots, word, [&result](int slot, int points) { result.RaiseMember(slot, points); });
      result.NarrowToWord();
    }
  }
}

int TVantoContactSearchCache::SearchCached(const QString &nameText, const QString &addressText, bool matchAny,
                                           TContactPointList &result) const
{
  result.Start(Slots());
  int maxScore = 0;
  bool seeded = false;
  SearchGroup(NameWords(), NameMap(), 0, nameText, matchAny, seeded, result, maxScore);
  SearchGroup(AddressWords(), AddressMap(), 1, addressText, matchAny, seeded, result, maxScore);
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
  if (count <= 0 || result.Count() == 0)
    return {};
  QSet<int> excludedSlots;
  for (int contactID : excluded)
    if (result.Contains(contactID))
      excludedSlots.insert(result.Slots().SlotOf(contactID));
  const auto listed = [&](int slot) { return excludedSlots.isEmpty() || !excludedSlots.contains(slot); };

  // How many listed contacts have each number of points, so that only the best are sorted:
  // those above the lowest points shown, and of those at it the ones with the lowest IDs.
  const int best = result.BestPoints();
  std::vector<bool> ranked(size_t(best) + 1);
  for (int points = 0; points <= best; ++points)
    ranked[size_t(points)] = Rank(points, maxScore) >= minRank;
  std::vector<int> withPoints(size_t(best) + 1, 0);
  for (int slot : result.Members())
    if (ranked[size_t(result.PointsAt(slot))] && listed(slot))
      ++withPoints[size_t(result.PointsAt(slot))];
  int lowest = best, above = 0;
  while (lowest > 0 && above + withPoints[size_t(lowest)] < count)
    above += withPoints[size_t(lowest--)];
  if (lowest == 0)
    lowest = 1; // fewer than Count: every listed contact is shown

  std::vector<int> shown, ties;
  for (int slot : result.Members()) {
    const int points = result.PointsAt(slot);
    if (points < lowest || !ranked[size_t(points)] || !listed(slot))
      continue;
    (points > lowest ? shown : ties).push_back(slot);
  }
  // Slots follow ContactIDs: the ties with the lowest slots have the lowest IDs.
  const size_t tiesShown = std::min(ties.size(), size_t(std::max(0, count - int(shown.size()))));
  std::nth_element(ties.begin(), ties.begin() + qsizetype(tiesShown), ties.end());
  shown.insert(shown.end(), ties.begin(), ties.begin() + qsizetype(tiesShown));
  std::sort(shown.begin(), shown.end(), [&result](int left, int right) {
    const int leftPoints = result.PointsAt(left), rightPoints = result.PointsAt(right);
    return leftPoints != rightPoints ? leftPoints > rightPoints : left < right;
  });

  QList<TContactSearchHit> hits;
  hits.reserve(qsizetype(shown.size()));
  for (int slot : shown) {
    const int contactID = result.ContactIDOf(slot);
    hits.append({contactID, result.PointsAt(slot), Rank(result.PointsAt(slot), maxScore), Display().Get(contactID)});
  }
  return hits;
}
