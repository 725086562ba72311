#include "CountryTestSupport.h"

#include "Contact/VantoApplyFormatChanges.h"
#include "Contact/VantoCountryEdits.h"
#include "Contact/VantoCountryMerge.h"
#include "KivGCM/KivGCMShippedCountries.h"
#include "tests/support/ErrorOf.h"

namespace {

void RenameSwitzerland(TVantoCountryTable &table, const char *name)
{
  EditAsUser(table, 756, [name](TGCMCountryRow &row) { row.Description = QString::fromUtf8(name); });
}

// Both workstations read Switzerland (after Before, on the first); the first then changes
// it, and the second saves its own change from the row it read.
struct StaleSaveCase {
  const char *name;
  std::function<void(TVantoCountryTable &first)> before;
  std::function<void(TVantoConnection &connection, TVantoCountryTable &first)> first;
};

void PrintTo(const StaleSaveCase &c, std::ostream *os) { *os << c.name; }

// The first workstation is the fixture's connection and table; the second has its own.
class StaleSave : public CountryDatabase, public ::testing::WithParamInterface<StaleSaveCase>
{
protected:
  void SetUp() override
  {
    CountryDatabase::SetUp();
    db.Open(secondConnection);
    second.SetConnection(&secondConnection);
  }

  TVantoConnection secondConnection;
  TVantoCountryTable second;
};

void NothingBefore(TVantoCountryTable &) {}

const StaleSaveCase staleSaveCases[] = {
    {"BothRenameTheCountry", NothingBefore,
     [](TVantoConnection &, TVantoCountryTable &first) { RenameSwitzerland(first, "Schweiz"); }},
    // The second read the row while a change waited to be applied; saved as it was read,
    // its own change would pass for applied and never reach the contacts.
    {"TheFirstAppliedTheChangesTheSecondReadAsWaiting",
     [](TVantoCountryTable &first) {
       EditAsUser(first, 756, [](TGCMCountryRow &row) { row.AndWord = QStringLiteral("und"); });
     },
     [](TVantoConnection &connection, TVantoCountryTable &) { ApplyPendingFormatChanges(connection, nullptr); }},
    {"TheFirstDeletedTheCountry", NothingBefore,
     [](TVantoConnection &, TVantoCountryTable &first) { VantoCountryEdits::DeleteCountry(first, 756); }},
};

TEST_P(StaleSave, FailsAndChangesNothingUntilTheSecondReadsAgain)
{
  GetParam().before(countries);
  second.Open();
  ASSERT_TRUE(second.LocateCountryID(756));
  const TGCMCountryRecord read = second.Record();

  GetParam().first(connection, countries);
  const QList<TGCMCountryRecord> afterFirst = StoredRows();
  TGCMCountryRow changed = read.Row;
  changed.Description = QStringLiteral("Suisse");
  EXPECT_EQ(ErrorOf([&] { VantoCountryEdits::SaveCountry(second, read, changed); }), TKivADODataSet::RowChangedMessage());
  EXPECT_EQ(second.State(), dsBrowse);
  EXPECT_EQ(StoredRows(), afterFirst);

  second.Refresh();
  EXPECT_EQ(second.Records(), afterFirst);
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleSave, ::testing::ValuesIn(staleSaveCases),
                         [](const ::testing::TestParamInfo<StaleSaveCase> &info) { return info.param.name; });

TEST_F(CountryDatabase, ChangesReachTheOtherTableComponentsOfTheConnection)
{
  module.Connect(&connection);
  TVantoCountryTable &shown = module.CountryTable();
  ASSERT_TRUE(shown.LocateCountryID(756));
  const TGCMCountryRecord asShown = shown.Record();
  int changeNotices = 0;
  TKivTableLink link;
  link.OnDataChange = [&](TKivTableLink &) { ++changeNotices; };
  link.SetKivTable(&shown);

  // A merge that changes several rows is heard once, after its transaction.
  QList<TGCMCountryRow> update = KivGCMShippedCountries::Rows();
  update.removeIf([](const TGCMCountryRow &row) { return row.CountryID == 4; });
  for (TGCMCountryRow &row : update)
    if (row.CountryID == 392)
      row.AOA = QStringLiteral("NIP");
  UpdateCountriesFrom(connection, update, nullptr);
  EXPECT_EQ(changeNotices, 1);
  ASSERT_TRUE(shown.LocateCountryID(392));
  EXPECT_EQ(shown.Current().GetAOA(), "NIP");
  ASSERT_TRUE(shown.LocateCountryID(4));
  EXPECT_TRUE(shown.CurrentEx().GetObsolete());

  // A user's save through another component of the table.
  changeNotices = 0;
  RenameSwitzerland(countries, "Schweiz");
  EXPECT_EQ(changeNotices, 1);
  ASSERT_TRUE(shown.LocateCountryID(756));
  EXPECT_EQ(shown.Current().GetDescription(), "Schweiz");

  // A save from the row as it was shown before is refused on this connection too.
  TGCMCountryRow changed = asShown.Row;
  changed.Description = QStringLiteral("Suisse");
  EXPECT_EQ(ErrorOf([&] { VantoCountryEdits::SaveCountry(shown, asShown, changed); }), TKivADODataSet::RowChangedMessage());
  EXPECT_EQ(Stored(756).Row.Description, "Schweiz");
}

} // namespace
