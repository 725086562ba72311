/*
 * Seeds and reads a posting test database. SetUp opens the database, inserts a currency, RCs,
 * COAs, their valid pairs, one assessment scheme with two assessments, two donors and two
 * designees, and sets the properties for base currency, clearing, assessment and suspense
 * accounts. ApprovedBatch writes an approved batch straight into the tables, with one donation and
 * one gift per row and a header that balances. Journal, Details, Status and JournalRowCount read
 * back what posting produced as plain strings and numbers.
 */
#include "tests/Donation/PostingFixture.h"

#include "Accounting/VantoMoney.h"
#include "Donation/VantoBatchStatus.h"
#include "Donation/VantoPosting.h"
#include "KivVCL/KivQuery.h"
#include "tests/Contact/ContactTestSupport.h"
#include "tests/Donation/DonationTestSupport.h"

void PostingDatabase::SetUp()
{
  db.Open(connection);
  // The order puts every code before the rows that name it: RCs and COAs before ValidRcCoa, and
  // the scheme before its assessments.
  for (const char *sql : {
           "INSERT INTO Currency (CurrencyID, Code, Description) VALUES (1, 'USD', 'Dollar')",
           "INSERT INTO Rc (RcID, Code, Description, IsGeneral) VALUES (1, 'CR', 'Clearing', false), (2, 'R1', 'Field', true), "
           "(3, 'R8', 'Office', false), (4, 'R9', 'Admin', false), (5, 'RS', 'Suspense', false)",
           "INSERT INTO Coa (CoaID, Code, Description, IsGeneral, IsDonation, IsAssessable) VALUES (1, 'CC', 'Clearing', false, false, "
           "false), (2, 'C1', 'Gifts', true, true, true), (3, 'C2', 'Other gifts', false, true, false), (4, 'AC', 'Assessments', false, "
           "false, false), (5, 'CS', 'Suspense', false, false, false)",
           "INSERT INTO ValidRcCoa VALUES (1, 'CC', 'CR'), (2, 'C1', 'R1'), (3, 'C2', 'R1'), (4, 'AC', 'R1'), (5, 'AC', 'R8'), "
           "(6, 'AC', 'R9'), (7, 'CS', 'RS')",
           "INSERT INTO AssessmentScheme (AssessmentSchemeID, Code, Description) VALUES (1, 'STD', 'Standard')",
           "INSERT INTO Assessment (AssessmentID, AssessmentSchemeID, RcCode, PercentageTimes100) VALUES (1, 1, 'R8', 500), "
           "(2, 1, 'R9', 750)",
       })
    connection.ExecuteCommand(QString::fromLatin1(sql));
  // JournalName is set as well as FamilyName, since the journal output may name contacts by it.
  const std::pair<int, const char *> contacts[] = {{Smith, "Smith"}, {Brown, "Brown"}, {Jones, "Jones"}, {Adams, "Adams"}};
  for (const auto &[id, name] : contacts)
    InsertContact(connection, id,
                  {{QStringLiteral("FamilyName"), QString::fromLatin1(name)}, {QStringLiteral("JournalName"), QString::fromLatin1(name)}});
  // Each donor is its own active and related donor.
  for (int donor : {Smith, Brown})
    connection.ExecuteCommand(
        QStringLiteral("INSERT INTO Donor (DonorID, ContactID, ActiveDonorID, RelatedDonorID) VALUES ($1, $1, $1, $1)"), {donor});
  // Both designees use R1, C1 and scheme STD, like a designee created with those defaults.
  for (int designee : {Jones, Adams})
    connection.ExecuteCommand(
        QStringLiteral("INSERT INTO Designee (DesigneeID, ActiveDesigneeID, ContactID, RcCode, DefaultDonationCoaCode, "
                       "AssessmentSchemeID) VALUES ($1, $1, $1, 'R1', 'C1', 1)"),
        {designee});
  connection.SetStrProp(vpBaseCurrency, QStringLiteral("USD"));
  connection.SetStrProp(vpClearingRc, QStringLiteral("CR"));
  connection.SetStrProp(vpClearingCoa, QStringLiteral("CC"));
  connection.SetStrProp(vpAssessmentCoa, QStringLiteral("AC"));
  connection.SetStrProp(vpSuspenseRc, QStringLiteral("RS"));
  connection.SetStrProp(vpSuspenseCoa, QStringLiteral("CS"));
}

