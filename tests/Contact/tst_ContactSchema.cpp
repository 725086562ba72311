/*
 * Checks the contact schema as the ContactDatabase fixture provides it, working on the fixture's
 * connection through helpers such as Scalar, InsertContact, UpdateContact and ErrorOf. The first
 * tests read the PostgreSQL system catalogs and the reserved rows, then the ID generator and the
 * check digit. Later tests drive the triggers through inserts and updates and read back the
 * refusal texts, the change log, the stamps, the tracker rows and the derived columns of
 * ContactView. The expected texts show that InsertContact's default row is an individual named Ann
 * Smith, and several expectations depend on that.
 */
#include "ContactTestSupport.h"

#include "Contact/VantoContactListTables.h"
#include "KivVCL/KivQuery.h"

namespace {

using ContactSchema = ContactDatabase;

TEST_F(ContactSchema, FreshInstallHoldsEveryObjectAndTheReservedContacts)
{
  // Each table is counted on its own so a failure names the missing one; relkind 'r' counts only
  // ordinary tables, so a view of the same name would not pass.
  for (const char *table : {"contact", "contacttracker", "contactchangelog", "orgtype", "gender", "maritalstatus", "contactuserdomain1",
                            "contactuserdomain2", "contactuserdomain3", "contactuserdomain4"})
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = $1 AND relkind = 'r'"), {table}).toInt(), 1) << table;
  EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM pg_views WHERE viewname = 'contactview'")).toInt(), 1);
  // Only indexes whose names start with ix_contact_ are counted, so other indexes on the table
  // leave the total unchanged.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM pg_indexes WHERE tablename = 'contact' AND indexname LIKE 'ix_contact_%'")).toInt(),
            10);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM pg_constraint WHERE conrelid = 'contact'::regclass AND contype = 'f'")).toInt(),
            3 + 4 + 3 + 19);

  QStringList names;
  // Each reserved row comes back as one string of ContactID, FileAs and JournalName; in every
  // expected row JournalName is FileAs cut to its first 13 characters.
  QueryStrings(connection, QStringLiteral("SELECT ContactID || ' ' || FileAs || '/' || JournalName FROM Contact ORDER BY ContactID"),
               names);
  EXPECT_EQ(names, QStringList({"1 ANONYMOUS DONOR/ANONYMOUS DON", "2 UNKNOWN DONOR/UNKNOWN DONOR", "3 GENERAL DESIGNEE/GENERAL DESIG",
                                "4 SUSPENSE DESIGNEE/SUSPENSE DESI"}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ContactTracker WHERE NOT IsDeleted")).toInt(), 4);
  // Each call hands out a new value, so the second call gives 10026, eleven above the first.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT GetNextContactID()")).toInt(), 10015);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT GetNextContactID()")).toInt(), 10026);
}

TEST_F(ContactSchema, CheckDigitWeighsDigitsFromTheLeastSignificantUp)
{
  // The expected digits fit a sum of each digit times its place counted from one at the units,
  // taken mod 10: 1234 gives 4 + 6 + 6 + 4 = 20, so 0; 99 gives 9 + 18 = 27, so 7; the largest
  // int, 2147483647, gives 219, so 9.
  const struct {
    int value, digit;
  } cases[] = {{0, 0}, {7, 7}, {1000, 4}, {1001, 5}, {1234, 0}, {99, 7}, {10, 2}, {2147483647, 9}};
  for (const auto &c : cases)
    EXPECT_EQ(Scalar(QStringLiteral("SELECT GetCheckDigit($1)"), {c.value}).toInt(), c.digit) << c.value;
}

TEST_F(ContactSchema, EachPickListComponentEditsItsOwnTable)
{
  // The lambda is generic, so each temporary table object binds to the forwarding reference and
  // lives until addTo returns; each must open, take one new row with its description and leave
  // exactly one row with that text in its own table.
  const auto addTo = [this](auto &&table, const QString &tableName) {
    table.SetConnection(&connection);
    table.Open();
    table.Append();
    table.SetDescription(QStringLiteral("Entry of ") + tableName);
    table.Post();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ") + tableName + QStringLiteral(" WHERE Description = $1"),
                     {QString(QStringLiteral("Entry of ") + tableName)})
                  .toInt(),
              1)
        << tableName.toStdString();
  };
  addTo(TOrgTypeTable(), QStringLiteral("OrgType"));
  addTo(TGenderTable(), QStringLiteral("Gender"));
  addTo(TMaritalStatusTable(), QStringLiteral("MaritalStatus"));
  addTo(TContactUserDomain1Table(), QStringLiteral("ContactUserDomain1"));
  addTo(TContactUserDomain2Table(), QStringLiteral("ContactUserDomain2"));
  addTo(TContactUserDomain3Table(), QStringLiteral("ContactUserDomain3"));
  addTo(TContactUserDomain4Table(), QStringLiteral("ContactUserDomain4"));
}

