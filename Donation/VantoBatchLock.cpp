/*
 * Takes and releases the row lock of a batch. Take and TryTake share TakeOrRefuse, while Release
 * runs its own update. Each opens a transaction and first takes the per-batch mutex through
 * Serialise, then compare-and-sets LockUser and LockVersion, and then adds or drops the
 * session-level advisory lock that marks the holder as live. OtherHolder is a SQL fragment shared
 * by the take update and IsHeldElsewhere.
 */
#include "Donation/VantoBatchLock.h"

#include "Data/VantoConnection.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgTransaction.h"

#include <QObject>

namespace VantoBatchLock {

namespace {

// The advisory lock keys: (SessionKey, BatchID) is held by the session owning the lock,
// (MutexKey, BatchID) for the length of one take or release.
constexpr int SessionKey = 74661;
constexpr int MutexKey = 74662;

// An advisory lock taken with two integer keys shows in pg_locks with the first key as classid,
// the second as objid and objsubid 2. So this matches a granted session lock on (SessionKey,
// batch) in any backend but this one. $1 is the batch ID of whichever query embeds the fragment.
const QString OtherHolder = QStringLiteral("EXISTS (SELECT 1 FROM pg_catalog.pg_locks WHERE locktype = 'advisory' AND classid = %1 "
                                           "AND objid = $1 AND objsubid = 2 AND granted AND pid <> pg_backend_pid())")
                                .arg(SessionKey);

// Session advisory locks stack, so a second take in the same session checks this first. Without
// the check it would add a second hold that one unlock would not clear.
bool HoldsSessionLock(TVantoConnection &connection, int batchID)
{
  return QueryOneValue(connection,
                       QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_locks WHERE locktype = 'advisory' AND classid = %1 "
                                      "AND objid = $1 AND objsubid = 2 AND granted AND pid = pg_backend_pid())")
                           .arg(SessionKey),
                       {batchID})
      .toBool();
}

// The unlock runs only when the lock is held, since pg_advisory_unlock warns and returns false
// otherwise.
void DropSessionLock(TVantoConnection &connection, int batchID)
{
  if (HoldsSessionLock(connection, batchID))
    connection.Execute(QStringLiteral("SELECT pg_advisory_unlock(%1, $1)").arg(SessionKey), {batchID});
}

// The mutex is transaction-level and the server frees it at commit or rollback. Outside a
// transaction it would end with its own statement and serialise nothing.
void Serialise(TVantoConnection &connection, int batchID)
{
  CheckInTransaction(connection, QStringLiteral("Serialising a batch lock change"));
  connection.Execute(QStringLiteral("SELECT pg_advisory_xact_lock(%1, $1)").arg(MutexKey), {batchID});
}

struct TLockRow {
  bool Found = false;
  QString LockUser;
  int LockVersion = 0;
};

TLockRow ReadLockRow(TVantoConnection &connection, int batchID)
{
  const PgResult result = connection.Execute(QStringLiteral("SELECT LockUser, LockVersion FROM Batch WHERE BatchID = $1"), {batchID});
  TLockRow row;
  if (result.RowCount() == 1) {
    row.Found = true;
    row.LockUser = result.Text(0, 0);
    row.LockVersion = result.Value(0, 1).toInt();
  }
  return row;
}

QString AnotherUserMessage(const QString &lockUser)
{
  return KivFormat(QObject::tr("Another user (%s) is editing this batch."), {lockUser});
}

// Answers the version now held, or 0 when another live session holds the batch.
int TakeOrRefuse(TVantoConnection &connection, int batchID, const QString &login, int remembered, bool throwWhenHeld)
{
  PgTransaction transaction(connection.Pg());
  Serialise(connection, batchID);
  // The update wins when the row is unlocked, already held by this login, or held by a login with
  // no live session (a takeover). With remembered 0 the version grows, for example 4 to 5. A
  // non-zero remembered must equal the stored version, which then stays unchanged.
  const PgResult updated = connection.Execute(
      QStringLiteral("UPDATE Batch SET LockUser = $2,\n"
                     "  LockVersion = CASE WHEN $3::integer = 0 THEN LockVersion + 1 ELSE LockVersion END\n"
                     "WHERE BatchID = $1 AND (LockUser = '' OR LockUser = $2 OR NOT %1)\n"
                     "  AND ($3::integer = 0 OR LockVersion = $3::integer)\n"
                     "RETURNING LockVersion")
          .arg(OtherHolder),
      {batchID, login, remembered});
  // With no row updated, a re-read picks the message: a missing batch, or another login holding
  // the lock (TryTake answers 0 here). Any other case is reported as an outdated version.
  if (updated.RowCount() == 0) {
    const TLockRow row = ReadLockRow(connection, batchID);
    if (!row.Found)
      throw EKivError(QStringLiteral("Internal Error: no batch selected to lock."));
    if (!row.LockUser.isEmpty() && row.LockUser != login) {
      if (!throwWhenHeld)
        return 0;
      throw EKivError(AnotherUserMessage(row.LockUser));
    }
    throw EKivError(QStringLiteral("Internal Error: The batck lock version has incremented."));
  }
  const int version = updated.Value(0, 0).toInt();
  // pg_try_advisory_lock does not wait. When it answers false, the row lock is still taken and the
  // version returned.
  const bool tookSessionLock =
      !HoldsSessionLock(connection, batchID)
      && QueryOneValue(connection, QStringLiteral("SELECT pg_try_advisory_lock(%1, $1)").arg(SessionKey), {batchID}).toBool();
  // Only a session lock that this call took is dropped when the commit fails; one held from an
  // earlier take stays.
  try {
    transaction.Commit();
  } catch (...) {
    // A session-level lock outlives a rolled-back transaction.
    if (tookSessionLock)
      connection.Execute(QStringLiteral("SELECT pg_advisory_unlock(%1, $1)").arg(SessionKey), {batchID});
    throw;
  }
  return version;
}

} // namespace

