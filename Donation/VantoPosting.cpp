/*
 * Posts an approved batch inside one transaction. It locks the batch row, checks the batch can be
 * posted, and reads the gifts, names, schemes and assessable COAs into a TJournalInput. It then
 * works out the journal in memory, checks its codes against the database, writes it with set-based
 * inserts, and checks that it balances before moving the batch to Unconfirmed Post. The row lock
 * comes first so that a concurrent posting waits before anything is counted. The journal's codes
 * can be read only once the journal exists, and Commit is reached only after every step succeeds.
 */
#include "Donation/VantoPosting.h"

#include "Data/VantoConnection.h"
#include "Donation/VantoBatchStatus.h"
#include "Donation/VantoDonation.h"
#include "Donation/VantoDonationScreens.h"
#include "Donation/VantoJournal.h"
#include "Donation/VantoJournalCodeCheck.h"
#include "Donation/VantoTable_Batch.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgArrays.h"
#include "KivVCL/PgTransaction.h"
#include "Shell/VantoSessionRights.h"

#include <QObject>
#include <algorithm>

namespace VantoPosting {

namespace {

// Locks the batch's row for the rest of the transaction and answers its status. A posting
// of the same batch elsewhere holds the row until it ends; waiting longer than the session's
// lock timeout fails with a message instead of a frozen window.
int LockBatchRow(TVantoConnection &connection, int batchID)
{
  // FOR UPDATE holds its lock only until the transaction ends, so outside a transaction the lock
  // would be worthless; hence the check.
  CheckInTransaction(connection, QStringLiteral("Locking the batch row"));
  try {
    const PgResult row = connection.Execute(QStringLiteral("SELECT BatchStatusID FROM Batch WHERE BatchID = $1 FOR UPDATE"), {batchID});
    Check(row.RowCount() == 1, QStringLiteral("Internal Error: no batch selected to lock."));
    return row.Value(0, 0).toInt();
  } catch (const EPgError &error) {
    // Only a lock that is not available becomes the message for the user; every other database
    // error propagates unchanged.
    if (!error.IsLockNotAvailable())
      throw;
    throw EKivError(KivFormat(QObject::tr("Batch (%d) is being changed on another workstation.  Please try again later."), {batchID}));
  }
}

void CheckPostable(TVantoConnection &connection, int batchID, int status)
{
  // An ERROR batch gets a message for the user; any other status but Approved is treated as an
  // internal error.
  if (status == bsError)
    throw EKivError(KivFormat(QObject::tr("This batch (%d) has been changed to ERROR status."), {batchID}));
  if (status != bsApproved)
    throw EKivError(QStringLiteral("Internal Error: Invalid BatchStatus (%1) for posting batch (%2).").arg(status).arg(batchID));
  // Existing rows in either table mean the batch was already posted, at least in part; posting
  // again would double its entries, so both tables are counted.
  const int entries = QueryOneValue(connection, QStringLiteral("SELECT COUNT(*) FROM JournalEntry WHERE BatchID = $1"), {batchID}).toInt();
  if (entries != 0)
    throw EKivError(QStringLiteral("Internal Error: Batch (%1) already has %2 journal entries.").arg(batchID).arg(entries));
  const int details =
      QueryOneValue(connection, QStringLiteral("SELECT COUNT(*) FROM JournalEntryDetail WHERE BatchID = $1"), {batchID}).toInt();
  if (details != 0)
    throw EKivError(QStringLiteral("Internal Error: Batch (%1) already has %2 journal entry details.").arg(batchID).arg(details));
}

bool IsValidRcCoa(TVantoConnection &connection, const QString &rc, const QString &coa)
{
  // With enforcement off, every combination passes without a query; otherwise the pair must appear
  // in ValidRcCoa.
  return !connection.GetBoolProp(vpEnforceValidRcCoa)
         || QueryOneValue(connection, QStringLiteral("SELECT COUNT(*) FROM ValidRcCoa WHERE RcCode = $1 AND CoaCode = $2"), {rc, coa})
                    .toInt()
                > 0;
}

QSet<QString> FoldedTexts(const PgResult &rows, int column)
{
  // Folding lets later lookups match a code however its case is spelled, e.g. "Gen" and "GEN".
  QSet<QString> texts;
  texts.reserve(rows.RowCount());
  for (int row = 0; row < rows.RowCount(); ++row)
    texts.insert(rows.Text(row, column).toCaseFolded());
  return texts;
}

// Everything the journal is worked out from, read once for the batch.
TJournalInput ReadJournalInput(TVantoConnection &connection, int batchID)
{
  TJournalInput input;
  input.ClearingRc = connection.GetStrProp(vpClearingRc);
  input.ClearingCoa = connection.GetStrProp(vpClearingCoa);
  input.AssessmentCoa = connection.GetStrProp(vpAssessmentCoa);
  input.PostInDetail = connection.GetBoolProp(vpPostInDetail);

  // Gifts in the order of their IDs, so that two postings of equal data give equal journals.
  const PgResult gifts = connection.Execute(
      QStringLiteral("SELECT GiftID, DonorID, DesigneeID, RcCode, CoaCode, Memo, Amount FROM Gift WHERE BatchID = $1 ORDER BY GiftID"),
      {batchID});
  input.Gifts.reserve(gifts.RowCount());
  for (int row = 0; row < gifts.RowCount(); ++row)
    input.Gifts.append({gifts.Text(row, 0).toInt(), gifts.Text(row, 1).toInt(), gifts.Text(row, 2).toInt(), gifts.Text(row, 3),
                        gifts.Text(row, 4), gifts.Text(row, 5), TMoney::FromText(gifts.Text(row, 6))});

  // The first half gives the donors of the batch's donations and the second the designees of their
  // gifts; UNION drops rows repeated between the two.
  const PgResult names = connection.Execute(
      QStringLiteral("SELECT DISTINCT Contact.ContactID, Contact.JournalName FROM Contact INNER JOIN Donation ON Contact.ContactID = "
                     "Donation.DonorID WHERE Donation.BatchID = $1 UNION SELECT DISTINCT Contact.ContactID, Contact.JournalName FROM "
                     "Contact INNER JOIN Gift ON Contact.ContactID = Gift.DesigneeID INNER JOIN Donation ON Gift.DonationID = "
                     "Donation.DonationID WHERE Donation.BatchID = $1"),
      {batchID});
  for (int row = 0; row < names.RowCount(); ++row)
    input.JournalNames.insert(names.Text(row, 0).toInt(), names.Text(row, 1));

  // Only designees with a scheme are read, so a gift whose designee is missing from
  // DesigneeSchemes has no scheme.
  const PgResult designees = connection.Execute(
      QStringLiteral("SELECT DesigneeID, AssessmentSchemeID FROM Designee WHERE AssessmentSchemeID IS NOT NULL "
                     "AND DesigneeID IN (SELECT DesigneeID FROM Gift WHERE BatchID = $1)"),
      {batchID});
  for (int row = 0; row < designees.RowCount(); ++row)
    input.DesigneeSchemes.insert(designees.Text(row, 0).toInt(), designees.Text(row, 1).toInt());

  // The rows of each scheme in the order of their IDs.
  const PgResult schemes = connection.Execute(
      QStringLiteral("SELECT S.AssessmentSchemeID, S.Code, A.RcCode, A.PercentageTimes100 FROM AssessmentScheme S "
                     "LEFT OUTER JOIN Assessment A ON A.AssessmentSchemeID = S.AssessmentSchemeID "
                     "WHERE S.AssessmentSchemeID IN (SELECT Designee.AssessmentSchemeID FROM Designee "
                     "INNER JOIN Gift ON Gift.DesigneeID = Designee.DesigneeID WHERE Gift.BatchID = $1) "
                     "ORDER BY S.AssessmentSchemeID, A.AssessmentID"),
      {batchID});
  // Input.Schemes[...] creates the scheme at its first row. The LEFT OUTER JOIN gives a scheme
  // without assessments one row whose RC is Null, and that row keeps the scheme with an empty row
  // list.
  for (int row = 0; row < schemes.RowCount(); ++row) {
    TJournalScheme &scheme = input.Schemes[schemes.Text(row, 0).toInt()];
    scheme.Code = schemes.Text(row, 1);
    if (!schemes.IsNull(row, 2))
      scheme.Rows.append({schemes.Text(row, 2), schemes.Text(row, 3).toInt()});
  }

  // Only the assessable COAs used by this batch's gifts are read, folded so that a gift's COA can
  // be tested without regard to case.
  input.AssessableCoas = FoldedTexts(
      connection.Execute(
          QStringLiteral("SELECT Code FROM Coa WHERE IsAssessable AND Code IN (SELECT CoaCode FROM Gift WHERE BatchID = $1)"), {batchID}),
      0);
  return input;
}

// The known codes and valid combinations among those the journal uses.
TJournalCodes ReadJournalCodes(TVantoConnection &connection, const TJournal &journal)
{
  // The codes go to the database as text arrays compared as citext, so the database match ignores
  // case just as the folded sets do.
  const QByteArray rcs = PgTextArray(JournalRcCodes(journal));
  const QByteArray coas = PgTextArray(JournalCoaCodes(journal));
  TJournalCodes codes;
  codes.EnforceValidRcCoa = connection.GetBoolProp(vpEnforceValidRcCoa);
  codes.Rcs = FoldedTexts(connection.Execute(QStringLiteral("SELECT Code FROM Rc WHERE Code = ANY($1::citext[])"), {rcs}), 0);
  codes.Coas = FoldedTexts(connection.Execute(QStringLiteral("SELECT Code FROM Coa WHERE Code = ANY($1::citext[])"), {coas}), 0);
  const PgResult pairs = connection.Execute(
      QStringLiteral("SELECT RcCode, CoaCode FROM ValidRcCoa WHERE RcCode = ANY($1::citext[]) AND CoaCode = ANY($2::citext[])"),
      {rcs, coas});
  for (int row = 0; row < pairs.RowCount(); ++row)
    codes.ValidPairs.insert(TJournalCodes::PairKey(pairs.Text(row, 0), pairs.Text(row, 1)));
  return codes;
}

// The columns of journal lines, one array each, as the set-based inserts take them.
struct TLineColumns {
  // Each Append adds one element to every list, so the lists stay aligned by index for unnest.
  // Debits and credits are kept as exact numeric text and cast to numeric by the insert.
  QStringList Descriptions, RcCodes, CoaCodes, Debits, Credits;
  QList<int> Types;

