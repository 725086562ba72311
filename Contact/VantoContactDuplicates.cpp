/*
 * Runs up to four cached searches for a possible duplicate, each with fewer texts than the one
 * before, and stops at the first whose best rank reaches the threshold. The returned search is the
 * last one made, whether or not it reached the threshold. FindDuplicates refreshes the cache
 * before searching.
 */
#include "Contact/VantoContactDuplicates.h"

#include "KivGCM/KivGCMText.h"

namespace {

QString Joined(const QStringList &parts) { return KivGCMText::Trim(parts.join(QLatin1Char(' '))); }

} // namespace

TDuplicateSearch FindDuplicatesCached(const TVantoContactSearchCache &cache, const TDuplicateCandidate &candidate, int threshold)
{
  // Names holds the four main names, and fullNames adds the two middle names. Joined trims the
  // ends, so a text built only from empty parts comes out empty.
  const QString names = Joined({candidate.GivenName, candidate.FamilyName, candidate.SpouseGivenName, candidate.SpouseFamilyName});
  const QString fullNames = Joined({names, candidate.MiddleName, candidate.SpouseMiddleName});
  const QString address = Joined({candidate.StreetAddress, candidate.City, candidate.StateProvince, candidate.PostalCode});

  TDuplicateSearch search;
  const auto run = [&](const QString &nameText, const QString &addressText) {
    // Each run overwrites Result, MaxScore and BestRank, so an earlier run's results are not kept.
    search.MaxScore = cache.SearchCached(nameText, addressText, true, search.Result);
    search.BestRank = TVantoContactSearchCache::Rank(search.Result.BestPoints(), search.MaxScore);
  };
  run(fullNames, address);
  if (!search.Found(threshold) && !names.isEmpty())
    run(names, address);
  if (!search.Found(threshold) && !fullNames.isEmpty())
    run(names, {});
  if (!search.Found(threshold) && !address.isEmpty())
    run({}, address);
  return search;
}

TDuplicateSearch FindDuplicates(TVantoContactSearchCache &cache, const TDuplicateCandidate &candidate, int threshold)
{
  cache.Refresh(true);
  return FindDuplicatesCached(cache, candidate, threshold);
}
