#include "Contact/VantoApplyFormatChanges.h"

#include "Contact/VantoCountryRows.h"
#include "KivGCM/IGCMDatabase.h"
#include "KivVCL/KivADOConnection.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/PgTransaction.h"

#include <QObject>

void ApplyPendingFormatChanges(TKivADOConnection &connection, IGCMDatabase *contacts)
{
  PgTransaction transaction(connection.Pg());
  const QList<int> countryIDs = VantoCountryRows::FormatNotApplied(connection);
  if (countryIDs.isEmpty())
    return;
  if (contacts) {
    const QList<int> contactIDs = contacts->ContactIDsUsingCountries(countryIDs);
    if (!contactIDs.isEmpty()) {
      const std::unique_ptr<IKivFlashWindow> flash = KivUi().ShowFlash(QObject::tr("Checking Contact Data..."));
      contacts->RecomputeContacts(contactIDs);
    }
  }
  VantoCountryRows::SetFormatApplied(connection, countryIDs, true);
  transaction.Commit();
}
