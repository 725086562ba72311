#pragma once

#include "Accounting/VantoMoney.h"

#include <QDate>
#include <QString>

class TBatchPmtHeader;
class TVantoBatchTable;
class TVantoConnection;

// The operations that move a batch through its statuses. Each reads the batch row again
// under its lock; a failing check changes nothing.
namespace VantoBatches {

// "You must specify a base currency in system setup." without a base currency.
void CheckBaseCurrency(TVantoConnection &connection);
// The accounting set-up a batch window needs (BatchID 0: no batch yet); the first rule
// broken fails with its message.
void CheckAccountingSetup(TVantoConnection &connection, int batchID);

// What the header dialog collects for a new batch.
struct TNewBatch {
  QString Description;
  QDate TransactionDate;
};
// Creates the batch in one transaction: opens the first period from the date when none is
// open, draws the BatchID, appends the row with its fiscal period, saves Header's totals
// and sets Amount to their sum. Answers the new BatchID.
int CreateBatch(TVantoConnection &connection, const TNewBatch &batch, TBatchPmtHeader &header);
// Saves the header dialog of an existing batch (locked by Batch) in one transaction.
void SaveBatchHeader(TVantoBatchTable &batch, const TNewBatch &values, TBatchPmtHeader &header);

// Opens BatchID in Batch for entering donations and locks it afresh. A Completed batch goes
// back to Edit; an Error batch stays (answers true: error-fix mode).
bool BeginEditing(TVantoConnection &connection, TVantoBatchTable &batch, int batchID);
// Mark Complete: balance checks, then Completed.
void MarkComplete(TVantoBatchTable &batch);
// Approves a Completed batch as the current login.
void ApproveBatch(TVantoConnection &connection, int batchID);
// Confirms an Unconfirmed Post batch with the journal ID from accounting.
void ConfirmBatch(TVantoConnection &connection, int batchID, const QString &journalPostCode);
// The typed confirmation of a deletion: exactly "DELETE".
bool IsDeleteConfirmed(const QString &typed);
// Empties an Edit or Completed batch and retires it (status 7) in one transaction; the
// donations and gifts its entries corrected become uncorrected again.
void DeleteBatch(TVantoConnection &connection, int batchID);

// What RevalidateBatches changed, batch by batch, and the batches it left alone because
// another user is working on them.
struct TRevalidation {
  QList<int> BackToApproved;
  QList<int> ToError;
  QList<int> JournalDeleted;
  QList<int> SkippedLocked;
};
// Keeps approved and posted batches in step with the RC/COA set-up and the fiscal period.
TRevalidation RevalidateBatches(TVantoConnection &connection);

} // namespace VantoBatches
