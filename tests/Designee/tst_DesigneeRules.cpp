/*
 * Tests the designee rules against a contact database. SetUp adds two RCs, COAs and schemes,
 * contacts 10, 20 (an organisation) and 30, and designee 10, then opens a designee table, while
 * the fixture's session grants Designee.ManageDesignees. AuditEntries decrypts the severity 7 rows
 * of TblBkUp with the log key, and ChangeLog reads ContactChangeLog, so each test can see what a
 * save wrote. The tests cover auditing of saved edits, a failed save, defaults for new designees,
 * the delete guard, and deleting a contact that has a designee.
 */
#include "../Contact/ContactTestSupport.h"

#include "Contact/VantoContact.h"
#include "Designee/VantoDesignee.h"
#include "Designee/VantoDesigneeScreens.h"
#include "Designee/VantoDesigneeTable.h"
#include "Designee/VantoNewDesignee.h"
#include "KivVCL/KivQuery.h"
#include "Programs/VantoProgramModules.h"
#include "Security/VantoCipher.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TestSecurityManager.h"

namespace {

// The one message shown after a save that wrote audit entries.
const QString Logged = "Changes to this designee have been added to the auditor log.";

// Designee 10 (an individual) with R1, C1 and scheme S1; contacts 20 (an organisation)
// and 30; a second RC, COA and scheme.
class DesigneeRules : public ContactDatabase
{
protected:
  void SetUp() override
  {
    ContactDatabase::SetUp();
    connection.ExecuteCommand("INSERT INTO Rc (RcID, Code, Description) VALUES (1, 'R1', 'Field'), (2, 'R2', 'Office')");
    connection.ExecuteCommand(
        "INSERT INTO Coa (CoaID, Code, Description, IsDonation) VALUES (1, 'C1', 'Gifts', true), (2, 'C2', 'Other', true)");
    connection.ExecuteCommand(
        "INSERT INTO AssessmentScheme (AssessmentSchemeID, Code, Description) VALUES (1, 'S1', 'Standard'), (2, 'S2', 'None')");
    InsertContact(connection, 10);
    InsertContact(connection, 20,
                  {{"IsOrganization", true}, {"GivenName", ""}, {"FamilyName", ""}, {"OrganizationName", "Acme"}, {"FileAs", "Acme"}});
    InsertContact(connection, 30);
    connection.ExecuteCommand("INSERT INTO Designee (DesigneeID, ActiveDesigneeID, ContactID, RcCode, DefaultDonationCoaCode,"
                              " AssessmentSchemeID) VALUES (10, 10, 10, 'R1', 'C1', 1)");
    table.SetConnection(&connection);
    table.Open();
  }
  QStringList Stored(const QString &sql)
  {
    QStringList rows;
    QueryStrings(connection, sql, rows);
    return rows;
  }
  QStringList AuditEntries()
  {
    QStringList entries;
    const PgResult rows = connection.Execute(
        "SELECT Severity, SubCategory, Category, Description FROM TblBkUp WHERE Severity = 7 ORDER BY TblBkUpId");
    for (int row = 0; row < rows.RowCount(); ++row)
      entries << rows.Text(row, 0) + " " + Decrypt(rows.Text(row, 1), TVantoCipherKey::Log) + "/"
                     + Decrypt(rows.Text(row, 2), TVantoCipherKey::Log) + ": " + Decrypt(rows.Text(row, 3), TVantoCipherKey::Log);
    return entries;
  }
  // Sorted by the joined text, so the order is fixed.
  QStringList ChangeLog() { return Stored("SELECT ContactID || ' ' || WhatField || ' ' || OldValue FROM ContactChangeLog ORDER BY 1"); }

