/*
 * Exercises the contact table and its module against the test database. Each test opens a table
 * limited to contacts from ID 10000 up, wired to a module on the same connection. Tests add or
 * edit rows through the table and read the stored values back with direct SQL. They check what
 * saving derives or clears, which edits are logged, and how a delete goes through privileges, a
 * confirmation callback and listeners inside one transaction. They also check how lookup lists,
 * the duplicate search and the entry orders come from the data and settings.
 */
#include "ContactTestSupport.h"

#include "Contact/VantoContact.h"
#include "Contact/VantoContactChangeLogTable.h"
#include "Contact/VantoContactScreens.h"
#include "Contact/VantoContactTable.h"
#include "KivGCM/KivGCMAddressBlock.h"
#include "KivGCM/KivGCMNameRec.h"
#include "KivVCL/KivQuery.h"
#include "tests/support/TestSecurityManager.h"

#include <QTemporaryDir>

namespace {

// A module connected to the test database and a contact table of its own.
class ContactTable : public ContactDatabase
{
protected:
  // The table is given both the connection and the module before Open; OpeningNeedsTheModule shows
  // that Open without the module throws.
  void SetUp() override
  {
    ContactDatabase::SetUp();
    module.Connect(&connection);
    table.SetConnection(&connection);
    table.SetGCMDatabase(&module);
    table.SetCommandType(TKivADODataSet::cmdText);
    // Only contacts at or above 10000 are shown, so the seeded contacts (IDs 1 to 4 appear in
    // RecheckRecomputesTheGivenContactsFromTheirParts) stay out of the table but still count in
    // module queries.
    table.SetCommandText(QStringLiteral("SELECT * FROM Contact WHERE ContactID >= 10000"));
    table.Open();
  }
  // Only the module is disconnected here; the table is a member and goes away with the fixture.
  void TearDown() override { module.Disconnect(); }

  // Appends an individual with the given parts and posts it; answers its ID.
  int AddContact(const ContactValues &values)
  {
    table.Append();
    for (auto it = values.begin(); it != values.end(); ++it)
      table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
    // The ID is read after Post because no ContactID is set by the caller; the save assigns it, as
    // the 10015 in the next test shows.
    return table.GetID();
  }
  // Edits whatever row the table is on, which after AddContact is the contact just added; the
  // tests rely on that instead of locating it.
  void Change(const ContactValues &values)
  {
    table.Edit();
    for (auto it = values.begin(); it != values.end(); ++it)
      table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
  }
  QString Stored(int contactID, const char *column)
  {
    // The column is cast to text in SQL so that numbers, booleans and text all come back as
    // strings to compare; the column name is spliced into the query text, while the ID goes in as
    // a parameter.
    return Scalar(QStringLiteral("SELECT %1::text FROM Contact WHERE ContactID = $1").arg(QString::fromLatin1(column)), {contactID})
        .toString();
  }
  // Tests compare this count before and after an edit rather than to a fixed number, since adding
  // a contact may itself write entries.
  int LogEntries() { return Scalar("SELECT count(*) FROM TblBkUp").toInt(); }

