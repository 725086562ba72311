/*
 * Wraps one Batch row and its lock, along with the batch payment-type rows. OpenBatch binds the
 * table to a connection and a BatchID, then opens, requeries or refreshes it. The lock methods
 * call VantoBatchLock with the batch ID, the cached login and the remembered lock version, then
 * reread the row so the lock columns show the result. DoEvent stamps BatchStatusLastUpdate when a
 * post changes the status, and CheckBatchBalances runs SQL checks for the current BatchID.
 */
#include "Donation/VantoTable_Batch.h"

#include "Data/VantoConnection.h"
#include "Donation/VantoBatchLock.h"
#include "Donation/VantoMoneyFields.h"

namespace {

// OpenBatch sets the command text only when it differs from this string, so opening another batch
// keeps the command and only changes $1.
const QString BatchQuery = QStringLiteral("SELECT * FROM Batch WHERE BatchID = $1");

// Drops the time of day, so a value stored with a time reads as its calendar day.
QDate DateOf(const TKivField &field) { return field.AsDateTime().date(); }

} // namespace

TVantoBatchTable::TVantoBatchTable() : TVantoTable(tiBatch)
{
  SetFieldSpellings({QStringLiteral("BatchID"), QStringLiteral("Description"), QStringLiteral("LockUser"), QStringLiteral("LockVersion"),
                     QStringLiteral("BatchStatusID"), QStringLiteral("BatchStatusLastUpdate"), QStringLiteral("CreationDate"),
                     QStringLiteral("TransactionDate"), QStringLiteral("FiscalPeriod"), QStringLiteral("FiscalYear"),
                     QStringLiteral("IsCorrection"), QStringLiteral("Amount"), QStringLiteral("Creator"), QStringLiteral("Editor"),
                     QStringLiteral("Approver"), QStringLiteral("JournalPostCode")});
}

TVantoBatchTable::~TVantoBatchTable()
{
  // There is nothing to release unless a version is remembered and the row and an open connection
  // are still present. An edit in progress is cancelled, not posted, before the lock goes, and any
  // failure is swallowed because a destructor must not throw.
  if (fLockVersion == 0 || !Active() || IsEmpty() || !VantoConnection() || !VantoConnection()->IsOpen())
    return;
  try {
    if (IsEditing())
      Cancel();
    VantoBatchLock::Release(*VantoConnection(), GetID(), CurrentLogin(), fLockVersion);
  } catch (...) {
    // Nobody is left to tell; the lock is stale once this session ends.
  }
}

void TVantoBatchTable::OpenBatch(TVantoConnection *connection, int batchID)
{
  // A new connection closes the table and clears the cached login, because CurrentLogin reads the
  // login from the connection.
  if (connection != VantoConnection()) {
    Close();
    SetConnection(connection);
    fLogin.clear();
  }
  if (CommandText() != BatchQuery)
    SetCommandText(BatchQuery);
  // This is worked out before SetParameters, from the previous result. It is true when that result
  // is empty but a real batch is wanted, or when it holds another BatchID. Example: with batch 7
  // open, OpenBatch(same connection, 9) gives 7 != 9, so true.
  const bool holdsOther = Active() && (IsEmpty() ? batchID != 0 : GetID() != batchID);
  SetParameters({batchID});
  if (!Active())
    Open();
  else if (holdsOther) {
    // The remembered version is dropped before the requery. Asking again for the batch already
    // shown only refreshes its row.
    fLockVersion = 0;
    Requery();
  } else if (!IsEmpty())
    RefreshRecord();
  // With 0 the result must be empty, which leaves an open table ready to append. Otherwise the
  // cursor moves to the requested row.
  if (batchID == 0)
    Check(Active() && IsEmpty(), QStringLiteral("Internal Error: Batch table not active or has multiple records."));
  else
    GotoID(batchID);
}

