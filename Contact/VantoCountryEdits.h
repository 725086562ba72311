#pragma once

#include "KivGCM/KivGCMCountryRecord.h"

class TKivADOConnection;

// A user's changes to the Country table. The flags follow the shipped data: a value counts
// as custom exactly when it differs from the shipped row of the same CountryID, and a
// changed row waits until its changes are applied to the contacts.
namespace VantoCountryEdits {

// Stores Changed over the stored Original (same CountryID); a changed format must pass the
// store check. Answers the record as stored.
TGCMCountryRecord SaveCountry(TKivADOConnection &connection, const TGCMCountryRecord &original, const TGCMCountryRow &changed);
// Adds a country made by the user; fails when its CountryID is in use.
TGCMCountryRecord AddCountry(TKivADOConnection &connection, const TGCMCountryRow &row);
void DeleteCountry(TKivADOConnection &connection, int countryID);

} // namespace VantoCountryEdits
