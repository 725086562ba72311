/*
 * Finds rows by moving the country table's cursor, so each function leaves the table on the last
 * row it visited. Every function fails with an internal error when the table is not active.
 */
#include "KivGCM/KivGCMCountryLookup.h"

#include "KivGCM/ICountryInfo.h"
#include "KivGCM/ICountryTable.h"
#include "KivVCL/KivError.h"

namespace KivGCMCountryLookup {

ICountryInfo &LocateCountry(ICountryTable &table, int countryID)
{
  Check(table.IsActive(), QStringLiteral("Internal Error: CountryTable not active."));
  Check(table.LocateCountryID(countryID), QStringLiteral("Internal Error: Can not find CountryID %1.").arg(countryID));
  return table.Current();
}

QString CountryDescription(ICountryTable &table, int countryID)
{
  return LocateCountry(table, countryID).GetDescription();
}

int CountryPhoneCode(ICountryTable &table, int countryID)
{
  return LocateCountry(table, countryID).GetPhoneCountryCode();
}

TPhoneCodeMatch PhoneCodeToCountry(ICountryTable &table, int phoneCode, const QList<int> &candidates)
{
  Check(table.IsActive(), QStringLiteral("Internal Error: CountryTable not active."));
  // Candidates are tried first, in their order, and an ID that is not found is skipped. A hit
  // reports rowsWithCode as 1 without counting the other rows.
  for (int candidate : candidates)
    if (table.LocateCountryID(candidate) && table.Current().GetPhoneCountryCode() == phoneCode)
      return {candidate, 1};
  TPhoneCodeMatch match;
  for (table.First(); !table.Eof(); table.Next())
    if (table.Current().GetPhoneCountryCode() == phoneCode) {
      // Counts every row with the code but keeps the first one's ID: two rows with code 1 give the
      // first row's ID and rowsWithCode 2.
      if (match.rowsWithCode++ == 0)
        match.countryID = table.Current().GetCountryID();
    }
  return match;
}

QList<TCountryPickEntry> CountryPickList(ICountryTable &table)
{
  Check(table.IsActive(), QStringLiteral("Internal Error: CountryTable not active."));
  QList<TCountryPickEntry> entries;
  for (table.First(); !table.Eof(); table.Next()) {
    const ICountryInfo &country = table.Current();
    entries.append({country.GetDescription(), country.GetCountryID()});
    if (!country.GetAltName().isEmpty())
      entries.append({country.GetAltName(), country.GetCountryID()});
  }
  return entries;
}

} // namespace KivGCMCountryLookup
