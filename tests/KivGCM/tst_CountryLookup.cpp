#include "GCMTestSupport.h"
#include "KivGCM/ICountryInfo.h"
#include "KivGCM/KivGCMCountryLookup.h"
#include "KivVCL/KivError.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

using namespace KivGCMCountryLookup;

class ClosedCountryTable : public TGCMMemoryCountryTable
{
public:
  ClosedCountryTable() : TGCMMemoryCountryTable({}) {}
  bool IsActive() const override { return false; }
};

TEST(CountryLookup, DescriptionPhoneCodeAndFailures)
{
  EXPECT_EQ(CountryDescription(ShippedCountryTable(), 392), "Japan");
  EXPECT_EQ(CountryPhoneCode(ShippedCountryTable(), 276), 49);
  EXPECT_EQ(ErrorOf([] { LocateCountry(ShippedCountryTable(), 1); }), "Internal Error: Can not find CountryID 1.");
  ClosedCountryTable closed;
  EXPECT_EQ(ErrorOf([&] { LocateCountry(closed, 840); }), "Internal Error: CountryTable not active.");
}

TEST(CountryLookup, PhoneCodeToCountryPrefersTheCandidates)
{
  // Code 1 is shared by many rows: the first candidate that has it wins.
  EXPECT_EQ(PhoneCodeToCountry(ShippedCountryTable(), 1, {276, 124, 840}).countryID, 124);
  EXPECT_EQ(PhoneCodeToCountry(ShippedCountryTable(), 44, {840, 276}).countryID, 826);
  // No candidate has it: the first row with the code, and how many rows share it.
  const TPhoneCodeMatch shared = PhoneCodeToCountry(ShippedCountryTable(), 1, {276});
  EXPECT_EQ(shared.countryID, 16); // American Samoa comes first in CountryID order
  EXPECT_GT(shared.rowsWithCode, 20);
  EXPECT_EQ(PhoneCodeToCountry(ShippedCountryTable(), 999, {840}).countryID, 0);
  EXPECT_EQ(PhoneCodeToCountry(ShippedCountryTable(), 999, {840}).rowsWithCode, 0);
}

TEST(CountryLookup, PickListHasAltNamesBesideDescriptions)
{
  const QList<TCountryPickEntry> entries = CountryPickList(ShippedCountryTable());
  EXPECT_EQ(entries.size(), 239 + 16);
  int usEntries = 0;
  for (const TCountryPickEntry &entry : entries)
    if (entry.countryID == 840) {
      ++usEntries;
      EXPECT_TRUE(entry.name == "United States of America" || entry.name == "USA (United States)");
    }
  EXPECT_EQ(usEntries, 2);
}

} // namespace
