#include "ContactTestSupport.h"

#include "Contact/VantoContact.h"
#include "Contact/VantoContactTable.h"
#include "KivVCL/KivQuery.h"

#include <QTemporaryDir>

namespace {

// A module connected to the test database and a contact table of its own.
class ContactTable : public ContactDatabase
{
protected:
  void SetUp() override
  {
    ContactDatabase::SetUp();
    module.Connect(&connection);
    table.SetConnection(&connection);
    table.SetGCMDatabase(&module);
    table.SetCommandType(TKivADODataSet::cmdText);
    table.SetCommandText(QStringLiteral("SELECT * FROM Contact WHERE ContactID >= 10000"));
    table.Open();
  }
  void TearDown() override { module.Disconnect(); }

  // Appends an individual with the given parts and posts it; answers its ID.
  int AddContact(const ContactValues &values)
  {
    table.Append();
    for (auto it = values.begin(); it != values.end(); ++it)
      table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
    return table.GetID();
  }
  void Change(const ContactValues &values)
  {
    table.Edit();
    for (auto it = values.begin(); it != values.end(); ++it)
      table.FieldByName(it.key()).SetValue(it.value());
    table.Post();
  }
  QString Stored(int contactID, const char *column)
  {
    return Scalar(QStringLiteral("SELECT %1::text FROM Contact WHERE ContactID = $1").arg(QString::fromLatin1(column)), {contactID})
        .toString();
  }
  int LogEntries() { return Scalar("SELECT count(*) FROM TblBkUp").toInt(); }

  QTemporaryDir cacheRoot;
  TVantoContactModule module{cacheRoot.path()};
  TVantoContactTable table;
};

TEST_F(ContactTable, OpeningNeedsTheModule)
{
  TVantoContactTable alone;
  alone.SetConnection(&connection);
  try {
    alone.Open();
    FAIL();
  } catch (const EKivError &error) {
    EXPECT_EQ(error.Message(), "Internal Error: Contact module must be assigned to Contact table.");
  }
}

TEST_F(ContactTable, NewContactGetsTheNextIdItsDerivedNamesAndTheDefaultCountry)
{
  const int id = AddContact({{"GivenName", "Ann"}, {"FamilyName", "Smith"}, {"HomeStreetAddress", "1 Main St"}});
  EXPECT_EQ(id, 10015);
  EXPECT_EQ(Stored(id, "FileAs"), "Smith, Ann");
  EXPECT_EQ(Stored(id, "ShortName"), "Ann Smith");
  EXPECT_EQ(Stored(id, "JournalName"), "A_Smith");
  EXPECT_EQ(Stored(id, "HomeCountryID"), QString::number(module.GetDefaultCountryID()));
  EXPECT_FALSE(Stored(id, "Greeting").isEmpty());
  EXPECT_TRUE(Stored(id, "HomeAddressBlock").contains("1 Main St"));
  EXPECT_EQ(AddContact({{"GivenName", "Bob"}, {"FamilyName", "Jones"}}), 10026);
}

TEST_F(ContactTable, LongNamesAreCutToTheirColumnsInsteadOfFailingTheSave)
{
  const QString part = QString(25, QLatin1Char('x'));
  const QString family = "F" + part.left(24), spouseGiven = "S" + part.left(24), spouseFamily = "G" + part.left(24);
  const int id = AddContact(
      {{"GivenName", part}, {"FamilyName", family}, {"SpouseGivenName", spouseGiven}, {"SpouseFamilyName", spouseFamily}});
  EXPECT_EQ(Stored(id, "FileAs").size(), 75);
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
  EXPECT_EQ(Stored(id, "StaffAddressType"), "0");
  EXPECT_EQ(Stored(id, "MinistryAddressType"), "1");
  EXPECT_EQ(Stored(id, "Notes"), "Hello");
  Change({{"IsDeceased", true}});
  EXPECT_EQ(Scalar("SELECT HomeAddressIsDeliverable OR OtherAddressIsDeliverable OR MobilePhoneIsOperational"
                   " OR Email3IsOperational FROM Contact WHERE ContactID = $1",
                   {id})
                .toBool(),
            false);
  EXPECT_EQ(Stored(id, "MinistryAddressType"), "0");
  EXPECT_EQ(Scalar("SELECT FileAs FROM ContactView WHERE ContactID = $1", {id}).toString(), "Smith, Ann (DECEASED)");
}

TEST_F(ContactTable, ANameChangeIsLoggedOnceAndOtherChangesAreNot)
{
  AddContact({{"GivenName", "Ann"}, {"FamilyName", "Smith"}});
  const int before = LogEntries();
  Change({{"Notes", "x"}, {"User1", "y"}});
  EXPECT_EQ(LogEntries(), before);
  Change({{"FamilyName", "Jones"}});
  EXPECT_EQ(LogEntries(), before + 1);
  EXPECT_EQ(Scalar("SELECT count(*) FROM ContactChangeLog WHERE WhatField = 'Family Name'").toInt(), 1);
}

TEST_F(ContactTable, RecheckRecomputesTheGivenContactsFromTheirParts)
{
  const int id = AddContact({{"GivenName", "Ann"}, {"FamilyName", "Smith"}});
  connection.ExecuteCommand(QStringLiteral("UPDATE Contact SET FamilyName = 'Brown' WHERE ContactID = $1"), {id});
  EXPECT_EQ(module.ContactIDsUsingCountries({module.GetDefaultCountryID()}), QList<int>({1, 2, 3, 4, id}));
  EXPECT_EQ(module.ContactIDsUsingCountries({4}), QList<int>());
  module.RecomputeContacts({id});
  EXPECT_EQ(Stored(id, "FileAs"), "Brown, Ann");
}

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
  QStringList &fCalls;
  QString fName;
  bool fFail;
};