QString TVantoBatchTable::GetDescription() const { return FieldByName(QStringLiteral("Description")).AsString(); }
void TVantoBatchTable::SetDescription(const QString &value) { FieldByName(QStringLiteral("Description")).SetValue(value); }
QString TVantoBatchTable::GetLockUser() const { return FieldByName(QStringLiteral("LockUser")).AsString(); }
int TVantoBatchTable::GetLockVersion() const { return FieldByName(QStringLiteral("LockVersion")).AsInteger(); }
int TVantoBatchTable::GetBatchStatusID() const { return FieldByName(QStringLiteral("BatchStatusID")).AsInteger(); }
void TVantoBatchTable::SetBatchStatusID(int value) { FieldByName(QStringLiteral("BatchStatusID")).SetValue(value); }
QDateTime TVantoBatchTable::GetBatchStatusLastUpdate() const { return FieldByName(QStringLiteral("BatchStatusLastUpdate")).AsDateTime(); }
QDate TVantoBatchTable::GetCreationDate() const { return DateOf(FieldByName(QStringLiteral("CreationDate"))); }
QDate TVantoBatchTable::GetTransactionDate() const { return DateOf(FieldByName(QStringLiteral("TransactionDate"))); }
void TVantoBatchTable::SetTransactionDate(const QDate &value)
{
  // Stored as midnight of that day, the form DateOf reads back.
  FieldByName(QStringLiteral("TransactionDate")).SetValue(QDateTime(value, QTime(0, 0)));
}
int TVantoBatchTable::GetFiscalPeriod() const { return FieldByName(QStringLiteral("FiscalPeriod")).AsInteger(); }
int TVantoBatchTable::GetFiscalYear() const { return FieldByName(QStringLiteral("FiscalYear")).AsInteger(); }
void TVantoBatchTable::SetFiscalPeriod(const TBatchFiscalPeriod &value)
{
  FieldByName(QStringLiteral("FiscalPeriod")).SetValue(value.Period);
  FieldByName(QStringLiteral("FiscalYear")).SetValue(value.Year);
}
bool TVantoBatchTable::GetIsCorrection() const { return FieldByName(QStringLiteral("IsCorrection")).AsBoolean(); }
void TVantoBatchTable::SetIsCorrection(bool value) { FieldByName(QStringLiteral("IsCorrection")).SetValue(value); }
TMoney TVantoBatchTable::GetAmount() const { return MoneyOf(FieldByName(QStringLiteral("Amount"))); }
void TVantoBatchTable::SetAmount(TMoney value) { SetMoney(FieldByName(QStringLiteral("Amount")), value); }
QString TVantoBatchTable::GetCreator() const { return FieldByName(QStringLiteral("Creator")).AsString(); }
QString TVantoBatchTable::GetEditor() const { return FieldByName(QStringLiteral("Editor")).AsString(); }
QString TVantoBatchTable::GetApprover() const { return FieldByName(QStringLiteral("Approver")).AsString(); }
void TVantoBatchTable::SetApprover(const QString &value) { FieldByName(QStringLiteral("Approver")).SetValue(value); }
QString TVantoBatchTable::GetJournalPostCode() const { return FieldByName(QStringLiteral("JournalPostCode")).AsString(); }
void TVantoBatchTable::SetJournalPostCode(const QString &value) { FieldByName(QStringLiteral("JournalPostCode")).SetValue(value); }

QString TVantoBatchTable::CurrentLogin()
{
  // The login is asked once and cached, and OpenBatch clears the cache when the connection
  // changes. An empty answer is asked for again on the next call.
  if (fLogin.isEmpty())
    fLogin = VantoBatchLock::CurrentLogin(*VantoConnection());
  return fLogin;
}

// Fails with Message unless the table is open and on a row.
void TVantoBatchTable::CheckHasBatch(const QString &message) const { Check(Active() && !IsEmpty(), message); }

void TVantoBatchTable::ReadAgain()
{
  // Runs after every lock change so that LockUser and LockVersion show what the database now
  // holds.
  CheckBrowseMode();
  RefreshRecord();
}

void TVantoBatchTable::LockBatch()
{
  CheckHasBatch(QStringLiteral("Internal Error: no batch selected to lock."));
  // An unposted edit is cancelled, since the row is reread right afterwards.
  if (IsEditing())
    Cancel();
  // Passes the remembered version (0 when none) and keeps whatever version Take returns.
  fLockVersion = VantoBatchLock::Take(*VantoConnection(), GetID(), CurrentLogin(), fLockVersion);
  ReadAgain();
}

void TVantoBatchTable::LockBatchAfresh()
{
  // Zeroing first means Take sees no earlier lock held by this component.
  fLockVersion = 0;
  LockBatch();
}

bool TVantoBatchTable::TryLockBatchAfresh()
{
  CheckHasBatch(QStringLiteral("Internal Error: no batch selected to lock."));
  if (IsEditing())
    Cancel();
  // Always asked with version 0, and a result of 0 means the lock was not taken. The row is reread
  // either way, so LockUser shows the holder. On failure the remembered version is left untouched.
  const int version = VantoBatchLock::TryTake(*VantoConnection(), GetID(), CurrentLogin(), 0);
  ReadAgain();
  if (version == 0)
    return false;
  fLockVersion = version;
  return true;
}

void TVantoBatchTable::UnlockBatch()
{
  CheckHasBatch(QStringLiteral("Internal Error: no batch selected to lock."));
  if (IsEditing())
    Cancel();
  // Releases with the remembered version, then rereads the row so the lock columns show the
  // result.
  VantoBatchLock::Release(*VantoConnection(), GetID(), CurrentLogin(), fLockVersion);
  ReadAgain();
}

