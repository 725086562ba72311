// The rights every module of the program asks of a real session: the program's own module
// list, the security manager logged in as a user whose screen rights are explicit grants,
// installed as the process's manager as the program does.

#include "../Contact/ContactTestSupport.h"

#include "Contact/VantoContact.h"
#include "Designee/VantoDesignee.h"
#include "Designee/VantoDesigneeTable.h"
#include "Donation/VantoDonation.h"
#include "Donation/VantoPosting.h"
#include "Donor/VantoDonor.h"
#include "Security/VantoUserRecords.h"
#include "Shell/VantoSessionRights.h"
#include "tests/Security/LoginFixture.h"
#include "tests/support/ErrorOf.h"

namespace {

// Stands for an action that ended without an error in the expected results below.
const QString NoError = QStringLiteral("(no error)");

// Contacts 10 to 40; 40 is a donor.
class ProgramRights : public LoginFixture
{
protected:
  void SetUp() override
  {
    LoginFixture::SetUp();
    for (int contactID : {10, 20, 30, 40})
      InsertContact(database, contactID);
    // Contact 40 becomes a donor, its own active and related donor, so deleting it also needs the
    // donor right.
    database.ExecuteCommand("INSERT INTO Donor (DonorID, ContactID, ActiveDonorID, RelatedDonorID) VALUES (40, 40, 40, 40)");
    // The modules ask the installed manager for rights; TearDown uninstalls it before the base
    // fixture destroys the manager.
    SetSecurityManager(&*manager);
    // Delete confirmations answer yes, so only the rights decide whether a delete goes ahead.
    contacts.SetConfirmDelete([](const QString &) { return true; });
    // Records the contact IDs a view would show instead of opening a window.
    contacts.SetContactWindow([this](const QList<int> &contactIDs) { shown << contactIDs; });
    LoginWith(Password);
  }
  void TearDown() override
  {
    SetSecurityManager(nullptr);
    LoginFixture::TearDown();
  }

  // Leaves the user exactly the explicit grants of Screens and reads the session's rights again.
  void Grant(const QStringList &screens)
  {
    // Removing first keeps grants from earlier cases from carrying over.
    RemoveUserScreens(database, user);
    for (const QString &screen : screens)
      SetUserScreen(database, user, screen, 0);
    // Without this, the session keeps the rights it read at login.
    manager->RefreshScreenRights();
  }
  QString DeleteContact(int contactID)
  {
    return ErrorOf([&] { contacts.DeleteContact(contactID); });
  }
  QString DeleteDesigneeRow(int designeeID)
  {
    TVantoDesigneeTable table;
    table.SetConnection(manager->Session());
    table.Open();
    // Positions the table on the row, so Delete acts on it.
    table.FindIDOrFail(designeeID);
    return ErrorOf([&] { table.Delete(); });
  }

  TVantoContactModule &contacts = modules.Get<TVantoContactModule>();
  TVantoDonorModule &donors = modules.Get<TVantoDonorModule>();
  TVantoDonationModule &donations = modules.Get<TVantoDonationModule>();
  QList<QList<int>> shown;
};

TEST_F(ProgramRights, EveryModuleAsksTheSessionOfTheInstalledManager)
{
  const QString screenRefused = QStringLiteral("Screen (%1) not allowed for this user.");
  const QString designeesRefused = QStringLiteral("Insufficient privileges for deleteting designees.");
  // Some allowed answers are the next check's refusal: contact 3 belongs to the general designee,
  // designee 4 is the suspense designee, and batch 999 does not exist. Reaching that message shows
  // the rights check passed.
  const struct {
    const char *module;
    QString screen;
    QStringList alsoGranted;
    std::function<QString()> action;
    QString refused;
    QString allowed; // with the right: done, or the next check's answer (batch 999 does not exist)
  } cases[] = {
      {"Contact",
       "Contact.Delete",
       {},
       [&] { return DeleteContact(10); },
       "Internal Error: Insufficient priveleges to delete a contact.",
       NoError},
      {"Contact",
       "Contact.View",
       {},
       [&] { return ErrorOf([&] { contacts.ShowContacts({20}); }); },
       screenRefused.arg("Contact.View"),
       NoError},
      {"Donor",
       "Donor.ManageDonors",
       {},
       [&] { return ErrorOf([&] { donors.MakeDonor(30); }); },
       "You do not have sufficient privileges to create a donor.",
       NoError},
      {"Donor",
       "Donor.ManageDonors",
       {"Contact.Delete"},
       [&] { return DeleteContact(40); },
       "Internal Error: Insufficient priveleges to delete a donor.",
       NoError},
      {"Designee",
       "Designee.ManageDesignees",
       {"Contact.Delete"},
       [&] { return DeleteContact(3); },
       designeesRefused,
       "The general designee can not be deleted."},
      {"Designee",
       "Designee.ManageDesignees",
       {},
       [&] { return DeleteDesigneeRow(4); },
       designeesRefused,
       "The suspense designee can not be deleted."},
      {"Donation",
       "Donation.2.ApproveBatch",
       {},
       [&] { return ErrorOf([&] { donations.ApproveBatch(999); }); },
       screenRefused.arg("Donation.2.ApproveBatch"),
       "Internal Error: Batch status was 0"},
      {"Donation",
       "Donation.5.ConfirmBatch",
       {},
       [&] { return ErrorOf([&] { donations.ConfirmBatch(999, "J-1"); }); },
       screenRefused.arg("Donation.5.ConfirmBatch"),
       "Internal Error: Batch status was 0"},
      {"Donation",
       "Donation.DeleteBatch",
       {},
       [&] { return ErrorOf([&] { donations.DeleteBatch(999, "delete"); }); },
       screenRefused.arg("Donation.DeleteBatch"),
       NoError},
      {"Donation",
       "Donation.4.PostBatch",
       {},
       [&] { return ErrorOf([&] { VantoPosting::PostBatch(donations, 999); }); },
       screenRefused.arg("Donation.4.PostBatch"),
       "Internal Error: no batch selected to lock."},
  };
  // Each case runs its action twice: with only the extra grants it must be refused, and with the
  // screen added it must pass. Allowed actions change data, so the checks after the loop count
  // what went through.
  for (const auto &c : cases) {
    const std::string what = std::string(c.module) + " " + c.screen.toStdString();
    Grant(c.alsoGranted);
    EXPECT_EQ(c.action(), c.refused) << what << " without the right";
    Grant(c.alsoGranted + QStringList{c.screen});
    EXPECT_EQ(c.action(), c.allowed) << what << " with the right";
  }
  // Only the allowed view of contact 20 reached the window; the refused view recorded nothing.
  EXPECT_EQ(shown, QList<QList<int>>{{20}});
  // Contacts 10 and 40 were deleted with the rights; 20 and 30 remain.
  EXPECT_EQ(
      QueryOptionalValue(database, "SELECT string_agg(ContactID::text, ' ' ORDER BY ContactID) FROM Contact WHERE ContactID >= 10", QString())
          .toString(),
      "20 30");
  // The allowed MakeDonor created exactly one donor 30.
  EXPECT_EQ(QueryOptionalValue(database, "SELECT count(*) FROM Donor WHERE DonorID = 30", 0).toInt(), 1);

  manager->Logout();
  EXPECT_FALSE(SessionAllowsScreen("Contact.Delete")) << "nothing is allowed once the session ended";
}

} // namespace
