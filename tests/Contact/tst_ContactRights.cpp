// What the application role may do with contacts once the login's verification has run.

#include "Contact/VantoContact.h"
#include "Contact/VantoContactTable.h"
#include "KivVCL/KivQuery.h"
#include "Security/VantoSecurityVerifier.h"
#include "tests/Security/SecurityFixture.h"
#include "tests/support/TestSecurityManager.h"

#include <QTemporaryDir>

namespace {

using ContactRights = SecurityFixture;

// Logs in as a new login, switches the session to the application role, then stores, edits, finds
// and deletes one contact through the module, checking what the database and the cache hold after
// each step.
TEST_F(ContactRights, TheApplicationRoleStoresFindsAndDeletesContacts)
{
  VerifyDatabaseRoles(database, {QStringLiteral("ContactView")}, {});
  const QString user = NewLogin(QStringLiteral("Clerk"));
  TVantoDatabaseRoles roles(database);
  roles.CreateDatabaseUser(user);
  TVantoConnection session;
  OpenAs(session, user);
  // Every later statement runs after this switch, so each step below tests a right of the
  // application role rather than of the login.
  session.SetAppRole(roles.RealName(TVantoDatabaseRoles::ApplicationRole));

  QTemporaryDir cacheRoot;
  TVantoContactModule module(cacheRoot.path());
  module.Connect(&session);
  {
    TVantoContactTable table;
    table.SetConnection(&session);
    table.SetGCMDatabase(&module);
    table.Open();
    table.Append();
    table.FieldByName(QStringLiteral("GivenName")).SetValue(QStringLiteral("Ann"));
    table.FieldByName(QStringLiteral("FamilyName")).SetValue(QStringLiteral("Smith"));
    table.Post();
    // 10015 is the first value GetNextContactID hands out on the fresh schema, as the schema tests
    // also expect.
    EXPECT_EQ(table.GetID(), 10015);
    table.Edit();
    table.FieldByName(QStringLiteral("FamilyName")).SetValue(QStringLiteral("Jones"));
    table.Post();
  }
  // Editor is expected to hold the login's name, not the application role's, even after the
  // switch.
  EXPECT_EQ(QueryOptionalValue(session, QStringLiteral("SELECT Editor FROM Contact WHERE ContactID = 10015"), {}).toString(), user);
  // One row: the insert logs nothing and the edit changes one audited column.
  EXPECT_EQ(QueryOptionalValue(session, QStringLiteral("SELECT count(*) FROM ContactChangeLog"), {}).toInt(), 1);
  EXPECT_EQ(QueryOptionalValue(session, QStringLiteral("SELECT FileAs FROM ContactView WHERE ContactID = 10015"), {}).toString(),
            "Jones, Ann");

  // The cache is refreshed before searching so that it holds the contact stored above.
  module.ContactCache().Refresh(true);
  TContactPointList result;
  module.ContactCache().SearchCached(QStringLiteral("jones"), {}, false, result);
  EXPECT_TRUE(result.Contains(10015));

  const TestSecurityManager rights({"Contact.Delete"});
  module.SetConfirmDelete([](const QString &) { return true; });
  module.DeleteContact(10015);
  EXPECT_EQ(module.ContactCache().Display().Get(10015).FileAs, "???");
  module.Disconnect();
}

} // namespace
