#pragma once

#include "Contact/VantoContactCache.h"
#include "Contact/VantoContactPointList.h"

#include <QList>

// One line of a search result.
struct TContactSearchHit {
  int ContactID = 0;
  int Points = 0;
  int Rank = 0; // percent of the highest possible score
  TDisplayContactList::TTexts Texts;
};

// The contact cache with its search: typed words are matched prefix by prefix against the
// indexed words; a longer shared prefix gives more points.
class TVantoContactSearchCache : public TVantoContactCache
{
public:
  using TVantoContactCache::TVantoContactCache;

  // Refreshes (not forced), then fills Result with the points of every contact found by
  // the words of NameText among the name words and of AddressText among the address
  // words. The first word (of the name text, or of the address text when the name text has
  // none), and with MatchAny every word, adds contacts; every other word keeps only the
  // contacts it reaches. Answers the highest possible score (0 when there are no words).
  int Search(const QString &nameText, const QString &addressText, bool matchAny, TContactPointList &result);
  // The same without the refresh.
  int SearchCached(const QString &nameText, const QString &addressText, bool matchAny, TContactPointList &result) const;

  // Points as a percentage of MaxScore, rounded.
  static int Rank(int points, int maxScore);
  // The best Count results, highest points first (ties by ContactID), skipping Excluded
  // contacts and those ranked below MinRank.
  QList<TContactSearchHit> TopHits(const TContactPointList &result, int maxScore, int count, int minRank = 0,
                                   const QList<int> &excluded = {}) const;

private:
  // Adds the points of the words of Text in Words/Map to Result as the combining rule says.
  // MapIndex is the map's place in the slots (0 names, 1 addresses).
  void SearchGroup(const TWordList &words, const TWordMapList &map, int mapIndex, const QString &text, bool matchAny, bool &seeded,
                   TContactPointList &result, int &maxScore) const;
};