void TVantoBatchTable::SetEditorToCurrentUser()
{
  CheckHasBatch(QStringLiteral("Internal Error: No batch selected to edit."));
  // Starts an edit only if none is running, so an edit already in progress goes through
  // PostOrCancel together with the Editor stamp.
  if (!IsEditing())
    Edit();
  FieldByName(QStringLiteral("Editor")).SetValue(CurrentLogin());
  PostOrCancel();
}

void TVantoBatchTable::AssignFiscalPeriod()
{
  // Needs edit mode and a non-null TransactionDate. The rules are read from the connection on
  // every call, and the derived period and year are written as a pair.
  Check(IsEditing(), QStringLiteral("Internal Error: batch table not in edit mode."));
  const TKivField &date = FieldByName(QStringLiteral("TransactionDate"));
  Check(!date.IsNull(), QStringLiteral("Internal Error: TransactionDate not set."));
  SetFiscalPeriod(AssignBatchFiscalPeriod(DateOf(date), TFiscalPeriodRules::Read(*VantoConnection())));
}

bool TVantoBatchTable::PeriodNeedsReassignment()
{
  // Compares the stored period and year with freshly read rules and leaves the row unchanged.
  return BatchPeriodNeedsReassignment({GetFiscalPeriod(), GetFiscalYear()}, TFiscalPeriodRules::Read(*VantoConnection()));
}

void TVantoBatchTable::CheckBatchBalances()
{
  CheckHasBatch(QStringLiteral("Internal Error: No batch selected to edit."));
  struct TBalanceCheck {
    QString Sql;
    QString Message;
  };
  // Each query looks for one offending row, in this order: donations against their gifts,
  // donations against the payment headers, the header total against Batch.Amount, the donation
  // total against Batch.Amount, then gift fields copied from their donation. The FULL OUTER JOIN
  // makes a header without donations, or donations without a header, come back with a NULL side.
  // The third and fourth queries use INNER JOIN, so a batch with no headers or no donations yields
  // no row there.
  const TBalanceCheck checks[] = {
      {QStringLiteral(" SELECT Donation.DonationID, Donation.Amount, Donation.TenderedAmount,     SUM(Gift.Amount) AS TotalAmount, "
                      "SUM(Gift.TenderedAmount) AS TotalGiftTenderedAmount FROM Donation INNER JOIN Gift ON (Donation.DonationID = "
                      "Gift.DonationID) WHERE (Donation.BatchID = $1) GROUP BY Donation.DonationID, Donation.Amount, "
                      "Donation.TenderedAmount HAVING (Donation.Amount <> SUM(Gift.Amount)) OR (Donation.TenderedAmount <> "
                      "SUM(Gift.TenderedAmount)) LIMIT 1"),
       QStringLiteral("Internal Error:  A donation in this batch is not balanced by its gifts.")},
      {QStringLiteral(" SELECT BPT.PaymentTypeCode, BPT.TenderedCurrencyCode, BPT.Amount, BPT.TenderedAmount,  D.PaymentTypeCode AS "
                      "DonationPaymentTypeCode, D.TenderedCurrencyCode AS DonationTenderedCurrencyCode,  SUM(D.Amount) AS "
                      "DonationTotalAmount, SUM(D.TenderedAmount) AS DonationTotalTenderedAmount FROM (SELECT * FROM BatchPaymentType "
                      "WHERE BatchID = $1) BPT FULL OUTER JOIN (SELECT * FROM Donation WHERE BatchID = $1) D ON (BPT.BatchID = "
                      "D.BatchID) AND (BPT.PaymentTypeCode = D.PaymentTypeCode) AND (BPT.TenderedCurrencyCode = "
                      "D.TenderedCurrencyCode) GROUP BY BPT.PaymentTypeCode, BPT.TenderedCurrencyCode, BPT.Amount, "
                      "BPT.TenderedAmount,         D.PaymentTypeCode, D.TenderedCurrencyCode HAVING    (BPT.PaymentTypeCode IS NULL) "
                      "OR (BPT.TenderedCurrencyCode IS NULL) OR (BPT.Amount IS NULL) OR (BPT.TenderedAmount IS NULL) OR "
                      "(D.PaymentTypeCode IS NULL) OR (D.TenderedCurrencyCode IS NULL) OR (SUM(D.Amount) IS NULL) OR "
                      "(SUM(D.TenderedAmount) IS NULL) OR (BPT.Amount <> SUM(D.Amount)) OR (BPT.TenderedAmount <> "
                      "SUM(D.TenderedAmount)) LIMIT 1"),
       QStringLiteral("Internal Error:  This donations in this batch do not balance the batch payment header.")},
      {QStringLiteral(" SELECT Batch.Amount, SUM(BatchPaymentType.Amount) AS BatchPaymentTypeAmount FROM Batch INNER JOIN "
                      "BatchPaymentType ON Batch.BatchID = BatchPaymentType.BatchID WHERE Batch.BatchID = $1 GROUP BY Batch.Amount "
                      "HAVING Batch.Amount <> SUM(BatchPaymentType.Amount)"),
       QStringLiteral("Internal Error: The total batch payment header amount is not equal to the total batch amount.")},
      {QStringLiteral(" SELECT Batch.Amount, SUM(Donation.Amount) AS DonationTotalAmount FROM Batch INNER JOIN Donation ON "
                      "Batch.BatchID = Donation.BatchID WHERE Batch.BatchID = $1 GROUP BY Batch.Amount HAVING Batch.Amount <> "
                      "SUM(Donation.Amount)"),
       QStringLiteral("Internal Error: The total amount of donations is not equal to the total batch amount.")},
      {QStringLiteral(" SELECT Gift.* FROM Gift INNER JOIN Donation  ON  (Gift.DonationID = Donation.DonationID) AND (   (Gift.DonorID "
                      "<> Donation.DonorID)      OR (Gift.ReceivedDate         <> Donation.ReceivedDate)      OR "
                      "(Gift.IsReversalEntry      <> Donation.IsReversalEntry)      OR (Gift.TenderedCurrencyCode <> "
                      "Donation.TenderedCurrencyCode) ) WHERE (Donation.BatchID = $1) LIMIT 1"),
       QStringLiteral("Internal Error: some denormalized gift attributes don't match their parent donation attributes.")},
  };
  // BatchID is read once and bound as $1 to every query. The first query returning a row throws
  // its message, and the rest are skipped.
  const int batchID = GetID();
  for (const TBalanceCheck &check : checks)
    if (VantoConnection()->Execute(check.Sql, {batchID}).RowCount() > 0)
      throw EKivError(check.Message);
}

