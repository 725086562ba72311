#pragma once

#include "Accounting/VantoMoney.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <array>

// The journal of a batch worked out in memory: what posting writes to JournalEntry (the
// summaries accounting books) and JournalEntryDetail (every amount tied to its gift). No
// database here; the posting transaction reads the inputs and writes the result.

// JournalEntryTypeID of the four kinds of line.
enum TJournalEntryType : int { jeClearing = 1, jeDonation = 2, jeAssessment = 3, jeDistribution = 4 };
constexpr int JournalEntryTypeCount = 4;

// Width of JournalEntry.Description and JournalEntryDetail.Description.
constexpr int JournalDescriptionWidth = 50;

// One gift of the batch: Amount is its base amount, DesigneeID its active designee.
struct TJournalGift {
  int GiftID = 0;
  int DonorID = 0;
  int DesigneeID = 0;
  QString RcCode, CoaCode, Memo;
  TMoney Amount;
};

// One distribution of an assessment scheme.
struct TJournalAssessment {
  QString RcCode;
  int PercentageTimes100 = 0;
};

struct TJournalScheme {
  QString Code;
  QList<TJournalAssessment> Rows; // in the order they are applied
};

struct TJournalInput {
  QList<TJournalGift> Gifts;          // in posting order
  QHash<int, int> DesigneeSchemes;    // DesigneeID -> AssessmentSchemeID
  QHash<int, TJournalScheme> Schemes; // AssessmentSchemeID -> scheme
  QSet<QString> AssessableCoas;       // codes of assessable COAs, case-folded
  QHash<int, QString> JournalNames;   // ContactID -> Contact.JournalName (donors and designees)
  QString ClearingRc, ClearingCoa, AssessmentCoa;
  bool PostInDetail = false;
};

// A journal entry: the sum of its details' signed amounts. Description is cut to the column.
struct TJournalSummary {
  QString RcCode, CoaCode, Description;
  int Count = 0;
  TMoney Amount;
};

// A journal entry detail of one gift; Summary is the index of its entry in its type's list.
struct TJournalDetail {
  int GiftID = 0;
  QString RcCode, CoaCode, Description;
  TMoney Amount;
  int Summary = 0;
};

struct TJournalTypeLines {
  QList<TJournalSummary> Summaries;
  QList<TJournalDetail> Details;
};

struct TJournal {
  // Lines of type 1..4 at index 0..3.
  std::array<TJournalTypeLines, JournalEntryTypeCount> Types;
  TJournalTypeLines &OfType(TJournalEntryType type) { return Types[size_t(type) - 1]; }
  const TJournalTypeLines &OfType(TJournalEntryType type) const { return Types[size_t(type) - 1]; }
};

// The journal of Input's gifts: per gift a clearing detail, a donation detail and, for
// assessable gifts to ordinary designees, a distribution detail per assessment row and one
// assessment detail for their sum. Details group into summaries by RC, COA and label
// (without regard to case); a summary of details with different descriptions is described by
// its count and label. Descriptions are grouped by their full text and cut to the column.
// Equal inputs give equal journals: summaries stand in the order of their first detail.
TJournal GenerateJournal(const TJournalInput &input);

// A signed amount as a journal line writes it: positive is a credit, zero or negative a debit.
inline TMoney JournalDebit(TMoney amount) { return amount.Raw() > 0 ? TMoney() : -amount; }
inline TMoney JournalCredit(TMoney amount) { return amount.Raw() > 0 ? amount : TMoney(); }
