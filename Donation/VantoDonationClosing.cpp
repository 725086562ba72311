/*
 * Connects the Donation module to period closing and fiscal-period changes. The closing
 * requirement counts batches short of Posted that are dated before the end of the open period, and
 * its action opens the list screen of every status that has such batches. The pre-change notifier
 * counts unconfirmed batches that a later fiscal period would leave behind, and aborts unless the
 * user agrees.
 */
#include "Donation/VantoDonationClosing.h"

#include "Accounting/VantoPeriods.h"
#include "Data/VantoConnection.h"
#include "Donation/VantoBatchStatus.h"
#include "Donation/VantoDonation.h"
#include "Donation/VantoDonationScreens.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivQuery.h"

#include <QObject>

namespace {

// The first day after the open period: batches dated before it belong to it or earlier.
QDateTime EndOfOpenPeriod(TVantoConnection &connection)
{
  return QDateTime(FirstDayOfPeriod(connection.GetIntProp(vpVANTOOpenPeriod) + 1), QTime(0, 0));
}

} // namespace

QString TUnpostedBatchesClosingRequirement::GetCaption() { return QObject::tr("No unposted batches"); }

bool TUnpostedBatchesClosingRequirement::IsSatisfied(bool)
{
  TVantoConnection *connection = fModule.Connection();
  // Without a connection the requirement is reported as unmet.
  if (!connection)
    return false;
  // With no open period there is nothing to close against.
  if (connection->GetIntProp(vpVANTOOpenPeriod) == 0)
    return true;
  // Deleted is numbered 7, so the "< Posted" test leaves deleted batches out.
  return QueryOneValue(*connection, QStringLiteral("SELECT COUNT(*) FROM Batch WHERE (BatchStatusID < $1) AND (TransactionDate < $2)"),
                       {int(bsPosted), EndOfOpenPeriod(*connection)})
             .toInt()
         == 0;
}

void TUnpostedBatchesClosingRequirement::Execute()
{
  TVantoConnection *connection = fModule.Connection();
  if (!connection || connection->GetIntProp(vpVANTOOpenPeriod) == 0)
    return;
  // Posted and Deleted have no screen here, since neither blocks closing.
  const std::pair<int, QLatin1StringView> screens[] = {{bsEdit, VantoDonationScreens::EditBatch},
                                                       {bsCompleted, VantoDonationScreens::ApproveBatch},
                                                       {bsApproved, VantoDonationScreens::PostBatch},
                                                       {bsError, VantoDonationScreens::FixErrorBatch},
                                                       {bsUnconfirmedPost, VantoDonationScreens::ConfirmBatch}};
  const QDateTime end = EndOfOpenPeriod(*connection);
  for (const auto &[status, screen] : screens)
    if (QueryOneValue(*connection, QStringLiteral("SELECT COUNT(*) FROM Batch WHERE (BatchStatusID = $1) AND (TransactionDate < $2)"),
                      {status, end})
            .toInt()
        > 0)
      fModule.OpenScreen(screen);
}

void TDonationModuleFiscalPeriodNotify::PreChange(int newFiscalPeriod)
{
  TVantoConnection *connection = fModule.Connection();
  // With back-posting allowed the change is let through without asking.
  if (!connection || connection->GetBoolProp(vpAccountingAllowsBackPost))
    return;
  // Example: fiscal year 2006, period 7 gives 2006 * 12 + 6 = 24078, so it counts when the new
  // period number is higher.
  const int count = QueryOneValue(
                        *connection,
                        QStringLiteral("SELECT COUNT(*) FROM (SELECT BatchID FROM Batch WHERE BatchStatusID = $1  AND (FiscalYear * 12) + "
                                       "(FiscalPeriod - 1) < $2) AS Batches"),
                        {int(bsUnconfirmedPost), newFiscalPeriod})
                        .toInt();
  if (count <= 0)
    return;
  const QString question = KivFormat(QObject::tr("Changing the fiscal period like this would cause %d unconfirmed batches to be back "
                                                 "posted.  This would require them to be reposted.  Would you like to continue?"),
                                     {count});
  // A declined or unanswerable question aborts the change.
  if (!fModule.Confirm(question))
    throw EKivAbort();
}
