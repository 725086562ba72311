#pragma once

#include "Contact/VantoContact.h"
#include "Data/VantoConnection.h"
#include "KivGCM/IGCMDatabase.h"
#include "KivGCM/KivGCMCountryRecord.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

// A fresh Vanto database: among the rest, the Country table filled from the shipped data.
class CountryDatabase : public ::testing::Test
{
protected:
  void SetUp() override;

  // The stored row of CountryID (fails the test when there is none).
  TGCMCountryRecord Stored(int countryID);
  QList<TGCMCountryRecord> StoredRows();
  // Stores a user's change to a row as the maintenance window does.
  void EditAsUser(int countryID, const std::function<void(TGCMCountryRow &)> &change);

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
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

  QList<int> askedCountries;
  QList<int> recomputed;
  bool failRecompute = false;
};
