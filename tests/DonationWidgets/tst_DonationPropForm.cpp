/*
 * Exercises the donation module's settings page against a test database. It seeds RC and COA codes
 * and two stored properties, and checks that LoadSettings fills the combo boxes and switches from
 * them. It then changes the choices, checks that SaveSettings writes the chosen codes and switches
 * back to the connection, and checks that a later load offers new codes while keeping the
 * selections. The order matters: SetConnection comes before the page is built, and LoadSettings
 * runs before the controls are read.
 */
#include "Data/VantoConnection.h"
#include "Donation/VantoDonation.h"
#include "Donation/Widgets/VantoDonationModulePropFrm.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(DonationPropForm, ShowsTheStoredCodesAndSwitchesAndStoresWhatWasChosen)
{
  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  db.Open(connection);
  connection.ExecuteCommand("INSERT INTO Rc (RcID, Code, Description) VALUES (1, 'RS', 'Suspense'), (2, 'RA', 'Area')");
  connection.ExecuteCommand("INSERT INTO Coa (CoaID, Code, Description) VALUES (1, 'CS', 'Suspense'), (2, 'CA', 'Assessment')");
  connection.SetStrProp(vpSuspenseRc, "rs"); // codes are found without regard to case
  // Stored as 3, this interval is expected to show as "Quarter" below.
  connection.SetIntProp(vpForcedReceipting_Interval, 3);
  TVantoDonationModule module;
  module.SetConnection(&connection);
  TVantoDonationModulePropForm page(&module);
  page.LoadSettings();

  ASSERT_EQ(page.SuspenseRCBox()->count(), 3); // none, "RA; Area", "RS; Suspense"
  EXPECT_EQ(page.SuspenseRCBox()->itemText(1), "RA; Area");
  EXPECT_EQ(page.SuspenseRCBox()->currentText(), "RS; Suspense");
  EXPECT_EQ(page.AssessmentCoaBox()->currentText(), "");
  EXPECT_EQ(page.ForceInterval()->currentText(), "Quarter");
  EXPECT_TRUE(page.RequireEvery()->isChecked());
  EXPECT_TRUE(page.ForceInterval()->isEnabled());
  EXPECT_FALSE(page.IsSetupComplete());

  for (QComboBox *box : {page.ClearingRcBox(), page.AutoResolveRCBox()})
    box->setCurrentText("RA; Area");
  for (QComboBox *box : {page.SuspenseCOABox(), page.ClearingCoaBox(), page.AutoResolveCOABox()})
    box->setCurrentText("CS; Suspense");
  page.AssessmentCoaBox()->setCurrentText("CA; Assessment");
  page.ForceInterval()->setCurrentText("Week");
  page.RequireEvery()->setChecked(false);
  // Unchecking RequireEvery disables the interval box, even though its text stays "Week".
  EXPECT_FALSE(page.ForceInterval()->isEnabled());
  page.PostInDetailBox()->setChecked(true);
  page.SaveSettings();

  // The stored "rs" comes back in the case of the chosen item, "RS".
  EXPECT_EQ(connection.GetStrProp(vpSuspenseRc), "RS");
  EXPECT_EQ(connection.GetStrProp(vpClearingRc), "RA");
  EXPECT_EQ(connection.GetStrProp(vpAssessmentCoa), "CA");
  EXPECT_EQ(connection.GetStrProp(vpAutoResolveToGeneralCoa), "CS");
  // The page is expected to store the "Week" choice as -7.
  EXPECT_EQ(connection.GetIntProp(vpForcedReceipting_Interval), -7);
  EXPECT_FALSE(connection.GetBoolProp(vpForcedReceipting));
  EXPECT_TRUE(connection.GetBoolProp(vpPostInDetail));
  EXPECT_TRUE(page.IsSetupComplete());

  // A code added meanwhile is offered at the next load.
  connection.ExecuteCommand("INSERT INTO Rc (RcID, Code, Description) VALUES (3, 'RN', 'New')");
  page.LoadSettings();
  EXPECT_EQ(page.SuspenseRCBox()->count(), 4);
  // Reloading refills the lists with the new code but keeps each box's stored selection.
  EXPECT_EQ(page.ClearingRcBox()->currentText(), "RA; Area");

  RecordingUi ui;
  // The signal is emitted directly to run the link's slot. RecordingUi collects the message
  // instead of showing a box.
  Q_EMIT page.ManageRcCoaLink()->linkActivated("#");
  EXPECT_EQ(ui.messages, QStringList({"You need to close this system setup window to see the \"Manage RC/COA\" screen."}));
}

} // namespace
