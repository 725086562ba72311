#pragma once

#include <QString>

class TVantoConnection;

// The edit lock of a batch, kept in its row (LockUser, LockVersion) so that it works across
// workstations. Taking and releasing are one compare-and-set update each, serialised per batch
// by a transaction-level advisory lock, so two workstations locking at once cannot both win.
// While a session holds a batch's lock it also holds a session-level advisory lock on the
// batch: when the session ends (a crashed workstation) the server drops it, and the lock in
// the row is then recognisably stale and may be taken over.
namespace VantoBatchLock {

// Locks the batch for Login. Remembered is the lock version the caller holds (0: none, and
// then LockVersion grows by one). Answers the lock version now held. Fails with
// "Internal Error: no batch selected to lock." for a missing batch, "Another user (%s) is
// editing this batch." while a live session of another login holds it, and
// "Internal Error: The batck lock version has incremented." when Remembered is out of date.
int Take(TVantoConnection &connection, int batchID, const QString &login, int remembered);
// As Take, but answers 0 instead of failing while another login's live session holds it.
int TryTake(TVantoConnection &connection, int batchID, const QString &login, int remembered);
// Releases the lock that Login holds with version Remembered. Fails with
// "Internal Error: the batch lock version has expired." when Login's lock has another version,
// and "Internal Error: another user (%s) has locked this batch." when Login holds none.
void Release(TVantoConnection &connection, int batchID, const QString &login, int remembered);
// Whether a live session other than this one holds the batch's lock.
bool IsHeldElsewhere(TVantoConnection &connection, int batchID);
// The login the current connection works as (the lock compares it exactly).
QString CurrentLogin(TVantoConnection &connection);

} // namespace VantoBatchLock
