/*
 * Checks edits made to stored countries as a user would make them. A changed column is flagged
 * custom and the row is marked as not yet applied to contacts; setting the shipped value back
 * clears that flag. A format that fails its check leaves the row and flags as they were. A new
 * country needs an ID no stored row holds, even one whose name is empty.
 */
#include "CountryTestSupport.h"

#include "Contact/VantoCountryEdits.h"
#include "tests/support/ErrorOf.h"

namespace {

TEST_F(CountryDatabase, UserEditMarksTheRowCustomAndNotApplied)
{
  EditAsUser(840, [](TGCMCountryRow &row) { row.AndWord = QStringLiteral("&"); });
  const TGCMCountryRecord usa = Stored(840);
  // Only the edited column is flagged custom.
  EXPECT_TRUE(usa.IsCustom[ccAndWord]);
  EXPECT_FALSE(usa.IsCustom[ccDescription]);
  // Changing the and-word leaves the row marked as not yet applied to the contacts that use it.
  EXPECT_FALSE(usa.FormatApplied);
  // Changing it back to the shipped word makes it plain again.
  EditAsUser(840, [](TGCMCountryRow &row) { row.AndWord = QStringLiteral("and"); });
  // Equal to the shipped value again, the column is no longer custom.
  EXPECT_FALSE(Stored(840).IsCustom[ccAndWord]);
}

TEST_F(CountryDatabase, AFormatThatFailsTheCheckIsNotStored)
{
  const TGCMCountryRecord before = Stored(392);
  const QString failure = ErrorOf([&] {
    EditAsUser(392, [](TGCMCountryRow &row) { row.GreetingFormat = QStringLiteral("[ Default ] GivenName +"); });
  });
  // The message names the bad format and gives the reason after a blank line.
  EXPECT_EQ(failure, "Format is not in proper form: Greeting\r\n\r\nExpression was not complete.");
  EXPECT_EQ(Stored(392).Row, before.Row);
  EXPECT_TRUE(Stored(392).SameFlags(before));
}

TEST_F(CountryDatabase, NewCountryIsLocalAndNeedsAFreeID)
{
  TGCMCountryRow row = Stored(756).Row;
  // The copied row still carries 756, and the refusal names the country that holds that ID.
  EXPECT_EQ(ErrorOf([&] { VantoCountryEdits::AddCountry(countries, row); }),
            "Country ID (756) is already used by Switzerland.");
  row.CountryID = 757;
  row.Description = QStringLiteral("Liechtenstein-Nord");
  VantoCountryEdits::AddCountry(countries, row);
  const TGCMCountryRecord added = Stored(757);
  EXPECT_EQ(added.Row.Description, "Liechtenstein-Nord");
  EXPECT_TRUE(added.Custom);
  // A country added by the user is custom and counts as applied, with no per-column custom flags.
  EXPECT_TRUE(added.FormatApplied);
  EXPECT_EQ(added.IsCustom, (std::array<bool, 6>{}));
  VantoCountryEdits::DeleteCountry(countries, 757);
  // Deleting the added country leaves the 239 rows again.
  EXPECT_EQ(StoredRows().size(), 239);
}

TEST_F(CountryDatabase, IDOfACountryWithoutANameCountsAsUsed)
{
  EditAsUser(756, [](TGCMCountryRow &row) { row.Description.clear(); });
  TGCMCountryRow row = Stored(756).Row;
  row.Description = QStringLiteral("Helvetia");
  // An empty name still holds its ID; the message simply ends with the empty name.
  EXPECT_EQ(ErrorOf([&] { VantoCountryEdits::AddCountry(countries, row); }), "Country ID (756) is already used by .");
  EXPECT_EQ(Stored(756).Row.Description, "");
  // Puts the name back after the check.
  EditAsUser(756, [](TGCMCountryRow &row) { row.Description = QStringLiteral("Switzerland"); });
}

} // namespace