  // Declared before module because members are built in declaration order and module is
  // constructed from this directory's path.
  QTemporaryDir cacheRoot;
  TVantoContactModule module{cacheRoot.path()};
  TVantoContactTable table;
};

TEST_F(ContactTable, OpeningNeedsTheModule)
{
  // This table gets a connection but no module.
  TVantoContactTable alone;
  alone.SetConnection(&connection);
  try {
    alone.Open();
    // Reached only if Open did not throw.
    FAIL();
  } catch (const EKivError &error) {
    EXPECT_EQ(error.Message(), "Internal Error: Contact module must be assigned to Contact table.");
  }
}

TEST_F(ContactTable, NewContactGetsTheNextIdItsDerivedNamesAndTheDefaultCountry)
{
  const int id = AddContact({{"GivenName", "Ann"}, {"FamilyName", "Smith"}, {"HomeStreetAddress", "1 Main St"}});
  // The first save in a fresh database hands out 10015 and the second hands out 10026 (below), so
  // IDs do not step by one.
  EXPECT_EQ(id, 10015);
  EXPECT_EQ(Stored(id, "FileAs"), "Smith, Ann");
  EXPECT_EQ(Stored(id, "ShortName"), "Ann Smith");
  // For example, Ann Smith gives the first letter of the given name, an underscore and the family
  // name: "A_Smith".
  EXPECT_EQ(Stored(id, "JournalName"), "A_Smith");
  // No country was given, so saving filled in the module's default country.
  EXPECT_EQ(Stored(id, "HomeCountryID"), QString::number(module.GetDefaultCountryID()));
  EXPECT_FALSE(Stored(id, "Greeting").isEmpty());
  EXPECT_TRUE(Stored(id, "HomeAddressBlock").contains("1 Main St"));
  EXPECT_EQ(AddContact({{"GivenName", "Bob"}, {"FamilyName", "Jones"}}), 10026);
}

TEST_F(ContactTable, LongNamesAreCutToTheirColumnsInsteadOfFailingTheSave)
{
  // Each part is 25 characters, and each starts with a different letter so the parts stay
  // distinguishable.
  const QString part = QString(25, QLatin1Char('x'));
  const QString family = "F" + part.left(24), spouseGiven = "S" + part.left(24), spouseFamily = "G" + part.left(24);
  const int id = AddContact(
      {{"GivenName", part}, {"FamilyName", family}, {"SpouseGivenName", spouseGiven}, {"SpouseFamilyName", spouseFamily}});
  // FileAs built from four 25-character parts plus separators would be longer than 75, so getting
  // exactly 75 shows it was cut to fit rather than the save failing.
  EXPECT_EQ(Stored(id, "FileAs").size(), 75);
  // The journal name would be "x_F" plus 24 more characters, 27 in all, and is stored cut to 13.
  EXPECT_EQ(Stored(id, "JournalName").size(), 13);
}

TEST_F(ContactTable, SaveClearsTheMarksOfADeceasedContactAndUndeliverablePurposes)
{
  const int id = AddContact({{"GivenName", "Ann"},
                             {"FamilyName", "Smith"},
                             {"StaffAddressType", 2},
                             {"MinistryAddressType", 1},
                             {"HomeStreetAddress", "1 Main St"},
                             {"BusinessAddressIsDeliverable", false},
                             {"RTFNotes", "{\\rtf1\\ansi Hello}"}});
  // Saving reset the staff purpose from 2 to 0, while the ministry purpose kept 1.
  EXPECT_EQ(Stored(id, "StaffAddressType"), "0");
  EXPECT_EQ(Stored(id, "MinistryAddressType"), "1");
  // The plain text of the RTF notes is stored in Notes: "{\rtf1\ansi Hello}" becomes "Hello".
  EXPECT_EQ(Stored(id, "Notes"), "Hello");
  // Edits the contact just added and marks it deceased.
  Change({{"IsDeceased", true}});
  // Once the contact is deceased, every deliverable and operational flag checked here is false
  // after the save.
  EXPECT_EQ(Scalar("SELECT HomeAddressIsDeliverable OR OtherAddressIsDeliverable OR MobilePhoneIsOperational"
                   " OR Email3IsOperational FROM Contact WHERE ContactID = $1",
                   {id})
                .toBool(),
            false);
  // The ministry purpose that survived the first save is cleared once the contact is deceased.
  EXPECT_EQ(Stored(id, "MinistryAddressType"), "0");
  // The view shows " (DECEASED)" after the FileAs.
  EXPECT_EQ(Scalar("SELECT FileAs FROM ContactView WHERE ContactID = $1", {id}).toString(), "Smith, Ann (DECEASED)");
}

TEST_F(ContactTable, ANameChangeIsLoggedOnceAndOtherChangesAreNot)
{
  AddContact({{"GivenName", "Ann"}, {"FamilyName", "Smith"}});
  // Baseline taken after the add, so entries written by creating the contact are not counted.
  const int before = LogEntries();
  Change({{"Notes", "x"}, {"User1", "y"}});
  // Notes and user fields are not logged.
  EXPECT_EQ(LogEntries(), before);
  Change({{"FamilyName", "Jones"}});
  EXPECT_EQ(LogEntries(), before + 1);
  // The one new log entry names the changed part as 'Family Name'.
  EXPECT_EQ(Scalar("SELECT count(*) FROM ContactChangeLog WHERE WhatField = 'Family Name'").toInt(), 1);
}

TEST_F(ContactTable, RecheckRecomputesTheGivenContactsFromTheirParts)
{
  const int id = AddContact({{"GivenName", "Ann"}, {"FamilyName", "Smith"}});
  // Direct SQL skips the table's save, so FileAs still says "Smith, Ann" until the contact is
  // recomputed.
  connection.ExecuteCommand(QStringLiteral("UPDATE Contact SET FamilyName = 'Brown' WHERE ContactID = $1"), {id});
  // The seeded contacts 1 to 4 and the new one all use the default country, listed in ascending ID
  // order.
  EXPECT_EQ(module.ContactIDsUsingCountries({module.GetDefaultCountryID()}), QList<int>({1, 2, 3, 4, id}));
  // A country no contact uses gives an empty list.
  EXPECT_EQ(module.ContactIDsUsingCountries({4}), QList<int>());
  // Rebuilds the derived names of only the given IDs from the parts now stored, picking up the
  // direct change to Brown.
  module.RecomputeContacts({id});
  EXPECT_EQ(Stored(id, "FileAs"), "Brown, Ann");
}

// A delete listener that records its name and inserts a Gender row on the given connection, so a
// test can see whether that write was rolled back; it throws afterwards when built with fail set.
class RecordingListener : public IContactDeleteListener
{
public:
  RecordingListener(QStringList &calls, QString name, bool fail = false) : fCalls(calls), fName(std::move(name)), fFail(fail) {}
  void ContactDeleting(TVantoConnection &connection, int contactID) override
  {
    fCalls << fName;
    connection.ExecuteCommand(QStringLiteral("INSERT INTO Gender (GenderID, Description) VALUES ($1, $2)"),
                              {contactID + int(fCalls.size()), QString(fName + QString::number(fCalls.size()))});
    if (fFail)
      throw EKivError(QStringLiteral("refused by ") + fName);
  }

private:
  // A reference to the test's list, which must outlive the listener.
  QStringList &fCalls;
  QString fName;
  bool fFail;
};

TEST_F(ContactTable, DeleteAsksCallsListenersLastFirstAndRollsBackOnFailure)
{
  const int id = AddContact({{"GivenName", "Ann"}, {"FamilyName", "Smith"}});
  // Refreshed so the cache holds the new contact; after the delete it must no longer show it.
  module.ContactCache().Refresh(true);
  QStringList asked, calls;
  RecordingListener donor(calls, "donor"), designee(calls, "designee", true);
  module.AddDeleteListener(&donor);
  // The designee is registered last and so is called first.
  module.AddDeleteListener(&designee);

  TestSecurityManager session;
  // With Contact.Delete not yet allowed, the delete is refused before any question is asked.
  EXPECT_EQ(ErrorOf([&] { module.DeleteContact(id); }), "Internal Error: Insufficient priveleges to delete a contact.");
  session.Allowed = {"Contact.Delete"};
  bool answer = false;
  // The callback gets the question text and answers with whatever answer holds at the time of the
  // call.
  module.SetConfirmDelete([&](const QString &question) {
    asked << question;
    return answer;
  });
  // Declining aborts the delete, and no listener is called.
  EXPECT_THROW(module.DeleteContact(id), EKivAbort);
  // The question names the contact by FileAs and ID.
  EXPECT_EQ(asked, QStringList{"Are you sure you want to delete Smith, Ann (10015)?"});
  EXPECT_TRUE(calls.isEmpty());

  answer = true;
  // The designee, added last, is called first and throws, so the donor is never called.
  EXPECT_EQ(ErrorOf([&] { module.DeleteContact(id); }), "refused by designee");
  EXPECT_EQ(calls, QStringList{"designee"});
  // The contact survives, and the Gender row the designee wrote is gone, so listener writes share
  // the delete's transaction.
  EXPECT_EQ(Scalar("SELECT count(*) FROM Contact WHERE ContactID = $1", {id}).toInt(), 1);
  EXPECT_EQ(Scalar("SELECT count(*) FROM Gender").toInt(), 0);

  module.RemoveDeleteListener(&designee);
  calls.clear();
  // With the refusing listener removed, only the donor is called and the delete goes through.
  module.DeleteContact(id);
  EXPECT_EQ(calls, QStringList{"donor"});
  EXPECT_EQ(Scalar("SELECT count(*) FROM Contact WHERE ContactID = $1", {id}).toInt(), 0);
  EXPECT_EQ(module.ContactCache().Display().Get(id).FileAs, "???");
  // Deleting an ID that no longer exists fails with this message carrying the ID.
  EXPECT_EQ(ErrorOf([&] { module.DeleteContact(id); }), "Could not delete this contact. (10015)");
}

} // namespace

