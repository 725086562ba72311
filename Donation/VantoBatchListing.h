#pragma once

#include <QStringList>

class TVantoConnection;

// Batches as the administrator's tool prints them.
namespace VantoBatchListing {

// One line per batch, newest first: ID, status, amount, fiscal period, description and the
// lock holder ("stale" when its session is gone).
QStringList ListBatches(TVantoConnection &connection);
// The fields of one batch, its declared totals and its entered totals; fails for a batch
// that does not exist.
QStringList ShowBatch(TVantoConnection &connection, int batchID);

} // namespace VantoBatchListing
