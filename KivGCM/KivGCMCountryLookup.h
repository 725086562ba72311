#pragma once

#include <QList>
#include <QString>

class ICountryInfo;
class ICountryTable;

// Country look-ups on the open country table.
namespace KivGCMCountryLookup {

// Makes the row of CountryID current and returns it; fails with
// "Internal Error: Can not find CountryID %d." or "Internal Error: CountryTable not active.".
ICountryInfo &LocateCountry(ICountryTable &table, int countryID);

QString CountryDescription(ICountryTable &table, int countryID);
int CountryPhoneCode(ICountryTable &table, int countryID);

struct TPhoneCodeMatch {
  int countryID = 0; // 0: no row has the code
  int rowsWithCode = 0;
};

// The first candidate whose PhoneCountryCode is Code; else the first row of the table
// with that code, with the number of rows sharing it; else 0.
TPhoneCodeMatch PhoneCodeToCountry(ICountryTable &table, int phoneCode, const QList<int> &candidates);

struct TCountryPickEntry {
  QString name;
  int countryID = 0;
};

// One entry per row (its Description), plus one for its AltName when it has one, in table
// order; a combo box sorts them.
QList<TCountryPickEntry> CountryPickList(ICountryTable &table);

} // namespace KivGCMCountryLookup
