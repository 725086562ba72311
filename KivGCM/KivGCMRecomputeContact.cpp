/*
 * Runs the save-time recomputation of a contact's helpers in a fixed order, and sets up addresses
 * when editing starts.
 */
#include "KivGCM/KivGCMRecomputeContact.h"

#include "KivGCM/IContactTable.h"
#include "KivGCM/IGCMDatabase.h"
#include "KivGCM/KivGCMAddressInfoHelper.h"
#include "KivGCM/KivGCMEmailInfoHelper.h"
#include "KivGCM/KivGCMNameInfoHelper.h"
#include "KivGCM/KivGCMPhoneInfoHelper.h"

void RecomputeContact(IContactTable &table)
{
  IGCMDatabase &database = table.GCMDatabase();
  TNameInfoHelper &names = table.NameInfo();
  // Typed countries are resolved first because MainAddressCountryID feeds the name and phone
  // steps. Names come before addresses because the address step reads the recomputed FullName.
  table.AddressInfo().ResolveTypedCountries(database);
  names.Recompute(database.CountryTable(), table.MainAddressCountryID());
  names.FillJournalName();
  table.AddressInfo().Recompute(database, names.Field(TNameInfoHelper::FullName));
  table.PhoneInfo().Recompute(database, table.MainAddressCountryID());
  table.EmailInfo().Recompute();
}

void StartContactEditing(IContactTable &table)
{
  table.AddressInfo().StartEditing(table.GCMDatabase().GetDefaultCountryID());
}
