#pragma once

#include <QList>
#include <QString>

class ICountryTable;

// What the contact module offers to the formatters and to the country maintenance.
class IGCMDatabase
{
public:
  virtual ~IGCMDatabase() = default;

  // The default country (given to new addresses, used when nothing else is known).
  virtual int GetDefaultCountryID() = 0;
  virtual void SetDefaultCountryID(int countryID) = 0;
  // The country the organisation mails from: no country line, no "+code" in it.
  virtual int GetMailingFromCountryID() = 0;
  virtual void SetMailingFromCountryID(int countryID) = 0;
  // The open country table.
  virtual ICountryTable &CountryTable() = 0;
  // The IDs of the contacts that use any of the countries in an address or a phone.
  virtual QList<int> ContactIDsUsingCountries(const QList<int> &countryIDs) = 0;
  // Runs the save-time recomputation on the given contacts.
  virtual void RecomputeContacts(const QList<int> &contactIDs) = 0;
  // The CountryID of a typed country name (Fallback for an empty name); may ask the user.
  virtual int ResolveCountryName(const QString &typedName, int fallbackCountryID) = 0;
};
