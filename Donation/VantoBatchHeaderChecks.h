#pragma once

#include <QString>

class TVantoConnection;

namespace VantoBatches {

// A declared total whose payment type and currency donations of the batch already use stays:
// fails with "There are donations of this type in the batch.".
void CheckNoDonationsOfPair(TVantoConnection &connection, int batchID, const QString &paymentType, const QString &currency);

} // namespace VantoBatches