  void Append(int type, const QString &description, const QString &rc, const QString &coa, TMoney amount)
  {
    Types.append(type);
    Descriptions.append(description);
    RcCodes.append(rc);
    CoaCodes.append(coa);
    // A positive amount fills Credit and leaves Debit zero; -25.00 gives Debit 25.00 and Credit 0.
    Debits.append(JournalDebit(amount).ToText());
    Credits.append(JournalCredit(amount).ToText());
  }
};

// Draws Count new JournalEntryIDs, ascending, in one statement.
QList<int> DrawJournalEntryIDs(TVantoConnection &connection, int count)
{
  // The query does not promise any order, so the IDs are sorted; ascending IDs keep entries in the
  // order they were made, which the journal report's final sort key relies on.
  QList<int> ids = QueryIntArray(
      connection, QStringLiteral("SELECT nextval(pg_get_serial_sequence('journalentry', 'journalentryid')) FROM generate_series(1, $1)"),
      {count});
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Writes the entries and details of every type with one statement each.
void WriteJournal(TVantoConnection &connection, int batchID, const TJournal &journal)
{
  int entryCount = 0;
  for (const TJournalTypeLines &type : journal.Types)
    entryCount += int(type.Summaries.size());
  // One ID is drawn for each summary of every type before the rows are built, so that each detail
  // can name its entry's ID.
  const QList<int> entryIDs = DrawJournalEntryIDs(connection, entryCount);

  TLineColumns entries, details;
  QList<int> detailEntryIDs, detailGiftIDs;
  // FirstOfType is the offset of the current type's first entry in EntryIDs, and a detail's
  // Summary counts only within its type. With 3 clearing entries, a donation detail with Summary 1
  // takes EntryIDs[4].
  int firstOfType = 0;
  // Types run 1..4, matching the index order of journal.Types used for the count above, so the
  // offsets line up with the drawn IDs.
  for (int type = 1; type <= JournalEntryTypeCount; ++type) {
    const TJournalTypeLines &lines = journal.OfType(TJournalEntryType(type));
    for (const TJournalSummary &summary : lines.Summaries)
      entries.Append(type, summary.Description, summary.RcCode, summary.CoaCode, summary.Amount);
    for (const TJournalDetail &detail : lines.Details) {
      details.Append(type, detail.Description, detail.RcCode, detail.CoaCode, detail.Amount);
      detailEntryIDs.append(entryIDs.at(firstOfType + detail.Summary));
      detailGiftIDs.append(detail.GiftID);
    }
    firstOfType += int(lines.Summaries.size());
  }
  // unnest zips the arrays row by row, so every array must have one element per entry; EntryIDs
  // pairs with the entry columns by position.
  connection.ExecuteCommand(
      QStringLiteral("INSERT INTO JournalEntry (JournalEntryID, BatchID, Description, JournalEntryTypeID, RcCode, CoaCode, Debit, Credit) "
                     "SELECT ID, $1, Description, TypeID, RcCode, CoaCode, Debit, Credit FROM unnest($2::integer[], $3::text[], "
                     "$4::integer[], $5::text[], $6::text[], $7::numeric[], $8::numeric[]) "
                     "AS Line(ID, Description, TypeID, RcCode, CoaCode, Debit, Credit)"),
      {batchID, PgIntArray(entryIDs), PgTextArray(entries.Descriptions), PgIntArray(entries.Types), PgTextArray(entries.RcCodes),
       PgTextArray(entries.CoaCodes), PgTextArray(entries.Debits), PgTextArray(entries.Credits)});
  // One statement for all details, whatever the number of gifts; DetailEntryIDs and DetailGiftIDs
  // line up with the detail columns by position.
  connection.ExecuteCommand(
      QStringLiteral("INSERT INTO JournalEntryDetail (JournalEntryID, GiftID, BatchID, Description, JournalEntryTypeID, RcCode, CoaCode, "
                     "Debit, Credit) SELECT EntryID, GiftID, $1, Description, TypeID, RcCode, CoaCode, Debit, Credit FROM "
                     "unnest($2::integer[], $3::integer[], $4::text[], $5::integer[], $6::text[], $7::text[], $8::numeric[], "
                     "$9::numeric[]) AS Line(EntryID, GiftID, Description, TypeID, RcCode, CoaCode, Debit, Credit)"),
      {batchID, PgIntArray(detailEntryIDs), PgIntArray(detailGiftIDs), PgTextArray(details.Descriptions), PgIntArray(details.Types),
       PgTextArray(details.RcCodes), PgTextArray(details.CoaCodes), PgTextArray(details.Debits), PgTextArray(details.Credits)});
}

void CheckJournalBalances(TVantoConnection &connection, int batchID)
{
  // An empty journal gives Null for both sums, and equal text passes at once; otherwise both sums
  // must be non-Null and equal as money, so "10.0" and "10.00" also balance.
  const PgResult sums = connection.Execute(QStringLiteral("SELECT SUM(Credit), SUM(Debit) FROM JournalEntry WHERE BatchID = $1"),
                                           {batchID});
  Check(sums.Text(0, 0) == sums.Text(0, 1)
            || (!sums.IsNull(0, 0) && !sums.IsNull(0, 1) && TMoney::FromText(sums.Text(0, 0)) == TMoney::FromText(sums.Text(0, 1))),
        QStringLiteral("Internal Error: The journal does not balance."));
}

} // namespace

void GenerateJournal(TVantoConnection &connection, int batchID)
{
  // Commit is the last step, so a failure in any step before it leaves no lock, journal row or
  // status change behind.
  PgTransaction transaction(connection.Pg());
  // The status checked is the one read under the row lock, and the journal counts are then read
  // while no concurrent posting of this batch can change them.
  CheckPostable(connection, batchID, LockBatchRow(connection, batchID));
  // The clearing pair is checked before anything is built, with its own message.
  if (!IsValidRcCoa(connection, connection.GetStrProp(vpClearingRc), connection.GetStrProp(vpClearingCoa)))
    throw EKivError(QObject::tr("Clearing RC/COA combination is not valid."));

  TVantoBatchTable batch;
  batch.OpenBatch(&connection, batchID);
  // The batch's edit lock and balance check come before the gifts the journal is built from are
  // read.
  batch.LockBatchAfresh();
  batch.CheckBatchBalances();

  // The journal is built from data read under the locks, and its codes are checked before anything
  // is written.
  const TJournal journal = GenerateJournal(ReadJournalInput(connection, batchID));
  CheckJournalCodes(journal, ReadJournalCodes(connection, journal));
  WriteJournal(connection, batchID, journal);
  CheckJournalBalances(connection, batchID);

  // The post names the status read under the row lock, so it changes exactly this row.
  batch.OpenBatch(&connection, batchID);
  batch.LockBatch();
  batch.Edit();
  batch.SetBatchStatusID(bsUnconfirmedPost);
  // The fiscal period is reassigned only when the batch reports that it needs it, before the post
  // writes the row.
  if (batch.PeriodNeedsReassignment())
    batch.AssignFiscalPeriod();
  batch.PostOrCancel();
  batch.UnlockBatch();
  transaction.Commit();
  // Listeners are told of the new rows only after the commit.
  connection.DataChanged(tiJournalEntry, nullptr);
  connection.DataChanged(tiJournalEntryDetail, nullptr);
}

void PostBatch(TVantoDonationModule &module, int batchID)
{
  // These checks run before the posting's transaction opens: a connection, the screen right,
  // revalidation and forced receipting, in that order.
  Check(module.Connection() != nullptr, QStringLiteral("Internal Error: The Donation module is not connected."));
  CheckSessionScreen(VantoDonationScreens::PostBatch);
  module.RevalidateBatches();
  module.CheckForcedReceipting();
  GenerateJournal(*module.Connection(), batchID);
}

QString JournalReportSql()
{
  // JournalEntryID last: entries of one type and RC/COA stand in the order they were made.
  return QStringLiteral("SELECT Description, RcCode, CoaCode, Debit, Credit FROM JournalEntry  WHERE BatchID = $1 ORDER BY "
                        "JournalEntryTypeID, RcCode, CoaCode, JournalEntryID");
}

} // namespace VantoPosting