TEST_F(ContactTable, DeleteAsksCallsListenersLastFirstAndRollsBackOnFailure)
{
  const int id = AddContact({{"GivenName", "Ann"}, {"FamilyName", "Smith"}});
  module.ContactCache().Refresh(true);
  QStringList asked, calls;
  RecordingListener donor(calls, "donor"), designee(calls, "designee", true);
  module.AddDeleteListener(&donor);
  module.AddDeleteListener(&designee);

  EXPECT_EQ(ErrorOf([&] { module.DeleteContact(id); }), "Internal Error: Insufficient priveleges to delete a contact.");
  module.SetScreenAllowed([](const QString &screen) { return screen == "Contact.Delete"; });
  bool answer = false;
  module.SetConfirmDelete([&](const QString &question) {
    asked << question;
    return answer;
  });
  EXPECT_THROW(module.DeleteContact(id), EKivAbort);
  EXPECT_EQ(asked, QStringList{"Are you sure you want to delete Smith, Ann (10015)?"});
  EXPECT_TRUE(calls.isEmpty());

  answer = true;
  EXPECT_EQ(ErrorOf([&] { module.DeleteContact(id); }), "refused by designee");
  EXPECT_EQ(calls, QStringList{"designee"});
  EXPECT_EQ(Scalar("SELECT count(*) FROM Contact WHERE ContactID = $1", {id}).toInt(), 1);
  EXPECT_EQ(Scalar("SELECT count(*) FROM Gender").toInt(), 0);

  module.RemoveDeleteListener(&designee);
  calls.clear();
  module.DeleteContact(id);
  EXPECT_EQ(calls, QStringList{"donor"});
  EXPECT_EQ(Scalar("SELECT count(*) FROM Contact WHERE ContactID = $1", {id}).toInt(), 0);
  EXPECT_EQ(module.ContactCache().Display().Get(id).FileAs, "???");
  EXPECT_EQ(ErrorOf([&] { module.DeleteContact(id); }), "Could not delete this contact. (10015)");
}

} // namespace
