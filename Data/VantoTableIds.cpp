/*
 * Maps a table identifier to its SQL table name through a fixed list indexed by the identifier
 * itself.
 */
#include "Data/VantoTableIds.h"

#include "KivVCL/KivError.h"

#include <array>

QString VantoTableName(int tableID)
{
  // Entry 0 is an empty placeholder so that each name's position equals its enum value: tiContact
  // is 3, and names[3] is "Contact". A new identifier needs its name at the same position in this
  // list. Any position the list leaves out is a null pointer, and tiLast + 1 sets the array's
  // size.
  static const std::array<const char *, tiLast + 1> names = {"",
                                                             "Property",
                                                             "TblBkUp",
                                                             "Contact",
                                                             "Country",
                                                             "ContactChangeLog",
                                                             "ContactUserDomain1",
                                                             "ContactUserDomain2",
                                                             "ContactUserDomain3",
                                                             "ContactUserDomain4",
                                                             "OrgType",
                                                             "Gender",
                                                             "MaritalStatus",
                                                             "PaymentType",
                                                             "JournalEntryType",
                                                             "Coa",
                                                             "Rc",
                                                             "ValidRcCoa",
                                                             "Currency",
                                                             "AssessmentScheme",
                                                             "Assessment",
                                                             "Designee",
                                                             "DesigneeType",
                                                             "Donor",
                                                             "Journal",
                                                             "JournalEntry",
                                                             "JournalEntryDetail",
                                                             "Batch",
                                                             "BatchStatus",
                                                             "BatchPaymentType",
                                                             "Donation",
                                                             "Gift",
                                                             "Receipt"};
  // The check runs before indexing, so 0 (tiNone) and any value above tiLast fail with an error
  // instead of reading outside the array.
  Check(tableID > 0 && tableID <= tiLast, QStringLiteral("Internal Error: Table identifier %1 out of range.").arg(tableID));
  return QString::fromLatin1(names[size_t(tableID)]);
}