TEST_F(ContactSchema, NextContactIdSkipsIdsAlreadyStored)
{
  InsertContact(connection, 10015);
  InsertContact(connection, 10026);
  // The two values the generator handed out first in the fresh-install test are taken beforehand,
  // so it moves past both to 10037.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT GetNextContactID()")).toInt(), 10037);
}

TEST_F(ContactSchema, TriggerRefusesInconsistentRowsWithItsTexts)
{
  const QString individualsOnly = QStringLiteral("Name fields for individuals can not be used for organizations.");
  const QString organizationsOnly = QStringLiteral("Name fields for organizations can not be used for individuals.");
  const ContactValues organization = {{"IsOrganization", true}, {"GivenName", ""}, {"FamilyName", ""}, {"OrganizationName", "Acme"}};
  // Each case sets only the columns it changes on top of InsertContact's defaults; the
  // organisation cases also blank GivenName and FamilyName so that only the column under test
  // breaks a rule.
  const struct {
    const char *what;
    ContactValues values;
    QString message;
  } cases[] = {
      {"organisation with a gender", {{"IsOrganization", true}, {"GivenName", ""}, {"FamilyName", ""}, {"GenderID", 1}}, individualsOnly},
      {"organisation with a spouse title",
       {{"IsOrganization", true}, {"GivenName", ""}, {"FamilyName", ""}, {"SpouseTitle", "Mrs"}},
       individualsOnly},
      {"individual with an organisation name", {{"OrganizationName", "Acme"}}, organizationsOnly},
      {"individual with a contact person", {{"OrgContactPerson", "Bob"}}, organizationsOnly},
      {"empty greeting", {{"Greeting", ""}}, QStringLiteral("All common name fields must be filled in.")},
      {"empty journal name", {{"JournalName", ""}}, QStringLiteral("All common name fields must be filled in.")},
      {"deceased with a deliverable address",
       {{"IsDeceased", true}, {"HomeAddressIsDeliverable", false}, {"BusinessAddressIsDeliverable", false}},
       QStringLiteral("This action would cause a contact who is deceased to have deliverable addresses.")},
  };
  // GenderID 1 is stored first so the organisation-with-gender case names a Gender row that
  // exists.
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Gender (GenderID, Description) VALUES (1, 'Female')"));
  for (const auto &c : cases) {
    // The insert at 20000 must be refused with exactly the case's text.
    EXPECT_EQ(ErrorOf([&] { InsertContact(connection, 20000, c.values); }), c.message) << c.what;
    // The same rule holds for an update of a stored row.
    InsertContact(connection, 20001, c.values.contains("IsOrganization") ? organization : ContactValues{});
    // The update starts from a valid base row at 20001, a plain organisation for the organisation
    // cases and the default individual otherwise, and must fail with the same text.
    EXPECT_EQ(ErrorOf([&] { UpdateContact(connection, 20001, c.values); }), c.message) << c.what;
    // The base row is removed so the next case can insert 20001 again.
    connection.ExecuteCommand(QStringLiteral("DELETE FROM Contact WHERE ContactID = 20001"));
  }
  // Nothing at 20000 or above remains: no refused insert stored a row, and every base row was
  // removed.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM Contact WHERE ContactID >= 20000")).toInt(), 0);
}

