/*
 * Keeps the database's default and mailing-from country IDs in the connection's properties.
 */
#include "Contact/VantoCountrySettings.h"

#include "Contact/VantoCountryUpdate.h"
#include "Data/VantoConnection.h"
#include "KivGCM/KivGCMWorkstationCountry.h"
#include "KivVCL/PgTransaction.h"

namespace VantoCountrySettings {

void InstallWorkstationDefaults(TVantoConnection &connection)
{
  const int countryID = GetWorkstationDefaultCountryID();
  connection.SetIntProp(vpDefaultCountryID, countryID);
  connection.SetIntProp(vpMailingFromCountryID, countryID);
}

void SetMailingFromCountryID(TVantoConnection &connection, int countryID)
{
  PgTransaction transaction(connection.Pg());
  const int old = connection.GetIntProp(vpMailingFromCountryID);
  // Example: a move from 1 to 44 marks rows 1 and 44 as not applied. A move from 0 or to 0, or to
  // the same ID, marks nothing. The marks and the new property are committed in one transaction.
  if (countryID != 0 && old != 0 && countryID != old) {
    TVantoCountryTable table(connection);
    TVantoCountryUpdate mark(table);
    table.MarkFormatApplied({old, countryID}, false);
    mark.Commit();
  }
  connection.SetIntProp(vpMailingFromCountryID, countryID);
  transaction.Commit();
}

} // namespace VantoCountrySettings
