/*
 * Checks the stored country table and the workstation's default country. The first fill holds 239
 * shipped rows, 4 to 894, with default flags, and codes and names match without case. The
 * workstation default comes from a saved setting, then the locale, then 840, and a new database
 * takes it. Further tests cover marking countries when the mailing-from country changes, the
 * module's table while connected, phone-code lookup and refreshing in place.
 */
#include "CountryTestSupport.h"

#include "Contact/VantoCountrySettings.h"
#include "KivGCM/KivGCMCountryLookup.h"
#include "KivGCM/KivGCMWorkstationCountry.h"
#include "KivVCL/KivQuery.h"

#include <QSettings>

namespace {

// Sets the workstation's "CountryID" setting for the lifetime of the object.
class WorkstationCountrySetting
{
public:
  explicit WorkstationCountrySetting(int countryID)
  {
    QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
    // Zero removes the setting, so a test can run with no setting at all.
    if (countryID)
      settings.setValue(QStringLiteral("CountryID"), countryID);
    else
      settings.remove(QStringLiteral("CountryID"));
  }
  // Always removes the setting on exit rather than restoring any value it had before.
  ~WorkstationCountrySetting() { QSettings(QStringLiteral("Kiv"), QStringLiteral("VANTO")).remove(QStringLiteral("CountryID")); }
};

TEST_F(CountryDatabase, FirstFillHoldsTheShippedRowsWithDefaultFlags)
{
  const QList<TGCMCountryRecord> rows = StoredRows();
  ASSERT_EQ(rows.size(), 239);
  EXPECT_EQ(rows.first().Row.CountryID, 4);
  EXPECT_EQ(rows.last().Row.CountryID, 894);
  const TGCMCountryRecord usa = Stored(840);
  EXPECT_EQ(usa.Row.Description, "United States of America");
  EXPECT_EQ(usa.Row.AltName, "USA (United States)");
  EXPECT_EQ(usa.Row.PhoneCountryCode, 1);
  EXPECT_TRUE(usa.Row.AddressFormat.contains("COUNTRY"));
  EXPECT_TRUE(usa.FormatApplied);
  EXPECT_FALSE(usa.Obsolete || usa.Custom);
  EXPECT_EQ(usa.IsCustom, (std::array<bool, 6>{}));
}

TEST_F(CountryDatabase, CodesAndNamesCompareWithoutCase)
{
  // "GERMANY" and "jpn" find 276 and 392 although the stored text differs in case.
  EXPECT_EQ(QueryOptionalValue(connection, QStringLiteral("SELECT CountryID FROM Country WHERE Description = $1"), 0, {"GERMANY"}).toInt(),
            276);
  EXPECT_EQ(QueryOptionalValue(connection, QStringLiteral("SELECT CountryID FROM Country WHERE Code = $1"), 0, {"jpn"}).toInt(), 392);
}

TEST(WorkstationCountry, SettingThenLocaleThenUnitedStates)
{
  {
    const WorkstationCountrySetting none(0);
    // The C locale carries no country, so the answer falls back to 840.
    EXPECT_EQ(GetWorkstationDefaultCountryID(QLocale::c()), 840);
    EXPECT_EQ(GetWorkstationDefaultCountryID(QLocale(QLocale::German, QLocale::Germany)), 276);
  }
  const WorkstationCountrySetting japan(392);
  // A saved setting wins over the locale: 392 rather than the locale's 276.
  EXPECT_EQ(GetWorkstationDefaultCountryID(QLocale(QLocale::German, QLocale::Germany)), 392);
}

TEST(WorkstationCountry, NewDatabaseTakesTheWorkstationDefault)
{
  const WorkstationCountrySetting canada(124);
  // A database with only the properties schema, so the upgrade below has to create the country
  // data.
  TestDatabase db(TestSchema::Properties);
  TVantoConnection connection;
  db.Open(connection);
  TVantoContactModule module;
  int version = 0;
  // Upgrading from version 0 fills in both country properties from the workstation setting.
  module.UpgradeDatabase(connection, version, nullptr);
  EXPECT_EQ(connection.GetIntProp(vpDefaultCountryID), 124);
  EXPECT_EQ(connection.GetIntProp(vpMailingFromCountryID), 124);
}

TEST_F(CountryDatabase, ChangingTheMailingFromCountryMarksBothCountries)
{
  connection.SetIntProp(vpMailingFromCountryID, 840);
  // Setting the value already stored marks no country.
  VantoCountrySettings::SetMailingFromCountryID(connection, 840);
  EXPECT_TRUE(StoredFormatNotApplied().isEmpty());
  VantoCountrySettings::SetMailingFromCountryID(connection, 276);
  EXPECT_EQ(connection.GetIntProp(vpMailingFromCountryID), 276);
  // A real change marks both the old and the new country, in ascending ID order.
  EXPECT_EQ(StoredFormatNotApplied(), (QList<int>{276, 840}));
}

TEST_F(CountryDatabase, ModuleKeepsTheCountryTableOpenWhileConnected)
{
  module.Connect(&connection);
  TVantoCountryTable &table = module.CountryTable();
  ASSERT_TRUE(table.IsActive());
  EXPECT_EQ(table.Records().size(), 239);
  EXPECT_EQ(KivGCMCountryLookup::CountryDescription(table, 392), "Japan");
  // No country has ID 1, so the locate fails.
  EXPECT_FALSE(table.LocateCountryID(1));
  module.Disconnect();
  EXPECT_FALSE(table.IsActive());
}

TEST_F(CountryDatabase, PhoneCodeToCountry)
{
  TVantoCountryTable &table = countries;
  using KivGCMCountryLookup::PhoneCodeToCountry;
  EXPECT_EQ(PhoneCodeToCountry(table, 49, {840}).countryID, 276);
  EXPECT_EQ(PhoneCodeToCountry(table, 49, {840}).rowsWithCode, 1);
  // Code 1 belongs to several rows; the preferred IDs are tried in order, and 276 does not have
  // the code, so 124 is chosen.
  EXPECT_EQ(PhoneCodeToCountry(table, 1, {276, 124, 840}).countryID, 124);
  const KivGCMCountryLookup::TPhoneCodeMatch shared = PhoneCodeToCountry(table, 1, {});
  // With no preference, some row having code 1 is chosen and the count shows the code is shared.
  EXPECT_GT(shared.rowsWithCode, 1);
  ASSERT_TRUE(table.LocateCountryID(shared.countryID));
  EXPECT_EQ(table.Current().GetPhoneCountryCode(), 1);
  // An unknown code answers country 0.
  EXPECT_EQ(PhoneCodeToCountry(table, 999, {840}).countryID, 0);
}

TEST_F(CountryDatabase, RefreshKeepsTheCurrentRow)
{
  // A change on another connection: the table hears nothing of it until it reads again.
  TVantoConnection other;
  db.Open(other);
  TVantoCountryTable table(other);
  table.Open();
  ASSERT_TRUE(table.LocateCountryID(756));
  EditAsUser(756, [](TGCMCountryRow &row) { row.Description = QStringLiteral("Schweiz"); });
  // The second table still shows what it read before the edit on the other connection.
  EXPECT_EQ(table.Current().GetDescription(), "Switzerland");
  table.RefreshKeepingPosition();
  EXPECT_EQ(table.Current().GetCountryID(), 756);
  EXPECT_EQ(table.Current().GetDescription(), "Schweiz");
  // The refresh also reloads the custom flags, not only the row's values.
  EXPECT_TRUE(table.CurrentEx().GetDescriptionIsCustom());
}

} // namespace
