#pragma once

#include "Donation/VantoJournal.h"

#include <QSet>
#include <QStringList>

// The RC and COA codes a journal may be written with: the known codes of Rc and Coa and the
// valid combinations, as far as the journal uses them.
struct TJournalCodes {
  QSet<QString> Rcs, Coas;  // case-folded
  QSet<QString> ValidPairs; // PairKey of each valid combination
  bool EnforceValidRcCoa = true;

  static QString PairKey(const QString &rc, const QString &coa);
  // A valid combination: always while combinations are not enforced.
  bool IsValidRcCoa(const QString &rc, const QString &coa) const;
};

// The distinct RC and COA codes of the journal's entries, in order of first use.
QStringList JournalRcCodes(const TJournal &journal);
QStringList JournalCoaCodes(const TJournal &journal);

// Checks every entry in type and entry order and fails with the first fault: a blank RC,
// an unknown RC, a blank COA, an unknown COA, an invalid combination.
void CheckJournalCodes(const TJournal &journal, const TJournalCodes &codes);
