/*
 * Marks countries whose format changes are pending as applied, after asking the contact database,
 * when one is given, to recompute the contacts that use them. The connection overload only wraps a
 * country table around the work.
 */
#include "Contact/VantoApplyFormatChanges.h"

#include "Contact/VantoCountryUpdate.h"
#include "KivGCM/IGCMDatabase.h"
#include "KivVCL/KivUserInterface.h"

#include <QObject>

void ApplyPendingFormatChanges(TVantoConnection &connection, IGCMDatabase *contacts)
{
  TVantoCountryTable table(connection);
  ApplyPendingFormatChanges(table, contacts);
}

void ApplyPendingFormatChanges(TVantoCountryTable &table, IGCMDatabase *contacts)
{
  TVantoCountryUpdate apply(table);
  const QList<int> countryIDs = table.FormatNotApplied();
  if (countryIDs.isEmpty())
    return;
  if (contacts) {
    const QList<int> contactIDs = contacts->ContactIDsUsingCountries(countryIDs);
    if (!contactIDs.isEmpty()) {
      const std::unique_ptr<IKivFlashWindow> flash = KivUi().ShowFlash(QObject::tr("Checking Contact Data..."));
      contacts->RecomputeContacts(contactIDs);
    }
  }
  table.MarkFormatApplied(countryIDs, true);
  // Reached only when nothing above threw; with no pending countries the function returns before
  // this.
  apply.Commit();
}
