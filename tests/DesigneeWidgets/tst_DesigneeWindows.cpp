// The designee windows, the tab and band in a small host window standing in for the
// contact window.

#include "../Contact/ContactTestSupport.h"

#include "Contact/VantoContact.h"
#include "Designee/VantoDesignee.h"
#include "Designee/Widgets/VantoDesigneeDetailsFrm.h"
#include "Designee/Widgets/VantoDesigneePropFrm.h"
#include "Designee/Widgets/VantoDesigneeTabFrm.h"
#include "Designee/Widgets/VantoDesigneesFrm.h"
#include "Designee/Widgets/VantoNewDesigneeFrm.h"
#include "KivVCL/KivQuery.h"
#include "Programs/VantoProgramModules.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestSecurityManager.h"
#include "tests/support/UserEvents.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Designee 10 (R1, C1, S1); contacts 20 (an organisation) and 30 (an individual); staff
// defaults S1/C1, non-staff defaults S2/C2.
class DesigneeWindows : public ContactDatabase
{
protected:
  // Seeds the data the windows read, then connects the contact and designee modules to the
  // connection.
  void SetUp() override
  {
    ContactDatabase::SetUp();
    connection.ExecuteCommand("INSERT INTO Rc (RcID, Code, Description) VALUES (1, 'R1', 'Field'), (2, 'R2', 'Office')");
    // C3 is not a donation account, so the new-designee COA combo lists only C1 and C2.
    connection.ExecuteCommand(
        "INSERT INTO Coa (CoaID, Code, Description, IsDonation) VALUES (1, 'C1', 'Gifts', true), (2, 'C2', 'Other', true),"
        " (3, 'C3', 'Fees', false)");
    connection.ExecuteCommand(
        "INSERT INTO AssessmentScheme (AssessmentSchemeID, Code, Description) VALUES (1, 'S1', 'Standard'), (2, 'S2', 'None')");
    InsertContact(connection, 10);
    // Contact 20 is an organisation with empty personal names, and the new-designee form gives it
    // the non-staff defaults.
    InsertContact(connection, 20,
                  {{"IsOrganization", true}, {"GivenName", ""}, {"FamilyName", ""}, {"OrganizationName", "Acme"}, {"FileAs", "Acme"}});
    // The FileAs value is what the form's contact edit shows.
    InsertContact(connection, 30, {{"FileAs", "Jones, Bob"}});
    // Designee 10 uses R1, C1 and scheme 1, with the same positional column order as the schema
    // tests.
    connection.ExecuteCommand("INSERT INTO Designee VALUES (10, 10, 10, 'R1', 'C1', 1)");
    // Staff defaults are S1 and C1, non-staff defaults are S2 and C2, stored as connection
    // properties.
    connection.SetIntProp(vpDefaultStaffAssessmentSchemeID, 1);
    connection.SetStrProp(vpDefaultStaffDonationCoa, "C1");
    connection.SetIntProp(vpDefaultNonStaffAssessmentSchemeID, 2);
    connection.SetStrProp(vpDefaultNonStaffDonationCoa, "C2");
    contacts.Connect(&connection);
    designees.Connect(&connection);
  }
  void TearDown() override
  {
    // Disconnects in the reverse of the order SetUp connected.
    designees.Disconnect();
    contacts.Disconnect();
  }
  QStringList Stored(const QString &sql)
  {
    QStringList rows;
    QueryStrings(connection, sql, rows);
    return rows;
  }

  // Members are built in declaration order: the registry before the modules, and the modules
  // before the two references that Get returns from them.
  TVantoModuleRegistry registry;
  TVantoProgramModules modules{registry};
  TVantoContactModule &contacts = modules.Get<TVantoContactModule>();
  TVantoDesigneeModule &designees = modules.Get<TVantoDesigneeModule>();
  // The session grants only the right to manage designees, for the whole life of the fixture.
  const TestSecurityManager session{{"Designee.ManageDesignees"}};
};

