#pragma once

#include <QString>

// The tables of the program's database. An identifier names the SQL table and is the
// change channel of the components over it; 0 names no table.
enum TVantoTableID : int {
  tiNone = 0,
  tiProperty = 1,
  tiTblBkUp,
  tiContact,
  tiCountry,
  tiContactChangeLog,
  tiContactUserDomain1,
  tiContactUserDomain2,
  tiContactUserDomain3,
  tiContactUserDomain4,
  tiOrgType,
  tiGender,
  tiMaritalStatus,
  tiPaymentType,
  tiJournalEntryType,
  tiCoa,
  tiRc,
  tiValidRcCoa,
  tiCurrency,
  tiAssessmentScheme,
  tiAssessment,
  tiDesignee,
  tiDesigneeType,
  tiDonor,
  tiJournal,
  tiJournalEntry,
  tiJournalEntryDetail,
  tiBatch,
  tiBatchStatus,
  tiBatchPaymentType,
  tiDonation,
  tiGift,
  tiReceipt,
  tiLast = tiReceipt,
};

// The SQL table of an identifier; fails for one outside 1..tiLast.
QString VantoTableName(int tableID);