TEST_F(ContactSchema, UpdateLogsEachChangedAuditedColumnWithOldAndNewValue)
{
  InsertContact(connection, 10015);
  // Inserting a contact writes no log row.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ContactChangeLog")).toInt(), 0);
  UpdateContact(connection, 10015, {{"GivenName", "Anne"}});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ContactChangeLog")).toInt(), 1);
  // A log row holds ContactID, the session user, the column's display name and both values quoted
  // as 'old' -> 'new'; 'Ann' is InsertContact's default given name.
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT ContactID || '|' || UserName || '|' || WhatField || '|' || OldValue FROM ContactChangeLog")).toString(),
      QStringLiteral("10015|") + Scalar(QStringLiteral("SELECT session_user")).toString() + QStringLiteral("|Given Name|'Ann' -> 'Anne'"));

  // Columns that are not audited log nothing.
  UpdateContact(connection, 10015, {{"Notes", "x"}, {"MainAddressType", 2}});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ContactChangeLog")).toInt(), 1);

  // One update of three audited columns adds three rows, and WhatField holds display names that
  // differ from the column names, as TTYTDDPhone becomes TTY/TTD Phone.
  UpdateContact(connection, 10015, {{"HomeCity", "Bern"}, {"TTYTDDPhone", "5"}, {"Email3", "a@b"}});
  QStringList fields;
  QueryStrings(connection, QStringLiteral("SELECT WhatField FROM ContactChangeLog ORDER BY ContactChangeLogID"), fields);
  EXPECT_EQ(fields, QStringList({"Given Name", "Home City", "TTY/TTD Phone", "Email 3"}));
}

TEST_F(ContactSchema, OutsideTextsAreStoredLiterallyAndLongEditsAreLogged)
{
  // The street mixes both quote characters, a CR LF pair, an emoji stored as two UTF-16 units and
  // a run of x's; the notes are 10240 characters long.
  const QString street = QStringLiteral("It's \"here\"\r\nline 2 \U0001F600 ") + QString(170, QLatin1Char('x'));
  const QString notes = QString(10240, QLatin1Char('n'));
  InsertContact(connection, 10015, {{"HomeStreetAddress", QString(200, QLatin1Char('a'))}, {"Notes", notes}});
  // A change of the widest audited column from full width to full width is logged whole.
  const QString wide = street.left(200);
  UpdateContact(connection, 10015, {{"HomeStreetAddress", wide}});
  // Both columns read back equal to what was written, with no escaping or cutting.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT HomeStreetAddress FROM Contact WHERE ContactID = 10015")).toString(), wide);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT Notes FROM Contact WHERE ContactID = 10015")).toString(), notes);
  // The apostrophe inside the new value is kept as is; only the outer quotes and the arrow are
  // added around each value.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT OldValue FROM ContactChangeLog")).toString(),
            QStringLiteral("'") + QString(200, QLatin1Char('a')) + QStringLiteral("' -> '") + wide + QStringLiteral("'"));
}

TEST_F(ContactSchema, TriggerStampsEditorAndTheMainAddressPhoneAndEmailChanges)
{
  InsertContact(connection, 10015);
  // Editor and the three stamps are set by hand; the trigger still writes session_user into
  // Editor, while MainAddressLastUpdate keeps the written value because no main address column
  // changed.
  connection.ExecuteCommand(
      QStringLiteral("UPDATE Contact SET Editor = 'someone', MainAddressLastUpdate = '2000-01-01',"
                     " MainPhoneLastUpdate = '2000-01-01', MainEmailLastUpdate = '2000-01-01' WHERE ContactID = 10015"));
  // stamped tells whether the column now holds a time after the 2000-01-01 value set above.
  const auto stamped = [this](const char *column) {
    return Scalar(QStringLiteral("SELECT %1 > '2000-01-01' FROM Contact WHERE ContactID = 10015").arg(QString::fromLatin1(column)))
        .toBool();
  };
  EXPECT_EQ(Scalar(QStringLiteral("SELECT Editor = session_user FROM Contact WHERE ContactID = 10015")).toBool(), true);
  EXPECT_FALSE(stamped("MainAddressLastUpdate"));

  // A change of an address that is not the mailing address, of a phone that is not the
  // main phone, of an e-mail that is not the main e-mail: no stamp.
  UpdateContact(connection, 10015,
                {{"BusinessCity", "Bern"}, {"HomePhone2", "1"}, {"Email2", "x@y"}, {"MainAddressLastUpdate", "2000-01-01"}});
  EXPECT_FALSE(stamped("MainAddressLastUpdate"));
  EXPECT_FALSE(stamped("MainPhoneLastUpdate"));
  EXPECT_FALSE(stamped("MainEmailLastUpdate"));
  // The expectations show these three columns belong to the default contact's main address, main
  // phone and main e-mail, so all three stamps move.
  UpdateContact(connection, 10015, {{"HomePostalCode", "3000"}, {"HomePhone", "2"}, {"Email1", "a@b"}});
  EXPECT_TRUE(stamped("MainAddressLastUpdate"));
  EXPECT_TRUE(stamped("MainPhoneLastUpdate"));
  EXPECT_TRUE(stamped("MainEmailLastUpdate"));
}