TEST_F(DesigneeWindows, NewDesigneeProposesStaffOrNonStaffDefaultsAndOKAndNewPicksAgain)
{
  // The picker hands these out in order: 30 on Start, 20 after the first OK and New, then 0, which
  // ends the dialog.
  QList<int> picks = {30, 20, 0};
  QStringList captions;
  TVantoNewDesigneeForm form(&connection, [&](const QString &caption, const QList<int> &excluded) {
    captions << caption;
    // Contacts that are already designees, 10 and the installed 3, are passed as excluded.
    EXPECT_TRUE(excluded.contains(10) && excluded.contains(3));
    return picks.takeFirst();
  });
  // With 0 the form asks the picker for a contact. Passing an existing designee throws (see the
  // end of the test).
  ASSERT_TRUE(form.Start(0));
  // Jones is an individual, so the form proposes the staff defaults S1 and C1.
  EXPECT_EQ(form.ContactEdit()->text(), "Jones, Bob");
  EXPECT_EQ(form.SchemeCombo()->currentText(), "S1; Standard");
  EXPECT_EQ(form.CoaCombo()->currentText(), "C1; Gifts");
  EXPECT_EQ(form.CoaCombo()->count(), 2);  // donation accounts only
  EXPECT_FALSE(form.OKBtn()->isEnabled()); // no RC yet
  form.RcCombo()->setCurrentIndex(1);
  // A type that is not in the list keeps OK disabled, and clearing the text lets it be enabled.
  form.TypeCombo()->setEditText("Missionary"); // not in the list
  EXPECT_FALSE(form.OKBtn()->isEnabled());
  form.TypeCombo()->setEditText("");
  ASSERT_TRUE(form.OKAndNewBtn()->isEnabled());
  form.OKAndNewBtn()->click();
  // RC index 1 is R2, and C1 and scheme 1 come from the staff defaults, so the row reads
  // "R2/C1/1".
  EXPECT_EQ(Stored("SELECT RcCode || '/' || DefaultDonationCoaCode || '/' || AssessmentSchemeID FROM Designee WHERE DesigneeID = 30"),
            QStringList{"R2/C1/1"});
  // Started again with the picker: the organisation gets the non-staff defaults.
  EXPECT_EQ(form.ContactEdit()->text(), "Acme");
  EXPECT_EQ(form.SchemeCombo()->currentText(), "S2; None");
  EXPECT_EQ(form.CoaCombo()->currentText(), "C2; Other");
  // The RC is cleared for the next contact, so OK stays disabled until one is chosen.
  EXPECT_EQ(form.RcCombo()->currentIndex(), -1);
  form.RcCombo()->setCurrentIndex(0);
  form.OKAndNewBtn()->click(); // the picker is cancelled next: the dialog ends
  // Three picks mean three captions, one for each call.
  EXPECT_EQ(captions, QStringList(3, "Please select the contact to base the new designee upon."));
  EXPECT_EQ(Stored("SELECT DesigneeID::text FROM Designee WHERE DesigneeID >= 10 ORDER BY Designee.DesigneeID"),
            QStringList({"10", "20", "30"}));
  EXPECT_EQ(ErrorOf([&] { form.Start(10); }), "Internal Error: Contact is already a designee.");
}

TEST_F(DesigneeWindows, DesigneesWindowSavesTheDetailsWithTheirAudit)
{
  TVantoDesigneesForm window(&designees, [] {});
  window.PositionOn(10);
  ASSERT_EQ(window.Designees().GetID(), 10);
  EXPECT_TRUE(window.Details()->isEnabled());
  EXPECT_FALSE(window.SaveAction()->isEnabled());
  // Combo texts are "code; description", so the item is found by its full text.
  window.Details()->RcCombo()->setCurrentIndex(window.Details()->RcCombo()->findText("R2; Office"));
  EXPECT_TRUE(window.SaveAction()->isEnabled());
  // RecordingUi collects the messages shown while the save runs.
  RecordingUi ui;
  window.SaveAction()->trigger();
  EXPECT_EQ(Stored("SELECT RcCode::text FROM Designee WHERE DesigneeID = 10"), QStringList{"R2"});
  EXPECT_EQ(ui.messages, QStringList{"Changes to this designee have been added to the auditor log."});
  // The audit row names the changed field as "Designee.RcCode" under the designee's contact.
  EXPECT_EQ(Stored("SELECT WhatField FROM ContactChangeLog WHERE ContactID = 10"), QStringList{"Designee.RcCode"});

  window.PositionOn(3);
  EXPECT_FALSE(window.Details()->isEnabled()); // reserved
}

