/*
 * Guards a batch's declared payment-type and currency total by counting the batch's donations that
 * use the same pair, and throws the translated error when there are any.
 */
#include "Donation/VantoBatchHeaderChecks.h"

#include "Data/VantoConnection.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivQuery.h"

#include <QObject>

namespace VantoBatches {

void CheckNoDonationsOfPair(TVantoConnection &connection, int batchID, const QString &paymentType, const QString &currency)
{
  const int count = QueryOneValue(connection,
                                  QStringLiteral("SELECT COUNT(*) FROM Donation WHERE (BatchID = $1) AND (PaymentTypeCode = $2) "
                                                 "AND (TenderedCurrencyCode = $3)"),
                                  {batchID, paymentType, currency})
                        .toInt();
  // A single matching donation is enough to refuse; when there are none the check returns without
  // effect.
  if (count > 0)
    throw EKivError(QObject::tr("There are donations of this type in the batch."));
}

} // namespace VantoBatches