void TVantoBatchTable::DoEvent(TKivDataSetEvent event)
{
  switch (event) {
  case TKivDataSetEvent::AfterEdit:
  // Remembers the status as an edit or insert begins, for comparison at post.
  case TKivDataSetEvent::AfterInsert: fStatusWhenEditBegan = GetBatchStatusID(); break;
  case TKivDataSetEvent::BeforePost:
    // Only a real change stamps the time: status 1 set to 2 stamps, but 1 set to 2 and back to 1
    // does not.
    if (GetBatchStatusID() != fStatusWhenEditBegan)
      FieldByName(QStringLiteral("BatchStatusLastUpdate")).SetValue(QDateTime::currentDateTime());
    break;
  default: break;
  }
  // The base handler runs after the stamp, so it sees the updated row.
  TVantoTable::DoEvent(event);
}

TVantoBatchPaymentTypeTable::TVantoBatchPaymentTypeTable() : TVantoTable(tiBatchPaymentType)
{
  SetFieldSpellings({QStringLiteral("BatchPaymentTypeID"), QStringLiteral("BatchID"), QStringLiteral("PaymentTypeCode"),
                     QStringLiteral("TenderedAmount"), QStringLiteral("TenderedCurrencyCode"), QStringLiteral("Amount")});
}

int TVantoBatchPaymentTypeTable::GetBatchID() const { return FieldByName(QStringLiteral("BatchID")).AsInteger(); }
void TVantoBatchPaymentTypeTable::SetBatchID(int value) { FieldByName(QStringLiteral("BatchID")).SetValue(value); }
QString TVantoBatchPaymentTypeTable::GetPaymentTypeCode() const { return FieldByName(QStringLiteral("PaymentTypeCode")).AsString(); }
void TVantoBatchPaymentTypeTable::SetPaymentTypeCode(const QString &value)
{
  FieldByName(QStringLiteral("PaymentTypeCode")).SetValue(value);
}
// Tendered and converted amounts go through MoneyOf and SetMoney. CheckBatchBalances compares them
// with the donations of the same payment type and currency.
TMoney TVantoBatchPaymentTypeTable::GetTenderedAmount() const { return MoneyOf(FieldByName(QStringLiteral("TenderedAmount"))); }
void TVantoBatchPaymentTypeTable::SetTenderedAmount(TMoney value) { SetMoney(FieldByName(QStringLiteral("TenderedAmount")), value); }
QString TVantoBatchPaymentTypeTable::GetTenderedCurrencyCode() const
{
  return FieldByName(QStringLiteral("TenderedCurrencyCode")).AsString();
}
void TVantoBatchPaymentTypeTable::SetTenderedCurrencyCode(const QString &value)
{
  FieldByName(QStringLiteral("TenderedCurrencyCode")).SetValue(value);
}
TMoney TVantoBatchPaymentTypeTable::GetAmount() const { return MoneyOf(FieldByName(QStringLiteral("Amount"))); }
void TVantoBatchPaymentTypeTable::SetAmount(TMoney value) { SetMoney(FieldByName(QStringLiteral("Amount")), value); }
