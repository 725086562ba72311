#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ICountryTable;
struct TAddressRec;
struct TNameRec;

// The lists of texts that contacts already use, offered by the drop-downs of the name and
// address boxes.
enum class TGCMLookupList { Title, SpouseTitle, FamilyName, Suffix, City, StateProvince };
constexpr int GCMLookupListCount = 6;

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
  // The existing contact the user chose instead of a new one with these names and mailing
  // address, after a search for likely duplicates; 0 when none is likely or the user keeps
  // the new contact.
  virtual int FindDuplicateContact(const TNameRec &name, const TAddressRec &address) = 0;
  // Items becomes the lookup list (sorted without regard to case, each text once).
  virtual void GetLookupList(TGCMLookupList list, QStringList &items) = 0;
  // A saved contact's text joins the lookup list.
  virtual void AddToLookupList(TGCMLookupList list, const QString &text) = 0;
  // The order in which the five name parts and the five address parts are entered: the
  // 1-based part numbers, place by place.
  virtual QList<int> GetNameEntryOrder() = 0;
  virtual QList<int> GetAddressEntryOrder() = 0;
  // How phones are laid out: 0, one column per phone.
  virtual int GetFieldStyle() = 0;
};