namespace {

TEST_F(ContactTable, LookupListsHoldTheTextsContactsUseEachOnceAndGrowOnSave)
{
  // Inserted with direct SQL, bypassing the table's save; the lookup lists see them only after the
  // module reconnects.
  InsertContact(connection, 20004, {{"Title", "Dr"}, {"Suffix", "Jr"}, {"HomeCity", "springfield"}, {"BusinessCity", "Ogdenville"}});
  InsertContact(connection, 20015, {{"Title", "dr"}, {"FamilyName", "Alpha"}, {"OtherCity", "Springfield"}, {"OtherStateProvince", "IL"}});
  // Reconnecting makes the module read its lookup lists again from the stored contacts.
  module.Disconnect();
  module.Connect(&connection);
  const auto list = [this](TGCMLookupList which) {
    // The list starts with a stray item to show that GetLookupList replaces the contents rather
    // than appending to them.
    QStringList items{"left over"};
    module.GetLookupList(which, items);
    return items;
  };
  // "Dr" and "dr" compare without case and give one entry, the spelling from contact 20004.
  EXPECT_EQ(list(TGCMLookupList::Title), QStringList{"Dr"});
  EXPECT_EQ(list(TGCMLookupList::SpouseTitle), QStringList{});
  EXPECT_EQ(list(TGCMLookupList::Suffix), QStringList{"Jr"});
  // At load the list takes home, business and other cities alike: Ogdenville (business),
  // Springfield (home) and springfield (other) give two entries.
  EXPECT_EQ(list(TGCMLookupList::City).size(), 2); // Ogdenville and one spelling of Springfield
  EXPECT_EQ(list(TGCMLookupList::StateProvince), QStringList{"IL"});
  EXPECT_TRUE(list(TGCMLookupList::FamilyName).contains("Alpha"));

  // A saved contact adds its texts, the cities of its mailing address only.
  AddContact({{"GivenName", "Bo"},
              {"FamilyName", "Zeta"},
              {"Title", "DR"},
              {"Suffix", "III"},
              {"HomeCity", "Capital City"},
              {"BusinessCity", "Shelbyville"},
              {"HomeStateProvince", "Iowa"}});
  // "DR" matches the existing "Dr" without case, so nothing is added.
  EXPECT_EQ(list(TGCMLookupList::Title), QStringList{"Dr"});
  // Entries are kept in sorted order, so "III" comes before "Jr".
  EXPECT_EQ(list(TGCMLookupList::Suffix), QStringList({"III", "Jr"}));
  EXPECT_EQ(list(TGCMLookupList::City).mid(0, 2), QStringList({"Capital City", "Ogdenville"}));
  // The business city of a saved contact is not added, unlike business cities read at load.
  EXPECT_FALSE(list(TGCMLookupList::City).contains("Shelbyville"));
  EXPECT_EQ(list(TGCMLookupList::StateProvince), QStringList({"IL", "Iowa"}));
  // Zeta sorts after every other family name in the list.
  EXPECT_EQ(list(TGCMLookupList::FamilyName).last(), "Zeta");

  module.Disconnect();
  // A disconnected module answers an empty list, which also clears the stray item.
  EXPECT_EQ(list(TGCMLookupList::Title), QStringList{});
  module.Connect(&connection);
}

TEST_F(ContactTable, DuplicateSearchAsksOnlyWhenAContactReachesTheThreshold)
{
  const int id = AddContact(
      {{"GivenName", "John"}, {"FamilyName", "Smith"}, {"HomeStreetAddress", "12 Elm Street"}, {"HomeCity", "Springfield"}});
  TNameRec name;
  name.GivenName = "John";
  name.FamilyName = "Smith";
  TAddressRec address;
  address.StreetAddress = "99 Pine Road";
  // With no prompt set, the search answers 0 even though a likely match exists.
  EXPECT_EQ(module.FindDuplicateContact(name, address), 0); // nobody to ask: the new contact is kept

  QList<int> asked;
  int answer = 0;
  module.SetDuplicatePrompt([&](const TDuplicateSearch &search) {
    // Records the rank of the existing contact's points against the search's maximum score.
    asked << TVantoContactSearchCache::Rank(search.Result.Points(id), search.MaxScore);
    return answer;
  });
  // The prompt answering 0 means the new contact is kept.
  EXPECT_EQ(module.FindDuplicateContact(name, address), 0); // the user keeps the new contact
  answer = id;
  EXPECT_EQ(module.FindDuplicateContact(name, address), id);
  // Both questions ranked the existing contact at 100.
  EXPECT_EQ(asked, QList<int>({100, 100}));

  name.GivenName = "Zed";
  name.FamilyName = "Zulu";
  // A name and empty address matching no one reach no threshold, so the prompt is not called and
  // the answer is 0.
  EXPECT_EQ(module.FindDuplicateContact(name, {}), 0);
  EXPECT_EQ(asked.size(), 2); // nothing likely: not asked
}

TEST_F(ContactTable, EntryOrdersAreReadFromTheSettingsAndPhonesHaveOneColumnEach)
{
  // With nothing stored, the name order is the five positions in ascending order.
  EXPECT_EQ(module.GetNameEntryOrder(), QList<int>({1, 2, 3, 4, 5}));
  // Mixes commas and spaces as separators and includes a non-number.
  connection.SetStrProp(vpAddressEntryOrder, "5,4 3, x, 2  1");
  // Commas and runs of spaces both separate entries, and the non-number "x" is dropped.
  EXPECT_EQ(module.GetAddressEntryOrder(), QList<int>({5, 4, 3, 2, 1}));
  EXPECT_EQ(module.GetFieldStyle(), 0);
}

TEST_F(ContactTable, ChangeLogEntriesAreAddedByTheLoginAtTheServersTime)
{
  // AddEntry is static and needs only a connection, not an open table.
  TVantoContactChangeLogTable::AddEntry(connection, 10015, "Designee", "'No' -> 'Yes'");
  // The query compares UserName to session_user and the time to LOCALTIMESTAMP in SQL, so the row
  // must come out as "true true" at the end.
  EXPECT_EQ(Scalar("SELECT ContactID || ' ' || WhatField || ' ' || OldValue || ' ' || (UserName = session_user)::text"
                   " || ' ' || (WhenLogged <= LOCALTIMESTAMP) FROM ContactChangeLog")
                .toString(),
            "10015 Designee 'No' -> 'Yes' true true");
}

} // namespace
