#pragma once

#include "Contact/VantoContact.h"
#include "Data/VantoConnection.h"
#include "KivGCM/IGCMDatabase.h"
#include "KivGCM/KivGCMCountryRecord.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

// Stores a user's change to the row of CountryID as the maintenance window does: read
// from Table, changed, saved through Table.
void EditAsUser(TVantoCountryTable &table, int countryID, const std::function<void(TGCMCountryRow &)> &change);

// A fresh Vanto database (among the rest, the Country table filled from the shipped data)
// and a country table component open on it.
class CountryDatabase : public ::testing::Test
{
protected:
  void SetUp() override;

  // The stored row of CountryID (fails the test when there is none).
  TGCMCountryRecord Stored(int countryID);
  // The rows as stored, read by a table component of their own.
  QList<TGCMCountryRecord> StoredRows();
  // The stored rows whose changes wait to be applied to contacts.
  QList<int> StoredFormatNotApplied();
  void EditAsUser(int countryID, const std::function<void(TGCMCountryRow &)> &change) { ::EditAsUser(countries, countryID, change); }

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  TVantoCountryTable countries;
  TVantoContactModule module;
};

// The contact side of applying format changes, recording what it is asked.
class RecordingContactRecheck : public IGCMDatabase
{
public:
  int GetDefaultCountryID() override { return 0; }
  void SetDefaultCountryID(int) override {}
  int GetMailingFromCountryID() override { return 0; }
  void SetMailingFromCountryID(int) override {}
  ICountryTable &CountryTable() override { throw EKivError(QStringLiteral("not used")); }
  QList<int> ContactIDsUsingCountries(const QList<int> &countryIDs) override;
  void RecomputeContacts(const QList<int> &contactIDs) override;
  int ResolveCountryName(const QString &, int fallback) override { return fallback; }
  int FindDuplicateContact(const TNameRec &, const TAddressRec &) override { return 0; }
  void GetLookupList(TGCMLookupList, QStringList &items) override { items.clear(); }
  void AddToLookupList(TGCMLookupList, const QString &) override {}
  QList<int> GetNameEntryOrder() override { return {1, 2, 3, 4, 5}; }
  QList<int> GetAddressEntryOrder() override { return {1, 2, 3, 4, 5}; }
  int GetFieldStyle() override { return 0; }

  QList<int> askedCountries;
  QList<int> recomputed;
  bool failRecompute = false;
};
