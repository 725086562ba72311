/*
 * Checks that the donor module joins in contact deletion once both modules are connected through
 * the program module registry. Deleting a contact also removes its donor row, is refused for
 * reserved donors and without the donor right, and rolls back as a whole when the donor row is
 * still referenced. After the donor module disconnects, the donor row's foreign key blocks the
 * delete instead.
 */
#include "DonorTestSupport.h"

#include "Contact/VantoContact.h"
#include "Donor/VantoDonor.h"
#include "Donor/VantoDonorScreens.h"
#include "KivVCL/KivQuery.h"
#include "Programs/VantoProgramModules.h"
#include "tests/support/TestSecurityManager.h"

namespace {

// The contact and donor modules connected to the test database; donor 20 leads 30.
class DonorModule : public DonorDatabase
{
protected:
  // The delete confirmation always answers yes, so DeleteContact goes ahead without a user.
  void SetUp() override
  {
    DonorDatabase::SetUp();
    SetDonors({"10:10:10", "20:20:20", "30:30:20"});
    contacts.Connect(&connection);
    donors.Connect(&connection);
    contacts.SetConfirmDelete([](const QString &) { return true; });
  }
  // The modules disconnect in the reverse order they connected.
  void TearDown() override
  {
    donors.Disconnect();
    contacts.Disconnect();
  }
  // Counts rows by ContactID and serves for both the Contact and Donor tables.
  int Count(const char *table, int id)
  {
    return Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ContactID = $1").arg(QString::fromLatin1(table)), {id}).toInt();
  }

  // Members initialise in declaration order, so modules exists before contacts and donors take
  // references from it.
  TestSecurityManager session{{"Contact.Delete", "Donor.ManageDonors"}};
  TVantoModuleRegistry registry;
  TVantoProgramModules modules{registry};
  TVantoContactModule &contacts = modules.Get<TVantoContactModule>();
  TVantoDonorModule &donors = modules.Get<TVantoDonorModule>();
};

TEST_F(DonorModule, DeletingAContactDeletesItsDonorRowInTheSameTransaction)
{
  const struct {
    int contactID;
    bool allowed;
    QString message; // "(no error)": deleted
  } cases[] = {
      {1, true, "You can not delete: ANONYMOUS DONOR.  This is record is reserved for special use."},
      {2, true, "You can not delete: UNKNOWN DONOR.  This is record is reserved for special use."},
      {10, false, "Internal Error: Insufficient priveleges to delete a donor."},
      {20, true, "update or delete on table \"donor\" violates foreign key constraint \"fk_donor_relateddonor\" on table \"donor\""},
      {30, true, "(no error)"},
      {40, false, "(no error)"}, // no donor: the right is not needed
  };
  // Case order matters: 20 fails while 30 is still related to it, and 30 is deleted afterwards.
  // After any error both the contact and the donor row remain, and 40 never had a donor row.
  for (const auto &c : cases) {
    session.Allowed = {"Contact.Delete"};
    if (c.allowed)
      session.Allowed += "Donor.ManageDonors";
    EXPECT_EQ(ErrorOf([&] { contacts.DeleteContact(c.contactID); }), c.message) << c.contactID;
    EXPECT_EQ(Count("Contact", c.contactID), c.message == "(no error)" ? 0 : 1) << c.contactID;
    EXPECT_EQ(Count("Donor", c.contactID), c.message == "(no error)" || c.contactID == 40 ? 0 : 1) << c.contactID;
  }
}

// With the donor module disconnected, the contact delete hits the donor's contact foreign key.
// After reconnecting, the same delete also removes the donor row.
TEST_F(DonorModule, DisconnectedTheModuleNoLongerTakesPart)
{
  donors.Disconnect();
  EXPECT_TRUE(ErrorOf([&] { contacts.DeleteContact(10); }).contains("fk_donor_contactid"));
  donors.Connect(&connection);
  contacts.DeleteContact(10);
  EXPECT_EQ(Count("Donor", 10), 0);
}

} // namespace
