/*
 * Declares the test doubles for the contact module. There is one shared in-memory table of the
 * shipped countries, and a database fake with settable default and mailing-from countries and
 * inert lookups. The main double is a single-row contact table that keeps current and "as read"
 * values in two parallel lists. Edit only counts calls, Post copies current values over old ones,
 * and Cancel copies old ones back. A test therefore writes with Put or SetValue and then chooses
 * Post or Cancel. The four info helpers are owned by the table and bound to it.
 */
#pragma once

#include "KivGCM/IContactTable.h"
#include "KivGCM/IGCMDatabase.h"
#include "KivGCM/KivGCMAddressInfoHelper.h"
#include "KivGCM/KivGCMEmailInfoHelper.h"
#include "KivGCM/KivGCMMemoryCountryTable.h"
#include "KivGCM/KivGCMNameInfoHelper.h"
#include "KivGCM/KivGCMPhoneInfoHelper.h"
#include "KivGCM/KivGCMShippedCountries.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

// The shipped countries in memory.
inline TGCMMemoryCountryTable &ShippedCountryTable()
{
  // Function-local static, built from the shipped rows on first call and then shared by every test
  // in the run. Any change made through it is seen by later tests.
  static TGCMMemoryCountryTable table(KivGCMShippedCountries::Rows());
  return table;
}

// The contact module's side: default and mailing-from country and the shipped countries.
class FakeGCMDatabase : public IGCMDatabase
{
public:
  // Both start at 840, the United States of America in the shipped rows. Tests assign them
  // directly.
  int defaultCountryID = 840;
  int mailingFromCountryID = 840;
  QStringList resolvedNames; // names the resolver was asked for

  int GetDefaultCountryID() override { return defaultCountryID; }
  void SetDefaultCountryID(int id) override { defaultCountryID = id; }
  int GetMailingFromCountryID() override { return mailingFromCountryID; }
  void SetMailingFromCountryID(int id) override { mailingFromCountryID = id; }
  ICountryTable &CountryTable() override { return ShippedCountryTable(); }
  // Inert answers: no contact uses any country, recompute does nothing, no duplicate is found (0),
  // and lookup lists come back empty.
  QList<int> ContactIDsUsingCountries(const QList<int> &) override { return {}; }
  void RecomputeContacts(const QList<int> &) override {}
  int ResolveCountryName(const QString &typedName, int fallbackCountryID) override;
  int FindDuplicateContact(const TNameRec &, const TAddressRec &) override { return 0; }
  void GetLookupList(TGCMLookupList, QStringList &items) override { items.clear(); }
  void AddToLookupList(TGCMLookupList, const QString &) override {}
  // Both entry orders are the fixed sequence 1 to 5.
  QList<int> GetNameEntryOrder() override { return {1, 2, 3, 4, 5}; }
  QList<int> GetAddressEntryOrder() override { return {1, 2, 3, 4, 5}; }
  int GetFieldStyle() override { return 0; }
};

// One contact row with every column the formatters bind; Post makes the current values the
// values "as read from the database".
class FakeContactTable : public IContactTable
{
public:
  explicit FakeContactTable(FakeGCMDatabase &database);

  // Test conveniences by column name.
  QVariant Get(const QString &column) const { return fValues.at(Index(column)); }
  QString Text(const QString &column) const { return Get(column).toString(); }
  // Get, Text and Put go through Index, which throws for an unknown name. FieldIndex instead
  // returns -1.
  void Put(const QString &column, const QVariant &value) { fValues[Index(column)] = value; }
  // Incremented by Edit. Nothing else in the table reads it.
  int edits = 0;

  // The contact ID is always 10 and the navigation calls do nothing, so the table acts as one open
  // row that is both first and last.
  int GetContactID() const override { return 10; }
  void SetContactID(int) override {}
  bool IsFirst() const override { return true; }
  bool IsLast() const override { return true; }
  bool IsOpen() const override { return true; }
  void Edit() override { ++edits; }
  void Post() override { fOldValues = fValues; }
  void Cancel() override { fValues = fOldValues; }
  void Append() override {}
  bool Locate(const QString &, const QVariant &) override { return true; }
  void LocateContactID(int) override {}
  void Prior() override {}
  void Next() override {}
  // Passes the database's default country as read at call time, so changing defaultCountryID
  // changes the fallback.
  int MainAddressCountryID() override { return fAddress->MainAddressCountryID(fDatabase.defaultCountryID); }
  TNameInfoHelper &NameInfo() override { return *fName; }
  TAddressInfoHelper &AddressInfo() override { return *fAddress; }
  TPhoneInfoHelper &PhoneInfo() override { return *fPhone; }
  TEmailInfoHelper &EmailInfo() override { return *fEmail; }
  IGCMDatabase &GCMDatabase() override { return fDatabase; }
  int FieldIndex(const QString &fieldName) const override { return fIndex.value(fieldName.toLower(), -1); }
  QVariant Value(int field) const override { return fValues.at(field); }
  // Null for every field until the first Post, because the constructor fills fOldValues with
  // default QVariants.
  QVariant OldValue(int field) const override { return fOldValues.at(field); }
  void SetValue(int field, const QVariant &value) override { fValues[field] = value; }

private:
  int Index(const QString &column) const;
  void AddColumn(const QString &name, const QVariant &initial);

  // Held by reference, so the database must outlive the table.
  FakeGCMDatabase &fDatabase;
  QHash<QString, int> fIndex;
  // Parallel lists indexed by the numbers stored in fIndex. Post and Cancel copy whole lists.
  QList<QVariant> fValues, fOldValues;
  std::unique_ptr<TNameInfoHelper> fName;
  std::unique_ptr<TAddressInfoHelper> fAddress;
  std::unique_ptr<TPhoneInfoHelper> fPhone;
  std::unique_ptr<TEmailInfoHelper> fEmail;
};
