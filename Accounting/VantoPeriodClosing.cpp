/*
 * Holds the closing requirement that waits for the open period's month to end, and the guarded
 * change of the open period. The change locks, compares and sets inside one database transaction.
 * A second workstation waits on the lock, then sees the new value and fails instead of overwriting
 * it.
 */
#include "Accounting/VantoPeriodClosing.h"

#include "Accounting/VantoPeriods.h"
#include "Data/VantoConnection.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/PgTransaction.h"
#include "Shell/VantoModule.h"

#include <QObject>

QString TNoFuturePeriodClosingRequirement::GetCaption() { return QObject::tr("The period has no calendar days remaining."); }

bool TNoFuturePeriodClosingRequirement::IsSatisfied(bool)
{
  TVantoConnection *connection = fModule.Connection();
  // Without a session connection the requirement counts as unmet, so closing cannot be offered.
  if (!connection)
    return false;
  // The comparison is strict: while today still falls in the open period's month, the requirement
  // is unmet.
  return connection->GetIntProp(vpVANTOOpenPeriod) < PeriodOfDate(QDate::currentDate());
}

void TNoFuturePeriodClosingRequirement::Execute()
{
  KivUi().ShowMessage(QString(), QObject::tr("You must wait until after the end of the month."));
}

QString TNoneVANTOPeriodClosingRequirement::GetCaption() { return QObject::tr("(None)"); }

namespace VantoOpenPeriod {

void Change(TVantoConnection &connection, int expected, int newPeriod)
{
  PgTransaction transaction(connection.Pg());
  // pg_advisory_xact_lock holds until the transaction ends, so a second caller blocks here until
  // the first commits, and then its comparison below sees the period already moved.
  connection.Execute(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('Vanto.OpenPeriod'))"));
  if (connection.GetIntProp(vpVANTOOpenPeriod) != expected)
    throw EKivError(QObject::tr("Another user changed the open period meanwhile. Look at the periods again and retry."));
  connection.SetIntProp(vpVANTOOpenPeriod, newPeriod);
  transaction.Commit();
}

} // namespace VantoOpenPeriod