TEST_F(ContactSchema, TrackerRowRenewsOnEveryChangeAndMarksDeletes)
{
  const auto tracker = [this] {
    return Scalar(QStringLiteral("SELECT ContactTrackerID || ' ' || IsDeleted FROM ContactTracker WHERE ContactID = 10015")).toString();
  };
  // The reserved contacts already have tracker rows, so the largest ID gives a starting point for
  // the counts below.
  const int before = Scalar(QStringLiteral("SELECT max(ContactTrackerID) FROM ContactTracker")).toInt();
  InsertContact(connection, 10015);
  // Insert, update and delete each give the contact's tracker row the next ID, one above the last,
  // and the delete sets IsDeleted instead of removing the row.
  EXPECT_EQ(tracker(), QStringLiteral("%1 false").arg(before + 1));
  UpdateContact(connection, 10015, {{"Notes", "changed"}});
  EXPECT_EQ(tracker(), QStringLiteral("%1 false").arg(before + 2));
  connection.ExecuteCommand(QStringLiteral("DELETE FROM Contact WHERE ContactID = 10015"));
  EXPECT_EQ(tracker(), QStringLiteral("%1 true").arg(before + 3));
  // The contact keeps a single tracker row through all three changes.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM ContactTracker WHERE ContactID = 10015")).toInt(), 1);
}

TEST_F(ContactSchema, ViewMarksDeceasedNamesAndUndeliverableAddresses)
{
  connection.ExecuteCommand(QStringLiteral("INSERT INTO Gender (GenderID, Description) VALUES (1, 'Female')"));
  // The row has a home address, an undeliverable business address, a mobile phone and a second
  // e-mail, with the type columns pointing the staff and ministry addresses, the main phone and
  // the main e-mail at some of them.
  InsertContact(connection, 10015,
                {{"GenderID", 1},
                 {"HomeStreetAddress", "1 Main St"},
                 {"HomeCity", "Springfield"},
                 {"BusinessStreetAddress", "2 Work Rd"},
                 {"BusinessAddressIsDeliverable", false},
                 {"StaffAddressType", 2},
                 {"MinistryAddressType", 0},
                 {"HomeAddressBlock", "block"},
                 {"MobilePhone", "555"},
                 {"MainPhoneType", 11},
                 {"Email2", "a@b"},
                 {"MainEmailType", 2}});
  // concat_ws skips NULL arguments, so an empty slot between two bars means the view returns an
  // empty string there, not NULL.
  const auto view = [this](const char *columns) {
    return Scalar(QStringLiteral("SELECT concat_ws('|', %1) FROM ContactView WHERE ContactID = 10015").arg(QString::fromLatin1(columns)))
        .toString();
  };
  // The main address is the home address here, and MainCountryCode reads USA although no country
  // was set.
  EXPECT_EQ(view("FileAs, GenderDescription, OrgTypeDescription, MainStreetAddress, MainCity, MainCountryCode, MainAddressBlock"),
            "Smith, Ann|Female||1 Main St|Springfield|USA|block");
  // The expected texts show type 2 picking the undeliverable business address: the street reads
  // (UNDELIVERABLE), city and country are empty, and the block is FileAs, CR LF and the marker.
  EXPECT_EQ(view("StaffStreetAddress, StaffCity, StaffCountry, StaffAddressBlock, StaffAddressIsDeliverable"),
            "(UNDELIVERABLE)|||Smith, Ann\r\n (UNDELIVERABLE)|f");
  // With the types given above, the ministry street is the home street, MainPhone is the mobile
  // number and MainEmail is the second e-mail.
  EXPECT_EQ(view("MinistryStreetAddress, MainPhone, MainEmail"), "1 Main St|555|a@b");

  // Home and other addresses are made undeliverable in the same update because the trigger refuses
  // a deceased contact with any deliverable address; the business address is already
  // undeliverable.
  UpdateContact(connection, 10015, {{"IsDeceased", true}, {"HomeAddressIsDeliverable", false}, {"OtherAddressIsDeliverable", false}});
  // FileAs and FullName gain (DECEASED), and with the home address now undeliverable the main
  // street shows the marker while the block carries both.
  EXPECT_EQ(view("FileAs, FullName, MainStreetAddress, MainAddressBlock"),
            "Smith, Ann (DECEASED)|Ann Smith (DECEASED)|(UNDELIVERABLE)|Smith, Ann (DECEASED)\r\n (UNDELIVERABLE)");
}

} // namespace
