/*
 * Lists the batch statuses with translated descriptions in their insertion order and checks a
 * status against an allowed set.
 */
#include "Donation/VantoBatchStatus.h"

#include "KivVCL/KivError.h"

#include <QObject>
#include <algorithm>

QList<TBatchStatusRow> BatchStatusRows()
{
  // Deleted, numbered 7, comes third here, so this order differs from the numeric one.
  return {{bsEdit, QObject::tr("Edit")},       {bsCompleted, QObject::tr("Completed")},
          {bsDeleted, QObject::tr("Deleted")}, {bsApproved, QObject::tr("Approved")},
          {bsError, QObject::tr("Error")},     {bsUnconfirmedPost, QObject::tr("Unconfirmed Post")},
          {bsPosted, QObject::tr("Posted")}};
}

void CheckBatchStatus(int status, std::initializer_list<int> allowed)
{
  // An empty Allowed list makes every status fail.
  if (std::find(allowed.begin(), allowed.end(), status) == allowed.end())
    throw EKivError(QStringLiteral("Internal Error: Batch status was %1").arg(status));
}
