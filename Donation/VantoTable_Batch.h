#pragma once

#include "Accounting/VantoMoney.h"
#include "Data/VantoTable.h"
#include "Donation/VantoBatchPeriod.h"

#include <QDate>

// One batch (tiBatch), read as "SELECT * FROM Batch WHERE BatchID = $1". Keeps the lock
// version it holds (0: none) and stamps BatchStatusLastUpdate whenever a post changes the
// status. Freeing it while it holds a lock releases the lock.
class TVantoBatchTable : public TVantoTable
{
public:
  TVantoBatchTable();
  ~TVantoBatchTable() override;

  // Reads batch BatchID on Connection; with 0 the table is open and empty, ready to append.
  void OpenBatch(TVantoConnection *connection, int batchID);

  QString GetDescription() const;
  void SetDescription(const QString &value);
  QString GetLockUser() const;
  int GetLockVersion() const;
  int GetBatchStatusID() const;
  void SetBatchStatusID(int value);
  QDateTime GetBatchStatusLastUpdate() const;
  QDate GetCreationDate() const;
  QDate GetTransactionDate() const;
  void SetTransactionDate(const QDate &value);
  int GetFiscalPeriod() const;
  int GetFiscalYear() const;
  void SetFiscalPeriod(const TBatchFiscalPeriod &value);
  bool GetIsCorrection() const;
  void SetIsCorrection(bool value);
  TMoney GetAmount() const;
  void SetAmount(TMoney value);
  QString GetCreator() const;
  QString GetEditor() const;
  QString GetApprover() const;
  void SetApprover(const QString &value);
  QString GetJournalPostCode() const;
  void SetJournalPostCode(const QString &value);

  // The lock version this component holds (0: none).
  int RememberedLockVersion() const { return fLockVersion; }
  void LockBatch();
  // Forgets the remembered version first, so the lock is taken anew.
  void LockBatchAfresh();
  // As LockBatchAfresh, but answers false instead of failing while another user's live
  // session holds the batch.
  bool TryLockBatchAfresh();
  void UnlockBatch();
  // The login of this session, as the lock and the stamps name it.
  QString CurrentLogin();

  void SetEditorToCurrentUser();
  // Sets the fiscal period from TransactionDate; the table must be editing.
  void AssignFiscalPeriod();
  bool PeriodNeedsReassignment();
  // The five read-only balance checks of the current batch; the first that finds a row fails.
  void CheckBatchBalances();

protected:
  void DoEvent(TKivDataSetEvent event) override;

private:
  void CheckHasBatch(const QString &message) const;
  void ReadAgain();

  int fLockVersion = 0;
  int fStatusWhenEditBegan = 0;
  QString fLogin;
};

// The declared totals of batches (tiBatchPaymentType).
class TVantoBatchPaymentTypeTable : public TVantoTable
{
public:
  TVantoBatchPaymentTypeTable();
  int GetBatchID() const;
  void SetBatchID(int value);
  QString GetPaymentTypeCode() const;
  void SetPaymentTypeCode(const QString &value);
  TMoney GetTenderedAmount() const;
  void SetTenderedAmount(TMoney value);
  QString GetTenderedCurrencyCode() const;
  void SetTenderedCurrencyCode(const QString &value);
  TMoney GetAmount() const;
  void SetAmount(TMoney value);
};
