/*
 * Drives merges of country updates into the stored table through UpdateCountriesFrom. Each
 * parameterised case makes a local change, merges a list built from edited shipped rows, and
 * checks the stored records. Uncustomised columns follow the update, custom ones are kept, rows
 * missing from the update turn obsolete unless they are local, and new rows arrive uncustomised. A
 * refused update must leave every row and flag as before. A recheck object passed to the merge
 * records which countries and contacts are recomputed when formatting columns change, and a failed
 * recompute leaves rows pending for ApplyPendingFormatChanges.
 */
#include "CountryTestSupport.h"

#include "Contact/VantoApplyFormatChanges.h"
#include "Contact/VantoCountryEdits.h"
#include "Contact/VantoCountryMerge.h"
#include "KivGCM/KivGCMShippedCountries.h"
#include "tests/support/ErrorOf.h"

namespace {

using Rows = QList<TGCMCountryRow>;

// Returns a new list on each call, so edits made by one case never reach another.
Rows Shipped() { return KivGCMShippedCountries::Rows(); }

// Returns a reference so callers edit the row in place; an absent ID throws, so a mistyped ID
// fails the case instead of editing nothing.
TGCMCountryRow &RowOf(Rows &rows, int countryID)
{
  for (TGCMCountryRow &row : rows)
    if (row.CountryID == countryID)
      return row;
  throw EKivError(QStringLiteral("no row %1").arg(countryID));
}

Rows Without(int countryID)
{
  Rows rows = Shipped();
  rows.removeIf([&](const TGCMCountryRow &row) { return row.CountryID == countryID; });
  return rows;
}

// Ends with a Default section, which the FormatWithoutDefault case shows every format needs.
const QString ValidAddressFormat = QStringLiteral("[ Default ] FullName + CRLF + City + CRLF + COUNTRY;");

// One merge: local changes made first, the update merged, the outcome checked.
struct MergeCase {
  const char *name;
  std::function<void(TVantoCountryTable &)> before;
  std::function<Rows()> update;
  // Receives a lookup from country ID to the stored record, so the check reads the database after
  // the merge.
  std::function<void(const std::function<TGCMCountryRecord(int)> &stored)> check;
};

// Lets the test output name a case by its name instead of its raw bytes.
void PrintTo(const MergeCase &c, std::ostream *os) { *os << c.name; }

class CountryMerge : public CountryDatabase, public ::testing::WithParamInterface<MergeCase>
{
};

void NoLocalChange(TVantoCountryTable &) {}

// The user renames Germany: its Description becomes custom.
void CustomiseGermany(TVantoCountryTable &countries)
{
  // The edit goes through the given table as a user's save, so Description becomes custom before
  // the merge.
  EditAsUser(countries, 276, [](TGCMCountryRow &row) { row.Description = QStringLiteral("Deutschland"); });
}

const MergeCase mergeCases[] = {
    {"UncustomisedValuesFollowTheUpdate",
     NoLocalChange,
     [] {
       Rows rows = Shipped();
       RowOf(rows, 276).Description = QStringLiteral("Federal Republic of Germany");
       RowOf(rows, 276).AOA = QStringLiteral("EEO");
       return rows;
     },
     [](const auto &stored) {
       // Not customised yet: the update's text is taken.
       EXPECT_EQ(stored(276).Row.Description, "Federal Republic of Germany");
       EXPECT_EQ(stored(276).Row.AOA, "EEO");
       EXPECT_FALSE(stored(276).IsCustom[ccDescription]);
     }},
    {"CustomisedDescriptionIsKept", CustomiseGermany,
     [] {
       Rows rows = Shipped();
       RowOf(rows, 276).Description = QStringLiteral("Federal Republic of Germany");
       RowOf(rows, 276).AOA = QStringLiteral("EEO");
       // The phone code is not customised, so it follows the update even though Description does
       // not.
       RowOf(rows, 276).PhoneCountryCode = 4949;
       return rows;
     },
     [](const auto &stored) {
       const TGCMCountryRecord germany = stored(276);
       EXPECT_EQ(germany.Row.Description, "Deutschland");
       EXPECT_TRUE(germany.IsCustom[ccDescription]);
       EXPECT_EQ(germany.Row.AOA, "EEO");
       EXPECT_EQ(germany.Row.PhoneCountryCode, 4949);
       EXPECT_FALSE(germany.IsCustom[ccPhoneCountryCode]);
     }},
    {"UpdateCarryingTheSameTextClearsTheFlag", CustomiseGermany,
     [] {
       Rows rows = Shipped();
       // The update now carries the same text the user chose, so the column need no longer be
       // custom.
       RowOf(rows, 276).Description = QStringLiteral("Deutschland");
       return rows;
     },
     [](const auto &stored) {
       EXPECT_EQ(stored(276).Row.Description, "Deutschland");
       EXPECT_FALSE(stored(276).IsCustom[ccDescription]);
     }},
    {"MissingRowBecomesObsolete", NoLocalChange, [] { return Without(4); },
     [](const auto &stored) {
       // Country 4 is absent from the update and turns obsolete; 8, still present, does not.
       EXPECT_TRUE(stored(4).Obsolete);
       EXPECT_FALSE(stored(8).Obsolete);
     }},
    {"MissingLocalRowStaysCurrent",
     [](TVantoCountryTable &countries) {
       TGCMCountryRow row = Shipped().first();
       // 901 is not in the shipped data, so the row exists only locally.
       row.CountryID = 901;
       row.Description = QStringLiteral("Atlantis");
       VantoCountryEdits::AddCountry(countries, row);
     },
     [] { return Shipped(); },
     [](const auto &stored) {
       // A local row missing from the update stays custom and is not made obsolete.
       EXPECT_TRUE(stored(901).Custom);
       EXPECT_FALSE(stored(901).Obsolete);
     }},
    {"ReturningRowIsNoLongerObsolete",
     [](TVantoCountryTable &countries) { UpdateCountriesFrom(*countries.VantoConnection(), Without(4), nullptr); },
     [] { return Shipped(); },
     [](const auto &stored) { EXPECT_FALSE(stored(4).Obsolete); }},
    {"NewRowIsAddedFromTheUpdate", NoLocalChange,
     [] {
       Rows rows = Shipped();
       // A copy of 840's row, so the new row starts from valid formats.
       TGCMCountryRow extra = RowOf(rows, 840);
       extra.CountryID = 999;
       extra.Description = QStringLiteral("Elsewhere");
       rows.append(extra);
       return rows;
     },
     [](const auto &stored) {
       const TGCMCountryRecord extra = stored(999);
       EXPECT_EQ(extra.Row.Description, "Elsewhere");
       EXPECT_FALSE(extra.Custom);
       EXPECT_FALSE(extra.Obsolete);
       EXPECT_TRUE(extra.FormatApplied);
       // A row first seen in an update is not custom, counts as applied and has no custom columns.
       EXPECT_EQ(extra.IsCustom, (std::array<bool, 6>{}));
     }},
};

TEST_P(CountryMerge, Merges)
{
  const MergeCase &c = GetParam();
  // Order matters: the local change is made, then the update is merged, then stored rows are
  // checked.
  c.before(countries);
  UpdateCountriesFrom(connection, c.update(), nullptr);
  c.check([this](int id) { return Stored(id); });
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Cases, CountryMerge, ::testing::ValuesIn(mergeCases),
                         [](const ::testing::TestParamInfo<MergeCase> &info) { return info.param.name; });

TEST_F(CountryDatabase, MergingTheShippedDataAgainChangesNothing)
{
  const TGCMCountryMergePlan plan = UpdateCountriesFrom(connection, Shipped(), nullptr);
  // Merging data equal to what is stored plans no changes.
  EXPECT_TRUE(plan.IsEmpty());
}

// A bad update is refused as a whole: rows merged before the bad one are not kept.
struct BadUpdate {
  const char *name;
  std::function<Rows()> update;
  QString messageStart;
};

void PrintTo(const BadUpdate &c, std::ostream *os) { *os << c.name; }

class RefusedUpdate : public CountryDatabase, public ::testing::WithParamInterface<BadUpdate>
{
};

const BadUpdate badUpdates[] = {
    {"FormatWithoutDefault",
     [] {
       // Country 4 is removed and 8 renamed, so valid changes come before the bad row; 894 is the
       // last row, so they must be undone too.
       Rows rows = Without(4);
       RowOf(rows, 8).Description = QStringLiteral("Changed");
       RowOf(rows, 894).AddressFormat = QStringLiteral("[ Only ] City = '': City;");
       return rows;
     },
     QStringLiteral("Format is not in proper form: Address\r\n\r\nNo DEFAULT section at end.")},
    {"RepeatedCountryID",
     [] {
       Rows rows = Shipped();
       // Repeats the first row, whose ID is 4.
       rows.append(rows.first());
       return rows;
     },
     QStringLiteral("Country ID 4 appears more than once in the country data.")},
    {"CodeTooLongForTheColumn",
     [] {
       Rows rows = Without(4);
       RowOf(rows, 8).Description = QStringLiteral("Changed");
       // Four letters pass the merge's own checks and are refused by the database, so the refusal
       // comes from the constraint rather than an earlier check.
       RowOf(rows, 894).Code = QStringLiteral("ZMBX");
       return rows;
     },
     QStringLiteral("new row for relation \"country\" violates check constraint")},
};

TEST_P(RefusedUpdate, ChangesNothing)
{
  const QList<TGCMCountryRecord> before = StoredRows();
  const QString failure = ErrorOf([&] { UpdateCountriesFrom(connection, GetParam().update(), nullptr); });
  // Only the start is compared because the database's message goes on after it.
  EXPECT_TRUE(failure.startsWith(GetParam().messageStart)) << failure.toStdString();
  const QList<TGCMCountryRecord> after = StoredRows();
  ASSERT_EQ(after.size(), before.size());
  for (qsizetype i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after.at(i).Row, before.at(i).Row) << after.at(i).Row.CountryID;
    // Both each row's values and its flags must be unchanged.
    EXPECT_TRUE(after.at(i).SameFlags(before.at(i))) << after.at(i).Row.CountryID;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedUpdate, ::testing::ValuesIn(badUpdates),
                         [](const ::testing::TestParamInfo<BadUpdate> &info) { return info.param.name; });

TEST_F(CountryDatabase, ChangedFormatsAreAppliedToTheContactsThatUseThem)
{
  Rows rows = Shipped();
  RowOf(rows, 840).AddressFormat = ValidAddressFormat;
  RowOf(rows, 276).AndWord = QStringLiteral("und");
  // A change outside the formatting columns does not cause a recompute.
  RowOf(rows, 4).Code = QStringLiteral("AFX");  // not a formatting column
  RecordingContactRecheck recheck;
  UpdateCountriesFrom(connection, rows, &recheck);
  // Only the two countries with changed formatting columns are asked about, in ascending order.
  EXPECT_EQ(recheck.askedCountries, (QList<int>{276, 840}));
  EXPECT_EQ(recheck.recomputed, (QList<int>{10015, 10023}));
  EXPECT_TRUE(Stored(840).FormatApplied);
  EXPECT_EQ(Stored(840).Row.AddressFormat, ValidAddressFormat);
  // After a successful recompute no row is left pending.
  EXPECT_TRUE(StoredFormatNotApplied().isEmpty());
}

TEST_F(CountryDatabase, AFailedRecomputeKeepsTheMergeAndLeavesTheRowsPending)
{
  Rows rows = Shipped();
  RowOf(rows, 840).AddressFormat = ValidAddressFormat;
  RecordingContactRecheck recheck;
  recheck.failRecompute = true;
  // The merge is kept even though the recompute threw.
  EXPECT_EQ(ErrorOf([&] { UpdateCountriesFrom(connection, rows, &recheck); }), "recompute failed");
  EXPECT_EQ(Stored(840).Row.AddressFormat, ValidAddressFormat);
  // Country 840 stays pending so the recompute can be done later.
  EXPECT_EQ(StoredFormatNotApplied(), QList<int>{840});
  recheck.failRecompute = false;
  // Retrying the pending countries recomputes the same two contacts and clears the pending mark.
  ApplyPendingFormatChanges(connection, &recheck);
  EXPECT_EQ(recheck.recomputed, (QList<int>{10015, 10023}));
  EXPECT_TRUE(StoredFormatNotApplied().isEmpty());
}

} // namespace
