#pragma once

#include "KivGCM/KivGCMCountryRecord.h"

class TVantoCountryTable;

// A user's changes to the Country table, posted through the open table the user sees. The
// flags follow the shipped data: a value counts as custom exactly when it differs from the
// shipped row of the same CountryID, and a changed row waits until its changes are applied
// to the contacts.
namespace VantoCountryEdits {

// Stores Changed over Original, the row as the user read it from Table; a changed format
// must pass the store check. Fails with the dataset's row-changed message when the row is
// no longer as read: changed or deleted by another user, or read again by Table since.
// Answers the record as stored.
TGCMCountryRecord SaveCountry(TVantoCountryTable &table, const TGCMCountryRecord &original, const TGCMCountryRow &changed);
// Adds a country made by the user; fails when its CountryID is in use.
TGCMCountryRecord AddCountry(TVantoCountryTable &table, const TGCMCountryRow &row);
void DeleteCountry(TVantoCountryTable &table, int countryID);

} // namespace VantoCountryEdits