TEST_F(DesigneeWindows, ClosingWithUnsavedChangesAsks)
{
  TVantoDesigneesForm window(&designees, [] {});
  window.PositionOn(10);
  // setText does not emit textEdited in Qt, so the test emits it to mark the record modified, as a
  // typed edit would.
  window.Details()->GlobalCodeEdit()->setText("G-1");
  Q_EMIT window.Details()->GlobalCodeEdit()->textEdited("G-1");
  ScriptedPrompter prompter;
  // Answers are used in order: Cancel keeps the window open, and No closes it without saving.
  prompter.answers = {QMessageBox::Cancel, QMessageBox::No};
  EXPECT_FALSE(window.CanClose());
  EXPECT_TRUE(window.Designees().Modified());
  // With No the window closes, the edit is dropped and the stored global code is still empty.
  EXPECT_TRUE(window.CanClose());
  EXPECT_EQ(prompter.questions, QStringList(2, "Would you like to save changes?"));
  EXPECT_FALSE(window.Designees().IsEditing());
  EXPECT_EQ(Stored("SELECT GlobalDesigneeCode FROM Designee WHERE DesigneeID = 10"), QStringList{""});
  // Nothing is modified any more, so no question is asked; the prompter has no answers left.
  EXPECT_TRUE(window.CanClose()); // nothing to ask any more
}

TEST_F(DesigneeWindows, TabAndBandFollowWhetherTheContactIsADesignee)
{
  QList<int> opened, newFor;
  QTabWidget tabs;
  tabs.addTab(new QWidget, "General");
  // The callback records each contact for which a new designee is requested.
  auto *tab = new TVantoDesigneeContactInfoTabFrame(&designees, [&](int contactID) { newFor << contactID; });
  tab->AttachTo(&tabs);
  TVantoDesigneeContactInfoBandFrame band(&designees, [&](int designeeID) { opened << designeeID; });
  int changes = 0;
  band.SetChangeCallback([&] { ++changes; });
  tabs.show();
  band.show();

  // Contact 30 is not a designee yet, so the tab is hidden and the band is collapsed to zero
  // height.
  tab->SetContactID(30);
  band.SetContactID(30);
  EXPECT_FALSE(tabs.isTabVisible(tabs.indexOf(tab)));
  EXPECT_FALSE(band.IsShown());
  EXPECT_EQ(band.maximumHeight(), 0);
  ASSERT_TRUE(tab->MakeDesigneeAction()->isEnabled());
  tab->MakeDesigneeAction()->trigger();
  EXPECT_EQ(newFor, QList<int>{30});

  // The row is inserted directly, and DataChanged for the designee table makes the tab and the
  // band check again.
  connection.ExecuteCommand("INSERT INTO Designee VALUES (30, 30, 30, 'R1', 'C1', 1)");
  connection.DataChanged(tiDesignee, nullptr);
  EXPECT_TRUE(tabs.isTabVisible(tabs.indexOf(tab)));
  EXPECT_TRUE(band.IsShown());
  EXPECT_GT(band.maximumHeight(), 0);
  EXPECT_GE(changes, 2);
  // The details load only after the tab is made current, so events are processed until the tab
  // reports it has loaded.
  tabs.setCurrentWidget(tab);
  ASSERT_TRUE(RunEventsUntil([&] { return tab->IsLoaded(); }));
  EXPECT_EQ(tab->Details()->RcCombo()->currentText(), "R1; Field");
  // Activating the band's link reports the designee being shown.
  Q_EMIT band.Link()->linkActivated("designee");
  EXPECT_EQ(opened, QList<int>{30});
}

TEST_F(DesigneeWindows, SettingsPageKeepsTheDefaultsAndIsCompleteOnlyWithAllFour)
{
  TVantoDesigneeModulePropForm page(&designees);
  // Loads the four defaults that SetUp stored as properties.
  page.LoadSettings();
  EXPECT_EQ(page.StaffSchemeCombo()->currentText(), "S1; Standard");
  EXPECT_EQ(page.NonStaffCoaCombo()->currentText(), "C2; Other");
  EXPECT_TRUE(page.IsSetupComplete());
  // Index 0 is the "none" entry, which is saved as scheme 0.
  page.NonStaffSchemeCombo()->setCurrentIndex(0); // none
  page.StaffCoaCombo()->setCurrentIndex(page.StaffCoaCombo()->findText("C2; Other"));
  page.SaveSettings();
  EXPECT_EQ(connection.GetIntProp(vpDefaultNonStaffAssessmentSchemeID), 0);
  EXPECT_EQ(connection.GetStrProp(vpDefaultStaffDonationCoa), "C2");
  // Setup is complete only while all four defaults are set, and the non-staff scheme is now 0.
  EXPECT_FALSE(page.IsSetupComplete());
}

} // namespace