int PostingDatabase::ApprovedBatch(int batchID, const QList<TGiftRow> &gifts)
{
  InsertBatch(connection, batchID, bsApproved);
  TMoney total;
  // IDs run from batchID * 100 + 1. For example, batch 7 with two gifts uses 701 and 702, each
  // shared by a donation and its gift.
  int id = batchID * 100;
  for (const TGiftRow &gift : gifts) {
    const TMoney amount = TMoney::FromText(QString::fromLatin1(gift.Amount));
    // A negative amount marks both the donation and the gift as reversal entries.
    const bool reversal = amount.Raw() < 0;
    ++id;
    // The donation uses the same donor for entered and actual, tenders the amount in USD, and is
    // its own root.
    connection.ExecuteCommand(
        QStringLiteral("INSERT INTO Donation (DonationID, BatchID, EnteredDonorID, DonorID, PaymentTypeCode, ReceivedDate, "
                       "TenderedAmount, TenderedCurrencyCode, Amount, RootDonationID, IsReversalEntry) "
                       "VALUES ($1, $2, $3, $3, 'CASH', CURRENT_DATE, $4, 'USD', $4, $1, $5)"),
        {id, batchID, gift.Donor, amount.ToText(), reversal});
    // The gift shares its donation's ID, takes its RC and COA from the row (R1 and C1 unless
    // given), and is its own root.
    connection.ExecuteCommand(
        QStringLiteral("INSERT INTO Gift (GiftID, DonationID, BatchID, DonorID, ReceivedDate, EnteredDesigneeID, DesigneeID, Memo, "
                       "CoaCode, RcCode, TenderedAmount, TenderedCurrencyCode, Amount, RootGiftID, IsReversalEntry) "
                       "VALUES ($1, $1, $2, $3, CURRENT_DATE, $4, $4, $5, $6, $7, $8, 'USD', $8, $1, $9)"),
        {id, batchID, gift.Donor, gift.Designee, QString::fromUtf8(gift.Memo), QString::fromLatin1(gift.Coa), QString::fromLatin1(gift.Rc),
         amount.ToText(), reversal});
    // A running total: gifts "100.00" and "-25.00" give 75.00.
    total = total + amount;
  }
  // A single cash payment-type line and the batch header both carry the total, so the batch
  // balances.
  connection.ExecuteCommand(QStringLiteral("INSERT INTO BatchPaymentType VALUES ($1, $1, 'CASH', $2, 'USD', $2)"),
                            {batchID, total.ToText()});
  connection.ExecuteCommand(QStringLiteral("UPDATE Batch SET Amount = $2 WHERE BatchID = $1"), {batchID, total.ToText()});
  return batchID;
}

QStringList PostingDatabase::Journal(int batchID)
{
  // Each report row is reduced to its first five columns, joined by '|'.
  const PgResult rows = connection.Execute(VantoPosting::JournalReportSql(), {batchID});
  QStringList lines;
  for (int row = 0; row < rows.RowCount(); ++row)
    lines << QStringList{rows.Text(row, 0), rows.Text(row, 1), rows.Text(row, 2), rows.Text(row, 3), rows.Text(row, 4)}.join(u'|');
  return lines;
}

QStringList PostingDatabase::Details(int batchID)
{
  QStringList lines;
  // concat_ws skips NULL arguments, so a detail with no gift has one field fewer instead of an
  // empty field.
  QueryStrings(
      connection,
      QStringLiteral("SELECT concat_ws('|', D.JournalEntryTypeID, D.GiftID, D.Description, D.RcCode, D.CoaCode, D.Debit, D.Credit, "
                     "E.Description) FROM JournalEntryDetail D JOIN JournalEntry E ON E.JournalEntryID = D.JournalEntryID "
                     "WHERE D.BatchID = $1 ORDER BY D.JournalEntryTypeID, D.JournalEntryDetailID"),
      lines, {batchID});
  return lines;
}

int PostingDatabase::Status(int batchID)
{
  // Returns 0 when the batch row does not exist.
  return QueryOptionalValue(connection, QStringLiteral("SELECT BatchStatusID FROM Batch WHERE BatchID = $1"), 0, {batchID}).toInt();
}

int PostingDatabase::JournalRowCount(int batchID)
{
  // Counts entry headers and their details together, and returns -1 if the query yields no value.
  return QueryOptionalValue(connection,
                            QStringLiteral("SELECT (SELECT COUNT(*) FROM JournalEntry WHERE BatchID = $1) + "
                                           "(SELECT COUNT(*) FROM JournalEntryDetail WHERE BatchID = $1)"),
                            -1, {batchID})
      .toInt();
}
