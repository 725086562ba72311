/*
 * Collects the distinct RC and COA codes of a journal's summaries so the caller can look them up,
 * then checks each summary against the sets that come back. Codes are compared case-folded
 * throughout: DistinctCodes keeps the first spelling of each folded code, and PairKey folds both
 * halves so that combinations read from the database match the journal's whatever their case.
 */
#include "Donation/VantoJournalCodeCheck.h"

#include "Data/VantoListCodeTable.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QObject>

namespace {

// Walks the types in index order and each type's summaries in order, so codes come out in order of
// first use; Code picks the member, RcCode or CoaCode. Codes equal after folding appear once, in
// the spelling met first: "ab" followed by "AB" gives only "ab".
QStringList DistinctCodes(const TJournal &journal, QString TJournalSummary::*code)
{
  QStringList codes;
  QSet<QString> seen;
  for (const TJournalTypeLines &type : journal.Types)
    for (const TJournalSummary &summary : type.Summaries)
      if (!seen.contains((summary.*code).toCaseFolded())) {
        seen.insert((summary.*code).toCaseFolded());
        codes.append(summary.*code);
      }
  return codes;
}

} // namespace

// The NUL character keeps the two halves apart, so rc "A" with coa "BC" and rc "AB" with coa "C"
// give different keys.
QString TJournalCodes::PairKey(const QString &rc, const QString &coa) { return rc.toCaseFolded() + QChar(0) + coa.toCaseFolded(); }

bool TJournalCodes::IsValidRcCoa(const QString &rc, const QString &coa) const
{
  return !EnforceValidRcCoa || ValidPairs.contains(PairKey(rc, coa));
}

QStringList JournalRcCodes(const TJournal &journal) { return DistinctCodes(journal, &TJournalSummary::RcCode); }

QStringList JournalCoaCodes(const TJournal &journal) { return DistinctCodes(journal, &TJournalSummary::CoaCode); }

void CheckJournalCodes(const TJournal &journal, const TJournalCodes &codes)
{
  const QString codeField = QStringLiteral("Code");
  for (const TJournalTypeLines &type : journal.Types)
    for (const TJournalSummary &summary : type.Summaries) {
      // The checks run in this order for each summary, so a summary with both a bad RC and a bad
      // COA reports the RC. Lookups fold the code because the sets hold folded codes.
      Check(!summary.RcCode.isEmpty(), QStringLiteral("Internal Error: Rc code left blank."));
      if (!codes.Rcs.contains(summary.RcCode.toCaseFolded()))
        throw EKivError(TVantoListCodeTable::CodeNotFoundMessage(codeField, summary.RcCode));
      Check(!summary.CoaCode.isEmpty(), QStringLiteral("Internal Error: Coa code left blank."));
      if (!codes.Coas.contains(summary.CoaCode.toCaseFolded()))
        throw EKivError(TVantoListCodeTable::CodeNotFoundMessage(codeField, summary.CoaCode));
      if (!codes.IsValidRcCoa(summary.RcCode, summary.CoaCode))
        throw EKivError(KivFormat(QObject::tr("Invalid rc/coa combo: Rc:%s, Coa:%s"), {summary.RcCode, summary.CoaCode}));
    }
}
