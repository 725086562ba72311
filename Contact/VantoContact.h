#pragma once

#include "Contact/VantoContactDuplicates.h"
#include "Contact/VantoContactLookupLists.h"
#include "Contact/VantoContactSearchCache.h"
#include "Contact/VantoCountryTable.h"
#include "KivGCM/IGCMDatabase.h"
#include "Shell/VantoDeclaredModule.h"

#include <functional>

// A module that must act when a contact is deleted (the donor and designee modules): it is
// called inside the deleting transaction and fails to stop the deletion.
class IContactDeleteListener
{
public:
  virtual ~IContactDeleteListener() = default;
  virtual void ContactDeleting(TVantoConnection &connection, int contactID) = 0;
};

// The Contact module: contacts, countries and their formats, search and import. It is the
// formatters' database (IGCMDatabase) and keeps the workstation's contact search cache.
class TVantoContactModule : public TVantoDeclaredModule, public IGCMDatabase
{
public:
  // CacheRoot holds the search cache's folders; empty for the user's data folder.
  explicit TVantoContactModule(const QString &cacheRoot = {});

  void UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash) override;
  // Opens the Country table on the session connection, fills the search cache and the
  // lookup lists; empties them again.
  void Connect(TVantoConnection *connection) override;
  void Disconnect() override;

  TVantoContactSearchCache &ContactCache() { return fCache; }
  // What recomputes contacts when country formats change; nullptr while there is no
  // contact table, and then only the country rows are marked applied.
  IGCMDatabase *ContactRecheck() const { return fContactRecheck; }
  void SetContactRecheck(IGCMDatabase *recheck) { fContactRecheck = recheck; }

  // Stores the default and mailing-from countries in one transaction, then applies the
  // pending format changes (changes that fail to apply stay pending for the next time).
  void SaveCountrySettings(int defaultCountryID, int mailingFromCountryID);
  // Set-up is complete when both countries name existing rows.
  bool IsCountrySetupComplete();

  // IGCMDatabase
  int GetDefaultCountryID() override;
  void SetDefaultCountryID(int countryID) override;
  int GetMailingFromCountryID() override;
  void SetMailingFromCountryID(int countryID) override;
  TVantoCountryTable &CountryTable() override { return fCountryTable; }
  QList<int> ContactIDsUsingCountries(const QList<int> &countryIDs) override;
  void RecomputeContacts(const QList<int> &contactIDs) override;
  int ResolveCountryName(const QString &typedName, int fallbackCountryID) override;
  // Searches the cache (brought up to date) under "Searching for duplicates..."; when a
  // contact reaches the threshold, the duplicate prompt lets the user choose.
  int FindDuplicateContact(const TNameRec &name, const TAddressRec &address) override;
  void GetLookupList(TGCMLookupList list, QStringList &items) override { items = fLookupLists.List(list); }
  void AddToLookupList(TGCMLookupList list, const QString &text) override { fLookupLists.Add(list, text); }
  QList<int> GetNameEntryOrder() override;
  QList<int> GetAddressEntryOrder() override;
  int GetFieldStyle() override { return 0; }

  // Opens the contact window on Contacts (none, or the single 0, for a new contact). The
  // contact window installs it; until then contacts cannot be shown from a search.
  void SetContactWindow(std::function<void(const QList<int> &contactIDs)> show) { fShowContacts = std::move(show); }
  bool HasContactWindow() const { return bool(fShowContacts); }
  void ShowContacts(const QList<int> &contactIDs);

  // Shows the likely duplicates of a new contact and answers the one the user chose, 0 to
  // keep the new contact. Unset: the new contact is kept.
  void SetDuplicatePrompt(std::function<int(const TDuplicateSearch &search)> prompt) { fDuplicatePrompt = std::move(prompt); }

  // Listeners are called last registered first.
  void AddDeleteListener(IContactDeleteListener *listener) { fDeleteListeners.append(listener); }
  void RemoveDeleteListener(IContactDeleteListener *listener) { fDeleteListeners.removeAll(listener); }
  // Asks whether to delete; anything but Yes keeps the contact. Unset: nothing is deleted.
  void SetConfirmDelete(std::function<bool(const QString &question)> confirm) { fConfirmDelete = std::move(confirm); }
  // Deletes a contact after the user confirmed, its listeners' rows first, in one
  // transaction, and forces the search cache up to date.
  void DeleteContact(int contactID);

protected:
  TVantoModuleDeclaration Declare() override;

private:
  TVantoCountryTable fCountryTable;
  TVantoContactSearchCache fCache;
  IGCMDatabase *fContactRecheck = this;
  QList<IContactDeleteListener *> fDeleteListeners;
  std::function<bool(const QString &)> fConfirmDelete;
  std::function<int(const TDuplicateSearch &)> fDuplicatePrompt;
  std::function<void(const QList<int> &)> fShowContacts;
  TVantoContactLookupLists fLookupLists;
};
