#pragma once

#include "KivGCM/KivGCMCountryRecord.h"

// What merging country data into the Country table changes, worked out without a database:
// rows to add, rows to rewrite (values and flags as they are to be stored) and rows that
// the update no longer holds.
struct TGCMCountryMergePlan {
  QList<TGCMCountryRecord> Inserts;  // in update order
  QList<TGCMCountryRecord> Updates;  // in CountryID order
  QList<int> MarkObsolete;           // in CountryID order

  bool IsEmpty() const { return Inserts.isEmpty() && Updates.isEmpty() && MarkObsolete.isEmpty(); }
};

// Merges Update into the Existing rows. Code, alpha-2 code, AOA and AltName always follow
// the update; a customisable value follows it only while it is not custom; a custom value
// the update now carries stops being custom; a row the update holds is neither Obsolete nor
// Custom afterwards; a row it lacks becomes Obsolete unless it was made locally. Every
// format that changes must pass the store check. Fails, planning nothing, when the update
// holds a CountryID twice.
TGCMCountryMergePlan PlanCountryMerge(const QList<TGCMCountryRecord> &existing, const QList<TGCMCountryRow> &update);
