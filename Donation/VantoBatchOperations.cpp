/*
 * Moves batches through their statuses on top of TVantoBatchTable and its row lock. Most
 * operations open a PgTransaction, lock the batch afresh, check its status, edit the row and
 * commit last. MoveStatus is the shared path for approval, confirmation and revalidation, shaped
 * by a TStatusMove. BeginEditing and MarkComplete open no transaction of their own and leave the
 * batch locked for the caller. The two Check functions only read.
 */
#include "Donation/VantoBatchOperations.h"

#include "Accounting/VantoPeriodClosing.h"
#include "Accounting/VantoPeriods.h"
#include "Data/VantoConnection.h"
#include "Donation/VantoBatchHeader.h"
#include "Donation/VantoBatchStatus.h"
#include "Donation/VantoTable_Batch.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgTransaction.h"

#include <QObject>
#include <functional>
#include <optional>

namespace VantoBatches {

namespace {

int Count(TVantoConnection &connection, const QString &sql, const PgParams &params = {})
{
  return QueryOneValue(connection, sql, params).toInt();
}

bool CodeExists(TVantoConnection &connection, const QString &table, const QString &code)
{
  // Table is Rc or Coa, named by the callers below.
  return Count(connection, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Code = $1").arg(table), {code}) > 0;
}

void DeleteJournal(TVantoConnection &connection, int batchID)
{
  connection.ExecuteCommand(QStringLiteral("DELETE FROM JournalEntryDetail WHERE BatchID = $1"), {batchID});
  connection.ExecuteCommand(QStringLiteral("DELETE FROM JournalEntry WHERE BatchID = $1"), {batchID});
}

// A status move: the status the batch must have (none: any), whether its balances must
// hold, what else changes with the status, and what a lock held by another user means.
struct TStatusMove {
  // An empty From accepts a batch in any status.
  TStatusMove(int status, std::optional<int> from) : Status(status), From(from) {}
  int Status;
  std::optional<int> From;
  bool CheckBalances = false;
  bool DeleteJournal = false;
  // Revalidation passes over a batch another user's live session holds; the user's own
  // moves fail with the lock's message.
  bool SkipWhenHeld = false;
  std::function<void(TVantoBatchTable &)> SetFields;
};

// Sets the status of a batch under a fresh lock in one transaction, so that a failing check
// or step changes nothing. Answers false, changing nothing, for a skipped batch.
bool MoveStatus(TVantoConnection &connection, int batchID, const TStatusMove &move)
{
  PgTransaction transaction(connection.Pg());
  TVantoBatchTable batch;
  batch.OpenBatch(&connection, batchID);
  // Checking before the lock makes a wrong status fail without touching the lock. The check after
  // it covers a status another session changed before the lock re-read the row.
  if (move.From)
    CheckBatchStatus(batch.GetBatchStatusID(), {*move.From});
  if (move.SkipWhenHeld) {
    // A missing batch, or one another live session holds, returns false before any change, without
    // committing.
    if (batch.IsEmpty() || !batch.TryLockBatchAfresh())
      return false;
  } else {
    batch.LockBatchAfresh();
  }
  if (move.From)
    CheckBatchStatus(batch.GetBatchStatusID(), {*move.From});
  // Approval and confirmation recheck the balances under the lock, not only at Mark Complete.
  if (move.CheckBalances)
    batch.CheckBatchBalances();
  batch.Edit();
  batch.SetBatchStatusID(move.Status);
  if (move.SetFields)
    move.SetFields(batch);
  batch.PostOrCancel();
  // The lock is released before the journal rows are deleted, but both happen inside the same
  // transaction, which commits only afterwards.
  batch.UnlockBatch();
  if (move.DeleteJournal)
    DeleteJournal(connection, batchID);
  transaction.Commit();
  return true;
}

} // namespace

void CheckBaseCurrency(TVantoConnection &connection)
{
  if (connection.GetStrProp(vpBaseCurrency).isEmpty())
    throw EKivError(QObject::tr("You must specify a base currency in system setup."));
}

void CheckAccountingSetup(TVantoConnection &connection, int batchID)
{
  // The rules run in a fixed order and the first broken one throws. IsGeneral <> false counts only
  // rows whose flag is true, because a NULL flag makes the comparison NULL.
  if (Count(connection, QStringLiteral("SELECT COUNT(*) FROM Coa")) == 0)
    throw EKivError(QObject::tr("There are no COAs defined."));
  if (Count(connection, QStringLiteral("SELECT COUNT(*) FROM Rc WHERE IsGeneral <> false")) == 0)
    throw EKivError(QObject::tr("There are no RCs setup for general use."));
  if (Count(connection, QStringLiteral("SELECT COUNT(*) FROM Coa WHERE IsGeneral <> false")) == 0)
    throw EKivError(QObject::tr("There are no COAs setup for general use."));
  const QString suspenseRc = connection.GetStrProp(vpSuspenseRc);
  const QString suspenseCoa = connection.GetStrProp(vpSuspenseCoa);
  if (!CodeExists(connection, QStringLiteral("Rc"), suspenseRc))
    throw EKivError(QObject::tr("Suspense RC is not defined."));
  if (!CodeExists(connection, QStringLiteral("Coa"), suspenseCoa))
    throw EKivError(QObject::tr("Suspense COA is not defined."));
  // The RC/COA combination rules apply only when valid combinations are enforced.
  if (!connection.GetBoolProp(vpEnforceValidRcCoa))
    return;
  if (Count(connection, QStringLiteral("SELECT COUNT(*) FROM ValidRcCoa WHERE RcCode = $1 AND CoaCode = $2"), {suspenseRc, suspenseCoa})
      == 0)
    throw EKivError(QObject::tr("Suspense RC/COA combination is not valid."));
  if (Count(connection, QStringLiteral(" SELECT COUNT(*) FROM ValidRcCoa  INNER JOIN Coa ON ValidRcCoa.CoaCode = Coa.Code    INNER JOIN "
                                       "Rc ON ValidRcCoa.RcCode = Rc.Code WHERE  (Rc.IsGeneral <> false) AND (Coa.IsGeneral <> false)"))
      == 0)
    throw EKivError(QObject::tr("There is no valid combination of a general RC and COA."));
  QStringList rcs;
  // These are the distinct designee RCs of the batch's gifts that appear in no ValidRcCoa row at
  // all. They are joined by commas with no spaces, for example "A,B".
  QueryStrings(
      connection,
      QStringLiteral(" SELECT DISTINCT Designee.RcCode FROM Designee   INNER JOIN Gift ON Designee.DesigneeID = Gift.DesigneeID     "
                     "WHERE (Gift.BatchID = $1)     AND   (Designee.RcCode NOT IN (SELECT RcCode FROM ValidRcCoa)) ORDER BY 1"),
      rcs, {batchID});
  if (!rcs.isEmpty())
    throw EKivError(KivFormat(QObject::tr("The following RCs have no valid combinations with a COA: %s"), {rcs.join(QLatin1Char(','))}));
}

int CreateBatch(TVantoConnection &connection, const TNewBatch &values, TBatchPmtHeader &header)
{
  PgTransaction transaction(connection.Pg());
  // With no open period, the period of the transaction date is opened. When the fiscal period is
  // also unset, it becomes that period plus the fiscal offset.
  if (connection.GetIntProp(vpVANTOOpenPeriod) == 0) {
    VantoOpenPeriod::Change(connection, 0, PeriodOfDate(values.TransactionDate));
    if (connection.GetIntProp(vpFiscalPeriod) == 0)
      connection.SetIntProp(vpFiscalPeriod, PeriodOfDate(values.TransactionDate) + connection.GetIntProp(vpFiscalPeriodDiff));
  }
  const int batchID = connection.NextBatchID();
  TVantoBatchTable batch;
  batch.OpenBatch(&connection, 0);
  // The row is appended without a lock. It is then reopened and locked afresh so that Amount can
  // be set from the totals that the header saved under the new ID.
  batch.Append();
  batch.SetID(batchID);
  batch.SetDescription(values.Description);
  batch.SetTransactionDate(values.TransactionDate);
  batch.AssignFiscalPeriod();
  batch.PostOrCancel();
  batch.SetEditorToCurrentUser();
  header.SaveToBatch(batchID);
  batch.OpenBatch(&connection, batchID);
  batch.LockBatchAfresh();
  batch.Edit();
  batch.SetAmount(header.TotalAmount());
  batch.PostOrCancel();
  batch.UnlockBatch();
  transaction.Commit();
  return batchID;
}

void SaveBatchHeader(TVantoBatchTable &batch, const TNewBatch &values, TBatchPmtHeader &header)
{
  TVantoConnection &connection = *batch.VantoConnection();
  PgTransaction transaction(connection.Pg());
  // LockBatch works from the lock the caller's batch already holds, unlike the fresh lock used
  // elsewhere. Only an Edit batch may be saved.
  batch.LockBatch();
  CheckBatchStatus(batch.GetBatchStatusID(), {bsEdit});
  batch.SetEditorToCurrentUser();
  // The header totals are saved first, because Amount below is taken from them.
  header.SaveToBatch(batch.GetID());
  batch.Edit();
  batch.SetDescription(values.Description);
  batch.SetTransactionDate(values.TransactionDate);
  batch.AssignFiscalPeriod();
  batch.SetAmount(header.TotalAmount());
  batch.PostOrCancel();
  transaction.Commit();
}

bool BeginEditing(TVantoConnection &connection, TVantoBatchTable &batch, int batchID)
{
  batch.OpenBatch(&connection, batchID);
  Check(!batch.IsEmpty(), QStringLiteral("Internal Error: no batch selected to lock."));
  const int status = batch.GetBatchStatusID();
  // The status is checked before the lock so that a Posted or Deleted batch is refused without
  // locking it. The value after LockBatchAfresh then decides the mode.
  if (status != bsEdit && status != bsCompleted && status != bsError)
    throw EKivError(QStringLiteral("Internal Error: Batch Status (%1) can not be edited.").arg(status));
  batch.LockBatchAfresh();
  if (batch.GetBatchStatusID() == bsError)
    return true;
  // An Edit batch is written back as Edit as well, and the lock stays held when this returns.
  batch.Edit();
  batch.SetBatchStatusID(bsEdit);
  batch.PostOrCancel();
  return false;
}

void MarkComplete(TVantoBatchTable &batch)
{
  // The batch must be in Edit with its balances holding before it becomes Completed. Its lock
  // stays with the caller.
  batch.LockBatch();
  CheckBatchStatus(batch.GetBatchStatusID(), {bsEdit});
  batch.CheckBatchBalances();
  batch.Edit();
  batch.SetBatchStatusID(bsCompleted);
  batch.PostOrCancel();
}

void ApproveBatch(TVantoConnection &connection, int batchID)
{
  TStatusMove approve{bsApproved, bsCompleted};
  approve.CheckBalances = true;
  // The approver is the login of the batch's connection.
  approve.SetFields = [](TVantoBatchTable &batch) { batch.SetApprover(batch.CurrentLogin()); };
  // Without SkipWhenHeld, MoveStatus either moves the batch or throws, so its answer can be
  // ignored here.
  MoveStatus(connection, batchID, approve);
}

void ConfirmBatch(TVantoConnection &connection, int batchID, const QString &journalPostCode)
{
  TStatusMove confirm{bsPosted, bsUnconfirmedPost};
  confirm.CheckBalances = true;
  // The code is captured by reference, which is valid because MoveStatus runs before this function
  // returns.
  confirm.SetFields = [&journalPostCode](TVantoBatchTable &batch) { batch.SetJournalPostCode(journalPostCode); };
  MoveStatus(connection, batchID, confirm);
}

// The match is exact and case-sensitive, so "delete" or " DELETE" is refused.
bool IsDeleteConfirmed(const QString &typed) { return typed == QLatin1String("DELETE"); }

namespace {

// Clears CorrectedBy<Entity>ID of every row that a row of BatchID corrects, each under a
// fresh lock of its own batch. Entity is Donation or Gift.
void Uncorrect(TVantoConnection &connection, int batchID, const QString &entity, const QString &message)
{
  // These are the rows of the same entity that this batch's rows name in Corrects<Entity>ID, each
  // with its own batch and current CorrectedBy value.
  const PgResult corrected = connection.Execute(
      QStringLiteral("SELECT %1ID, BatchID, CorrectedBy%1ID FROM %1 WHERE %1ID IN  (SELECT Corrects%1ID FROM %1 "
                     "WHERE BatchID = $1) ORDER BY %1ID")
          .arg(entity),
      {batchID});
  for (int row = 0; row < corrected.RowCount(); ++row) {
    const int id = corrected.Value(row, 0).toInt();
    TVantoBatchTable owner;
    owner.OpenBatch(&connection, corrected.Value(row, 1).toInt());
    // The owning batch is locked afresh and released again, inside the caller's transaction,
    // before its row changes.
    owner.LockBatchAfresh();
    owner.UnlockBatch();
    // A row whose CorrectedBy is already NULL fails, with %1 replaced by its ID.
    if (corrected.IsNull(row, 2))
      throw EKivError(message.arg(id));
    connection.ExecuteCommand(QStringLiteral("UPDATE %1 SET CorrectedBy%1ID = NULL WHERE %1ID = $1").arg(entity), {id});
  }
}

} // namespace

void DeleteBatch(TVantoConnection &connection, int batchID)
{
  PgTransaction transaction(connection.Pg());
  // Rows in other batches are uncorrected before this batch's status is checked. A wrong status
  // then throws before the commit at the end.
  Uncorrect(connection, batchID, QStringLiteral("Donation"), QStringLiteral("Internal Error: Donation %1 has already been uncorrected."));
  Uncorrect(connection, batchID, QStringLiteral("Gift"), QStringLiteral("Internal Error: Gift %1 has already been uncorrected."));
  TVantoBatchTable batch;
  batch.OpenBatch(&connection, batchID);
  Check(!batch.IsEmpty(), QStringLiteral("Internal Error: no batch selected to lock."));
  batch.LockBatchAfresh();
  CheckBatchStatus(batch.GetBatchStatusID(), {bsEdit, bsCompleted});
  connection.ExecuteCommand(QStringLiteral("DELETE FROM BatchPaymentType WHERE BatchID = $1"), {batchID});
  connection.ExecuteCommand(QStringLiteral("DELETE FROM Gift WHERE BatchID = $1"), {batchID});
  connection.ExecuteCommand(QStringLiteral("DELETE FROM Donation WHERE BatchID = $1"), {batchID});
  batch.Edit();
  // The Batch row is kept with a zero Amount and the Deleted status, while its payment types,
  // gifts and donations are removed.
  batch.SetAmount(TMoney());
  batch.SetBatchStatusID(bsDeleted);
  batch.PostOrCancel();
  batch.UnlockBatch();
  transaction.Commit();
}

TRevalidation RevalidateBatches(TVantoConnection &connection)
{
  TRevalidation result;
  const bool backPost = connection.GetBoolProp(vpAccountingAllowsBackPost);
  const int fiscalPeriod = connection.GetIntProp(vpFiscalPeriod);
  // Each pass moves its batches whatever their status, skipping those held elsewhere. A moved
  // batch is added to the given list, and a skipped one to SkippedLocked.
  const auto move = [&](const QList<int> &batches, int status, bool deleteJournal, QList<int> &moved) {
    TStatusMove revalidation{status, std::nullopt};
    revalidation.DeleteJournal = deleteJournal;
    revalidation.SkipWhenHeld = true;
    for (int batchID : batches) {
      if (MoveStatus(connection, batchID, revalidation))
        moved << batchID;
      else
        result.SkippedLocked << batchID;
    }
  };
  // The passes run in this order, and each query runs only when its pass begins, after the earlier
  // passes committed their moves. So a later pass sees the earlier ones' results.
  move(QueryIntArray(connection, QStringLiteral("SELECT BatchID FROM ErrorBatchesThatAreOK ORDER BY BatchID")), bsApproved, false,
       result.BackToApproved);
  move(QueryIntArray(connection, QStringLiteral("SELECT BatchID FROM BatchesThatAreInError ORDER BY BatchID")), bsError, true,
       result.ToError);
  move(QueryIntArray(connection, QStringLiteral("SELECT BatchID FROM JournalsThatAreInError ORDER BY BatchID")), bsApproved, true,
       result.JournalDeleted);
  // Without back-posting, an Unconfirmed Post batch is moved whose period index, year times 12
  // plus month minus 1, is below the current fiscal period. For example, year 100 month 3 gives
  // 1202, which is moved when the period is 1203. Such a batch goes back to Approved and its
  // journal is deleted.
  if (!backPost)
    move(QueryIntArray(connection,
                       QStringLiteral("SELECT BatchID FROM Batch WHERE BatchStatusID = $1  AND (FiscalYear * 12) + (FiscalPeriod - 1) < $2 "
                                      "ORDER BY BatchID"),
                       {int(bsUnconfirmedPost), fiscalPeriod}),
         bsApproved, true, result.JournalDeleted);
  return result;
}

} // namespace VantoBatches