int Take(TVantoConnection &connection, int batchID, const QString &login, int remembered)
{
  return TakeOrRefuse(connection, batchID, login, remembered, true);
}

int TryTake(TVantoConnection &connection, int batchID, const QString &login, int remembered)
{
  return TakeOrRefuse(connection, batchID, login, remembered, false);
}

void Release(TVantoConnection &connection, int batchID, const QString &login, int remembered)
{
  PgTransaction transaction(connection.Pg());
  Serialise(connection, batchID);
  const qint64 released = connection.ExecuteCommand(
      QStringLiteral("UPDATE Batch SET LockUser = '' WHERE BatchID = $1 AND LockUser = $2 AND LockVersion = $3"),
      {batchID, login, remembered});
  // When the lock has another version under the same login, Release throws without touching
  // anything. When Login holds no lock, this session's advisory lock is still dropped and
  // committed before the error, so the session no longer looks live for the batch.
  if (released == 0) {
    const TLockRow row = ReadLockRow(connection, batchID);
    if (!row.Found)
      throw EKivError(QStringLiteral("Internal Error: no batch selected to lock."));
    if (row.LockUser == login)
      throw EKivError(QStringLiteral("Internal Error: the batch lock version has expired."));
    DropSessionLock(connection, batchID);
    transaction.Commit();
    throw EKivError(QStringLiteral("Internal Error: another user (%1) has locked this batch.").arg(row.LockUser));
  }
  DropSessionLock(connection, batchID);
  transaction.Commit();
}

bool IsHeldElsewhere(TVantoConnection &connection, int batchID)
{
  return QueryOneValue(connection, QStringLiteral("SELECT ") + OtherHolder, {batchID}).toBool();
}

QString CurrentLogin(TVantoConnection &connection)
{
  // session_user stays the connecting login even after SET ROLE, so LockUser comparisons use the
  // same name.
  return QueryOneValue(connection, QStringLiteral("SELECT session_user::text")).toString();
}

} // namespace VantoBatchLock
