#pragma once

#include "Contact/VantoContactSearchCache.h"

// The parts of a new contact that the duplicate check looks for.
struct TDuplicateCandidate {
  QString GivenName, MiddleName, FamilyName, SpouseGivenName, SpouseMiddleName, SpouseFamilyName;
  QString StreetAddress, City, StateProvince, PostalCode; // the mailing address
};

// The outcome of the duplicate check: the results of the last search it made.
struct TDuplicateSearch {
  TContactPointList Result;
  int MaxScore = 0;
  int BestRank = 0;
  bool Found(int threshold) const { return BestRank >= threshold; }
};

constexpr int DuplicateThreshold = 80;

// Searches for contacts like Candidate, each search matching any word, until one reaches
// Threshold: all names with the address, the main names with the address, the main names
// alone, the address alone (each only when its texts are not empty).
TDuplicateSearch FindDuplicatesCached(const TVantoContactSearchCache &cache, const TDuplicateCandidate &candidate,
                                      int threshold = DuplicateThreshold);
// The same after bringing the cache up to date.
TDuplicateSearch FindDuplicates(TVantoContactSearchCache &cache, const TDuplicateCandidate &candidate, int threshold = DuplicateThreshold);
