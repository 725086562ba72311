/*
 * Tests saving and loading donation settings through connection properties, and the completeness
 * check that each configured code exists in its own RC or COA table. SetUp opens both tables after
 * seeding them, and the last case shows that codes inserted afterwards still count.
 */
#include "Accounting/VantoTable_RcCoa.h"
#include "Data/VantoConnection.h"
#include "Donation/VantoDonationSettings.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class DonationSettings : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db.Open(connection);
    connection.ExecuteCommand("INSERT INTO Rc (RcID, Code, Description) VALUES (1, 'RS', 'Suspense'), (2, 'RC', 'Clearing'), "
                              "(3, 'RG', 'General')");
    connection.ExecuteCommand("INSERT INTO Coa (CoaID, Code, Description) VALUES (1, 'CS', 'Suspense'), (2, 'CC', 'Clearing'), "
                              "(3, 'CG', 'General'), (4, 'CA', 'Assessment')");
    rcs.SetConnection(&connection);
    rcs.Open();
    coas.SetConnection(&connection);
    coas.Open();
  }
  // A settings set in which every code names a row of the right table.
  static TDonationSettings Complete()
  {
    TDonationSettings s;
    s.SuspenseRc = "RS";
    s.SuspenseCoa = "CS";
    s.ClearingRc = "RC";
    s.ClearingCoa = "CC";
    s.AssessmentCoa = "CA";
    s.AutoResolveRc = "RG";
    s.AutoResolveCoa = "CG";
    return s;
  }

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  TVantoRcTable rcs;
  TVantoCoaTable coas;
};

TEST_F(DonationSettings, SavedSettingsLoadAgainAndAFreshDatabaseHasTheDefaults)
{
  // A fresh database loads default-constructed settings.
  const TDonationSettings defaults = VantoDonationSettings::Load(connection);
  EXPECT_EQ(defaults, TDonationSettings());
  TDonationSettings s = Complete();
  s.PostInDetail = true;
  s.AllowCombinedReceipts = false;
  s.ForcedReceipting = false;
  // A negative interval round-trips unchanged.
  s.ForcedReceiptingInterval = -7;
  VantoDonationSettings::Save(connection, s);
  EXPECT_EQ(VantoDonationSettings::Load(connection), s);
  EXPECT_EQ(connection.GetStrProp(vpAutoResolveToGeneralCoa), "CG");
  EXPECT_EQ(connection.GetIntProp(vpForcedReceipting_Interval), -7);
}

TEST_F(DonationSettings, SetUpIsCompleteOnlyWhenEveryCodeIsFoundInItsOwnTable)
{
  EXPECT_TRUE(VantoDonationSettings::IsSetupComplete(Complete(), rcs, coas));
  struct Case {
    const char *name;
    QString TDonationSettings::*code;
    QString value;
  } cases[] = {
      {"no suspense RC", &TDonationSettings::SuspenseRc, ""},
      {"suspense COA unknown", &TDonationSettings::SuspenseCoa, "XX"},
      {"clearing RC names a COA", &TDonationSettings::ClearingRc, "CC"},
      {"no clearing COA", &TDonationSettings::ClearingCoa, ""},
      {"assessment COA names an RC", &TDonationSettings::AssessmentCoa, "RS"},
      {"no auto-resolve RC", &TDonationSettings::AutoResolveRc, ""},
      {"auto-resolve COA unknown", &TDonationSettings::AutoResolveCoa, "C?"},
  };
  // Each case breaks one code through a member pointer: by blanking it, using an unknown value, or
  // naming a code from the other table.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TDonationSettings s = Complete();
    s.*c.code = c.value;
    EXPECT_FALSE(VantoDonationSettings::IsSetupComplete(s, rcs, coas));
  }
  // Codes added since the tables were opened count.
  TDonationSettings later = Complete();
  later.ClearingRc = "RN";
  connection.ExecuteCommand("INSERT INTO Rc (RcID, Code, Description) VALUES (4, 'RN', 'New')");
  // RN was inserted after rcs was opened, yet it counts, so the check sees rows added since then.
  EXPECT_TRUE(VantoDonationSettings::IsSetupComplete(later, rcs, coas));
}

} // namespace
