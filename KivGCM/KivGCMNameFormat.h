#pragma once

#include "KivGCM/KivGCMNameRec.h"

#include <QString>

class ICountryTable;

// The derived names of a contact. Every formatter trims the parts first; an organisation
// gets its OrganizationName throughout.
namespace KivGCMNameFormat {

// Column widths of the derived names.
constexpr int NameWidth = 75;       // FileAs, ShortName, Greeting, FullName
constexpr int JournalNameWidth = 13;

// "Family, Given and SpouseGiven (SpouseFamily)".
QString FileAs(const TNameRec &name);
// "Given and SpouseGiven Family", or "Given Family and SpouseGiven SpouseFamily".
QString ShortName(const TNameRec &name);
// The country's GreetingFormat / FullNameFormat with its and-word.
QString Greeting(const TNameRec &name, ICountryTable &countries);
QString FullName(const TNameRec &name, ICountryTable &countries);
// OrganizationName, or the first letter of GivenName, "_" and FamilyName; at most 13 characters.
QString JournalName(const TNameRec &name);

} // namespace KivGCMNameFormat