  TestSecurityManager session{{"Designee.ManageDesignees"}};
  TVantoDesigneeTable table;
};

TEST_F(DesigneeRules, SavingAnEditedDesigneeAuditsItsAccountingDefaults)
{
  // A second designee, 30, is added so that designee 10 can be redirected to it.
  connection.ExecuteCommand("INSERT INTO Designee VALUES (30, 30, 30, 'R1', 'C1', 1)");
  table.Refresh();
  const struct {
    const char *what;
    std::function<void(TVantoDesigneeTable &)> edit;
    QStringList entries, changeLog;
  } cases[] = {
      {"RC",
       [](TVantoDesigneeTable &t) { t.SetRcCode("R2"); },
       {"7 Designee Change/Contact: ID(10), Responsibility Center: \"R1\" -> \"R2\""},
       {"10 Designee.RcCode \"R1\" -> \"R2\""}},
      {"global code only", [](TVantoDesigneeTable &t) { t.SetGlobalDesigneeCode("G-1"); }, {}, {}},
      {"COA only", [](TVantoDesigneeTable &t) { t.SetDefaultDonationCoaCode("C2"); }, {}, {}},
      {"scheme and redirection",
       [](TVantoDesigneeTable &t) {
         // The scheme is audited by its code (S1 to S2), although the designee stores its ID.
         t.SetAssessmentSchemeID(2);
         t.SetActiveDesigneeID(30);
       },
       {"7 Designee Change/Contact: ID(10), Redirect Designations to: \"10\" -> \"30\"",
        "7 Designee Change/Contact: ID(10), Assessment Scheme: \"S1\" -> \"S2\""},
       {"10 Designee.ActiveDesigneeID \"10\" -> \"30\"", "10 Designee.AssessmentSchemeID \"S1\" -> \"S2\""}},
  };
  for (const auto &c : cases) {
    // Every case starts from a clean change log and from designee 10's original RC, redirection
    // and scheme.
    connection.ExecuteCommand("DELETE FROM ContactChangeLog");
    connection.ExecuteCommand("UPDATE Designee SET ActiveDesigneeID = 10, RcCode = 'R1', AssessmentSchemeID = 1 WHERE DesigneeID = 10");
    // Only the audit entries written after this count are compared.
    const int entriesBefore = int(AuditEntries().size());
    table.Refresh();
    table.FindIDOrFail(10);
    RecordingUi ui;
    table.Edit();
    c.edit(table);
    table.Post();
    EXPECT_EQ(AuditEntries().mid(entriesBefore), c.entries) << c.what;
    EXPECT_EQ(ChangeLog(), c.changeLog) << c.what;
    // The message appears only for cases that wrote audit entries; the global code and COA edits
    // write none.
    EXPECT_EQ(ui.messages, c.entries.isEmpty() ? QStringList() : QStringList{Logged}) << c.what;
  }
}

TEST_F(DesigneeRules, AFailedSaveLeavesNoAuditAndNoMessage)
{
  table.FindIDOrFail(10);
  RecordingUi ui;
  table.Edit();
  table.SetRcCode("R2");
  table.SetActiveDesigneeID(3); // nobody may be redirected to the general designee
  // The database rejects the post through the named check constraint.
  EXPECT_TRUE(ErrorOf([&] { table.Post(); }).contains("ck_designee_activedesigneeid"));
  table.Cancel();
  EXPECT_TRUE(AuditEntries().isEmpty());
  EXPECT_TRUE(ChangeLog().isEmpty());
  EXPECT_TRUE(ui.messages.isEmpty());
  // "R110" is RcCode R1 followed by ActiveDesigneeID 10, so the stored row is unchanged.
  EXPECT_EQ(Stored("SELECT RcCode || ActiveDesigneeID FROM Designee WHERE DesigneeID = 10"), QStringList{"R110"});
}

TEST_F(DesigneeRules, NewDesigneesProposeStaffOrNonStaffDefaults)
{
  connection.SetIntProp(vpDefaultStaffAssessmentSchemeID, 1);
  connection.SetStrProp(vpDefaultStaffDonationCoa, "C1");
  connection.SetIntProp(vpDefaultNonStaffAssessmentSchemeID, 2);
  connection.SetStrProp(vpDefaultNonStaffDonationCoa, "C2");
  TNewDesigneeValues individual, organisation;
  individual.ContactID = 30;
  organisation.ContactID = 20;
  // Individual contact 30 receives the staff defaults, and organisation 20 receives the non-staff
  // ones.
  VantoNewDesignee::ProposeDefaults(connection, individual);
  VantoNewDesignee::ProposeDefaults(connection, organisation);
  EXPECT_EQ(individual.AssessmentSchemeID, 1);
  EXPECT_EQ(individual.DefaultDonationCoaCode, "C1");
  EXPECT_EQ(organisation.AssessmentSchemeID, 2);
  EXPECT_EQ(organisation.DefaultDonationCoaCode, "C2");

  EXPECT_FALSE(VantoNewDesignee::IsComplete(organisation)); // no RC yet
  organisation.RcCode = "R2";
  EXPECT_TRUE(VantoNewDesignee::IsComplete(organisation));
  VantoNewDesignee::Insert(connection, organisation);
  // "202020R2C22-" is designee 20 redirected to itself, contact 20, RC R2, COA C2, scheme 2 and no
  // designee type.
  EXPECT_EQ(Stored("SELECT DesigneeID::text || ActiveDesigneeID || ContactID || RcCode || DefaultDonationCoaCode || AssessmentSchemeID ||"
                   " COALESCE(DesigneeTypeID::text, '-') FROM Designee WHERE DesigneeID = 20"),
            QStringList{"202020R2C22-"});
  EXPECT_EQ(ErrorOf([&] { VantoNewDesignee::CheckNotDesignee(connection, 20); }), "Internal Error: Contact is already a designee.");
  // The three designees that were there before, plus the new designee 20.
  EXPECT_EQ(VantoNewDesignee::ExistingDesigneeIDs(connection).size(), 4);
}

TEST_F(DesigneeRules, TheGuardKeepsReservedDesigneesAndRequiresTheRight)
{
  const struct {
    int designeeID;
    bool allowed;
    QString message;
  } cases[] = {
      {3, true, "The general designee can not be deleted."},
      {4, true, "The suspense designee can not be deleted."},
      {10, false, "Insufficient privileges for deleteting designees."},
  };
  for (const auto &c : cases) {
    // Designees 3 and 4 are refused even with the right; designee 10 is refused only because the
    // right is removed.
    session.Allowed = c.allowed ? QSet<QString>{"Designee.ManageDesignees"} : QSet<QString>{};
    table.FindIDOrFail(c.designeeID);
    EXPECT_EQ(ErrorOf([&] { table.Delete(); }), c.message) << c.designeeID;
  }
  // None of the three deletes went through.
  EXPECT_EQ(Stored("SELECT count(*)::text FROM Designee"), QStringList{"3"});
}

TEST_F(DesigneeRules, DeletingAContactDeletesItsDesigneeUnlessTheDesigneeIsInUse)
{
  // Designee 30 is redirected to 10, which keeps designee 10 in use.
  connection.ExecuteCommand("INSERT INTO Designee VALUES (30, 10, 30, 'R1', 'C1', 1)");
  TVantoModuleRegistry registry;
  TVantoProgramModules modules(registry);
  auto &contacts = modules.Get<TVantoContactModule>();
  auto &designees = modules.Get<TVantoDesigneeModule>();
  contacts.Connect(&connection);
  designees.Connect(&connection);
  session.Allowed = {"Contact.Delete", "Designee.ManageDesignees"};
  // Every delete confirmation is answered yes, so only the rules can stop a delete.
  contacts.SetConfirmDelete([](const QString &) { return true; });

  // Designee 30 is redirected to 10: 10 is in use.
  EXPECT_TRUE(ErrorOf([&] { contacts.DeleteContact(10); }).contains("fk_designee_activedesignee"));
  EXPECT_EQ(Stored("SELECT count(*)::text FROM Contact WHERE ContactID = 10"), QStringList{"1"});
  EXPECT_EQ(ErrorOf([&] { contacts.DeleteContact(3); }), "The general designee can not be deleted.");
  // Designee 30 is not in use, so its contact and the designee go together.
  contacts.DeleteContact(30);
  EXPECT_EQ(Stored("SELECT DesigneeID::text FROM Designee ORDER BY Designee.DesigneeID"), QStringList({"3", "4", "10"}));
  // Both modules are disconnected before the connection goes away.
  designees.Disconnect();
  contacts.Disconnect();
}

} // namespace
