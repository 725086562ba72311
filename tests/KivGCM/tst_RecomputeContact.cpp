/*
 * Checks RecomputeContact against a FakeContactTable row kept in a FakeGCMDatabase. Save in the
 * fixture runs the same steps as the contact table: start editing, recompute, post. Tests set
 * parts with row.Put and the Address, Phone and Email info setters, then save, sometimes several
 * times, and read the stored columns back. The cases cover organisation detection, the derived
 * name texts and their custom flags with whole-word patching, cuts to column width, address blocks
 * and their country lines, main address, phone and email choices, phone display forms, marks set
 * by the setters, and internal error messages.
 */
#include "GCMTestSupport.h"
#include "KivGCM/KivGCMAddressBlock.h"
#include "KivGCM/KivGCMRecomputeContact.h"
#include "KivVCL/KivError.h"

#include <gtest/gtest.h>

namespace {

using Part = TSingleAddressInfo::Part;

// Fixture giving every test one fresh fake database and one contact row bound to it.
class RecomputeContactRow : public ::testing::Test
{
protected:
  // Saves the row as the contact table does: recompute, then post.
  void Save()
  {
    // Each Save is a full edit cycle, so every Put made since the last Save is judged together;
    // TextTypedInTheSameEditAsAPartChangeIsPatched relies on this.
    StartContactEditing(row);
    RecomputeContact(row);
    row.Post();
  }
  // Address slot 1 is home: the tests read Home columns after setting it, while 2 feeds Business
  // and 3 feeds Other.
  void SetUsHome(const char *street = "12 Main St")
  {
    row.AddressInfo().SetAddressPart(1, Part::StreetAddress, QString::fromUtf8(street));
    row.AddressInfo().SetAddressPart(1, Part::City, QStringLiteral("Springfield"));
    row.AddressInfo().SetAddressPart(1, Part::StateProvince, QStringLiteral("IL"));
    row.AddressInfo().SetAddressPart(1, Part::PostalCode, QStringLiteral("62701"));
  }
  void SetName(const char *given, const char *family)
  {
    row.Put("GivenName", QString::fromUtf8(given));
    row.Put("FamilyName", QString::fromUtf8(family));
  }

  // Declared before row, so it is built first; row holds it from construction. Tests set
  // mailingFromCountryID and defaultCountryID on it and read resolvedNames back.
  FakeGCMDatabase db;
  FakeContactTable row{db};
};

// With only an organisation name, all five derived texts equal that name and none is marked
// custom. Adding a given name makes the row an individual again.
TEST_F(RecomputeContactRow, OnlyAnOrganizationNameMakesAnOrganization)
{
  row.Put("OrganizationName", "Acme Relief");
  Save();
  EXPECT_TRUE(row.Get("IsOrganization").toBool());
  for (const char *column : {"FileAs", "ShortName", "Greeting", "FullName", "JournalName"})
    EXPECT_EQ(row.Text(column), "Acme Relief") << column;
  for (const char *column : {"FileAsIsCustom", "ShortNameIsCustom", "GreetingIsCustom", "FullNameIsCustom"})
    EXPECT_FALSE(row.Get(column).toBool()) << column;

  row.Put("GivenName", "John");
  Save();
  EXPECT_FALSE(row.Get("IsOrganization").toBool());
  EXPECT_EQ(row.Text("FileAs"), "John");
  EXPECT_EQ(row.Text("Greeting"), "John");
  EXPECT_EQ(row.Text("JournalName"), "Acme Relief"); // set once, then kept
}

// " Smith" equals the family name once trimmed, so it is cleared and the pair is formatted as one
// family. "Jones" is kept and switches the texts to the two-family forms.
TEST_F(RecomputeContactRow, SpouseFamilyNameEqualToFamilyNameIsCleared)
{
  SetName("John", "Smith");
  row.Put("SpouseGivenName", "Mary");
  row.Put("SpouseFamilyName", " Smith");
  Save();
  EXPECT_EQ(row.Text("SpouseFamilyName"), "");
  EXPECT_EQ(row.Text("FileAs"), "Smith, John and Mary");
  EXPECT_EQ(row.Text("ShortName"), "John and Mary Smith");
  EXPECT_EQ(row.Text("JournalName"), "J_Smith");

  row.Put("SpouseFamilyName", "Jones");
  Save();
  EXPECT_EQ(row.Text("FileAs"), "Smith, John and Mary (Jones)");
  EXPECT_EQ(row.Text("ShortName"), "John Smith and Mary Jones");
}

// Texts typed over the derived ones are flagged custom and kept. When a part changes, its old
// value is replaced in them only where it stands exactly once as a whole word.
TEST_F(RecomputeContactRow, TypedTextsStayAndArePatched)
{
  SetName("John", "Smith");
  Save();
  EXPECT_EQ(row.Text("Greeting"), "John");

  // The user types over two derived texts.
  row.Put("Greeting", "Dear John, old friend");
  row.Put("FileAs", "Smith, John (Smith Foundation)");
  Save();
  EXPECT_EQ(row.Text("Greeting"), "Dear John, old friend");
  EXPECT_TRUE(row.Get("GreetingIsCustom").toBool());
  EXPECT_TRUE(row.Get("FileAsIsCustom").toBool());

  // A changed part is replaced where it stands once as a whole word.
  row.Put("GivenName", "Jonathan");
  row.Put("FamilyName", "Smyth");
  Save();
  EXPECT_EQ(row.Text("Greeting"), "Dear Jonathan, old friend");
  EXPECT_TRUE(row.Get("GreetingIsCustom").toBool());
  // Smith stands twice: FileAs keeps it; John was replaced.
  EXPECT_EQ(row.Text("FileAs"), "Smith, Jonathan (Smith Foundation)");
  // Texts never typed over follow the format.
  EXPECT_EQ(row.Text("ShortName"), "Jonathan Smyth");
  EXPECT_FALSE(row.Get("ShortNameIsCustom").toBool());

  // Typing the format's own value back clears the flag.
  row.Put("Greeting", "Jonathan");
  // The flag is cleared because the stored text equals the derived one, not because it was
  // retyped.
  Save();
  EXPECT_FALSE(row.Get("GreetingIsCustom").toBool());
}

// "Smith" stands once in "Smith, Johnny", so the family change reaches the text typed in this same
// edit; "Johnny" is left alone.
TEST_F(RecomputeContactRow, TextTypedInTheSameEditAsAPartChangeIsPatched)
{
  SetName("John", "Smith");
  Save();
  row.Put("FileAs", "Smith, Johnny");
  row.Put("FamilyName", "Smyth");
  Save();
  EXPECT_EQ(row.Text("FileAs"), "Smyth, Johnny");
  EXPECT_TRUE(row.Get("FileAsIsCustom").toBool());
}

// "John" stands only inside "Johnny", never as a whole word, so changing the given name leaves the
// greeting unchanged.
TEST_F(RecomputeContactRow, PartInsideAWordIsNotPatched)
{
  SetName("John", "Smith");
  Save();
  row.Put("Greeting", "Dear Johnny");
  Save();
  row.Put("GivenName", "Jack");
  Save();
  EXPECT_EQ(row.Text("Greeting"), "Dear Johnny");
}

// FullName is cut to its 75-character column; a cut derived text is not counted as custom, even
// after a second save. The journal name is cut to 13: "M_von Hohenzo".
TEST_F(RecomputeContactRow, DerivedNamesAreCutToTheirColumnsAndStayNotCustom)
{
  row.Put("Title", "Professor Doctor");
  row.Put("MiddleName", "Friedrich Wilhelm");
  row.Put("Suffix", "III");
  SetName("Maximilian Alexander", "von Hohenzollern-Sigmaringen");
  Save();
  EXPECT_EQ(row.Text("FullName"), QStringLiteral("Professor Doctor Maximilian Alexander Friedrich Wilhelm von Hohenzollern-Sigmaringen III").left(75));
  EXPECT_FALSE(row.Get("FullNameIsCustom").toBool());
  EXPECT_EQ(row.Text("JournalName"), "M_von Hohenzo");
  Save();
  EXPECT_FALSE(row.Get("FullNameIsCustom").toBool());

  // A typed text that grows past the column when patched is cut as well.
  row.Put("FullName", QString(QString(70, QLatin1Char('x')) + " Maximilian"));
  // The typed full name differs from the derived one, so it is custom from here on and is patched
  // at the next save.
  Save();
  row.Put("GivenName", "Maximilian Alexander Konstantin");
  Save();
  // The patch makes the typed text longer; it is cut to 75 and stays custom.
  EXPECT_EQ(row.Text("FullName").size(), 75);
  EXPECT_TRUE(row.Get("FullNameIsCustom").toBool());
}

// Lines are joined with CRLF. While the address is in the mailing-from country there is no country
// line. After mailingFromCountryID becomes 276, the country name is added in capitals as a last
// line.
TEST_F(RecomputeContactRow, AddressInTheMailingFromCountryHasNoCountryLine)
{
  SetName("John", "Smith");
  SetUsHome();
  Save();
  EXPECT_EQ(row.Get("HomeCountryID").toInt(), 840);
  EXPECT_EQ(row.Text("HomeCountry"), "United States of America");
  EXPECT_TRUE(row.Get("HomeAddressIsDeliverable").toBool());
  EXPECT_EQ(row.Text("HomeAddressBlock"), "John Smith\r\n12 Main St\r\nSpringfield, IL  62701");
  EXPECT_FALSE(row.Get("HomeAddressBlockIsCustom").toBool());
  EXPECT_EQ(row.Text("BusinessAddressBlock"), "");

  db.mailingFromCountryID = 276;
  Save();
  EXPECT_EQ(row.Text("HomeAddressBlock"), "John Smith\r\n12 Main St\r\nSpringfield, IL  62701\r\nUNITED STATES OF AMERICA");
}

// The typed country "germany" is resolved once through the database, which records it, and its ID
// and stored name replace it. The block then follows that country's layout: the postal code comes
// before the city, and the line after the street is empty.
TEST_F(RecomputeContactRow, TypedCountryNameIsResolved)
{
  SetName("Hans", "Müller");
  Save();
  row.AddressInfo().SetAddressPart(1, Part::StreetAddress, "Hauptstr. 5");
  row.AddressInfo().SetAddressPart(1, Part::City, "Berlin");
  row.AddressInfo().SetAddressPart(1, Part::PostalCode, "10115");
  row.Put("HomeCountry", "germany");
  Save();
  EXPECT_EQ(db.resolvedNames, QStringList{"germany"});
  EXPECT_EQ(row.Get("HomeCountryID").toInt(), 276);
  EXPECT_EQ(row.Text("HomeCountry"), "Germany");
  EXPECT_EQ(row.Text("HomeAddressBlock"), "Hans Müller\r\nHauptstr. 5\r\n\r\n10115 Berlin\r\nGermany");
  // The greeting follows the country of the mailing address.
  EXPECT_EQ(row.Text("Greeting"), "Müller");
}

// A home address with no parts loses the deliverable flag even when set by hand. Business, which
// has a city, becomes deliverable and main (2).
TEST_F(RecomputeContactRow, EmptyHomeAddressGivesWayToBusiness)
{
  SetName("John", "Smith");
  row.AddressInfo().SetAddressPart(2, Part::City, "Chicago");
  row.Put("HomeAddressIsDeliverable", true);
  Save();
  EXPECT_FALSE(row.Get("HomeAddressIsDeliverable").toBool());
  EXPECT_TRUE(row.Get("BusinessAddressIsDeliverable").toBool());
  EXPECT_EQ(row.Get("MainAddressType").toInt(), 2);

  // Undeliverable everywhere: the first non-empty address.
  row.Put("BusinessAddressIsDeliverable", false);
  row.Put("MainAddressType", 0);
  Save();
  EXPECT_EQ(row.Get("MainAddressType").toInt(), 2);
}

// A typed block is kept and marked custom. A changed street that stands once in it is patched in.
// A changed city that stands twice cannot be patched, so KivGCMAddressBlock::InspectionLine() is
// put in front of the text instead.
TEST_F(RecomputeContactRow, CustomAddressBlockGetsOneInspectionLine)
{
  SetName("John", "Smith");
  SetUsHome();
  Save();
  const QString typed = QStringLiteral("The Smith Family\r\n12 Main St\r\nSpringfield IL 62701");
  row.Put("HomeAddressBlock", typed);
  Save();
  EXPECT_EQ(row.Text("HomeAddressBlock"), typed);
  EXPECT_TRUE(row.Get("HomeAddressBlockIsCustom").toBool());

  // The street changes: it is patched in.
  row.AddressInfo().SetAddressPart(1, Part::StreetAddress, "14 Oak Ave");
  Save();
  EXPECT_EQ(row.Text("HomeAddressBlock"), "The Smith Family\r\n14 Oak Ave\r\nSpringfield IL 62701");

  // The city changes, but the old city stands twice in the typed text: it cannot be patched,
  // and the block is marked for inspection.
  row.Put("HomeAddressBlock", "Springfield Chapel\r\n14 Oak Ave\r\nSpringfield IL 62701");
  Save();
  row.AddressInfo().SetAddressPart(1, Part::City, "Shelbyville");
  Save();
  const QString inspected = KivGCMAddressBlock::InspectionLine() + "Springfield Chapel\r\n14 Oak Ave\r\nSpringfield IL 62701";
  EXPECT_EQ(row.Text("HomeAddressBlock"), inspected);
  Save();
  // After one more save there are still two runs of asterisks, the count left by the single
  // inspection line, so saving again does not add another.
  EXPECT_EQ(row.Text("HomeAddressBlock").count("*****"), 2);
}

// Phone slots 0, 11 and 3 are home, mobile and business. A number in the mailing-from country is
// stored without "+1". The +44 mobile keeps its code and gets country 826. Once mailing is from
// 276, every phone shows its code, and the stored country IDs do not change.
TEST_F(RecomputeContactRow, PhonesAreStoredInTheirDisplayForm)
{
  SetName("John", "Smith");
  SetUsHome();
  row.PhoneInfo().SetPhoneText(0, "555-123-4567");
  row.PhoneInfo().SetPhoneText(11, "+44 20 7946 0958");
  row.PhoneInfo().SetPhoneText(3, "5551234");
  Save();
  EXPECT_EQ(row.Text("HomePhone"), "(555) 123-4567");
  EXPECT_EQ(row.Get("HomePhoneCountryID").toInt(), 840);
  EXPECT_TRUE(row.Get("HomePhoneIsOperational").toBool());
  EXPECT_EQ(row.Text("MobilePhone"), "+44 (20) 7946 0958");
  EXPECT_EQ(row.Get("MobilePhoneCountryID").toInt(), 826);
  EXPECT_EQ(row.Text("BusinessPhone"), "5551234");

  // Mailing from elsewhere: every phone shows its country code.
  db.mailingFromCountryID = 276;
  Save();
  EXPECT_EQ(row.Text("HomePhone"), "+1 (555) 123-4567");
  EXPECT_EQ(row.Text("MobilePhone"), "+44 (20) 7946 0958");
  EXPECT_EQ(row.Get("HomePhoneCountryID").toInt(), 840);
}

// Clearing the home phone also nulls its country and clears its operational mark. The main phone
// then moves to mobile (11) rather than home fax (2), though neither is marked operational.
TEST_F(RecomputeContactRow, ClearedPhoneLosesCountryAndMainPhoneMoves)
{
  SetName("John", "Smith");
  row.PhoneInfo().SetPhoneText(0, "555-123-4567");
  row.PhoneInfo().SetPhoneText(2, "555-999-0000"); // home fax
  row.PhoneInfo().SetPhoneText(11, "555-222-3333"); // mobile
  Save();
  EXPECT_EQ(row.Get("MainPhoneType").toInt(), 0);

  row.PhoneInfo().SetPhoneText(0, "");
  row.Put("HomePhoneIsOperational", false);
  row.Put("HomeFaxIsOperational", false);
  row.Put("MobilePhoneIsOperational", false);
  Save();
  EXPECT_EQ(row.Text("HomePhone"), "");
  EXPECT_TRUE(row.Get("HomePhoneCountryID").isNull());
  EXPECT_FALSE(row.Get("HomePhoneIsOperational").toBool());
  EXPECT_EQ(row.Get("MainPhoneType").toInt(), 11); // mobile comes before fax
}

// Text with no digit or letter, or only a country code such as "+44", counts as empty on the very
// save it was typed. The main phone then moves to the mobile.
TEST_F(RecomputeContactRow, PhoneTypedWithoutDigitsOrLettersIsCleared)
{
  SetName("John", "Smith");
  row.PhoneInfo().SetPhoneText(11, "555-222-3333"); // mobile
  for (const char *typed : {"+", "+ ", "-", "()", "+44"}) {
    row.PhoneInfo().SetPhoneText(0, QString::fromUtf8(typed));
    row.Put("MainPhoneType", 0);
    Save();
    // Stored as cleared at once, not only at the next save.
    EXPECT_EQ(row.Text("HomePhone"), "") << typed;
    EXPECT_TRUE(row.Get("HomePhoneCountryID").isNull()) << typed;
    EXPECT_FALSE(row.Get("HomePhoneIsOperational").toBool()) << typed;
    EXPECT_EQ(row.Get("MainPhoneType").toInt(), 11) << typed;
  }
}

// Only three digits are taken as the code (123); the other 27 digits are kept in the number. No
// country has code 123, so the country ID stays null, yet the phone is still operational.
TEST_F(RecomputeContactRow, DigitsAfterTheLongestCountryCodeAreKept)
{
  SetName("John", "Smith");
  row.PhoneInfo().SetPhoneText(0, "+123456789012345678901234567890");
  Save();
  EXPECT_EQ(row.Text("HomePhone"), "+123 456789012345678901234567890");
  EXPECT_TRUE(row.Get("HomePhoneCountryID").isNull()) << "no country has the code 123";
  EXPECT_TRUE(row.Get("HomePhoneIsOperational").toBool());
}

// Slot 1 has no address, so its operational mark set by hand is cleared, and slot 2 becomes the
// main email.
TEST_F(RecomputeContactRow, EmailsAndTheirMainChoice)
{
  SetName("John", "Smith");
  row.EmailInfo().SetEmailAddress(2, "john@example.org");
  row.Put("Email1IsOperational", true);
  Save();
  EXPECT_FALSE(row.Get("Email1IsOperational").toBool());
  EXPECT_TRUE(row.Get("Email2IsOperational").toBool());
  EXPECT_EQ(row.Get("MainEmailType").toInt(), 2);
}

// The setters mark addresses, phones and emails at once, without a Save. A blank city clears the
// address mark. Setting the same phone text again leaves a cleared mark alone. The country part
// cannot be set through SetAddressPart and throws EKivError.
TEST_F(RecomputeContactRow, SettersMarkDeliverableAndOperational)
{
  row.AddressInfo().SetAddressPart(3, Part::City, "Springfield");
  EXPECT_TRUE(row.Get("OtherAddressIsDeliverable").toBool());
  row.AddressInfo().SetAddressPart(3, Part::City, " ");
  EXPECT_FALSE(row.Get("OtherAddressIsDeliverable").toBool());

  row.PhoneInfo().SetPhoneText(5, "555-1234");
  EXPECT_TRUE(row.Get("BusinessFaxIsOperational").toBool());
  row.Put("BusinessFaxIsOperational", false);
  row.PhoneInfo().SetPhoneText(5, "555-1234"); // same text: the mark stays
  EXPECT_FALSE(row.Get("BusinessFaxIsOperational").toBool());

  row.EmailInfo().SetEmailAddress(3, "a@b.c");
  EXPECT_TRUE(row.Get("Email3IsOperational").toBool());
  EXPECT_THROW(row.AddressInfo().SetAddressPart(1, Part::Country, "x"), EKivError);
}

// Starting an edit alone gives all three addresses the database default country, and so the main
// address too.
TEST_F(RecomputeContactRow, StartOfEditingGivesAddressesTheDefaultCountry)
{
  db.defaultCountryID = 276;
  StartContactEditing(row);
  for (const char *column : {"HomeCountryID", "BusinessCountryID", "OtherCountryID"})
    EXPECT_EQ(row.Get(column).toInt(), 276) << column;
  EXPECT_EQ(row.MainAddressCountryID(), 276);
}

// message runs an action and returns its EKivError text, or "(no error)" when nothing was thrown.
TEST_F(RecomputeContactRow, InternalErrors)
{
  const auto message = [](const std::function<void()> &action) {
    try {
      action();
    } catch (const EKivError &e) {
      return e.Message();
    }
    return QStringLiteral("(no error)");
  };
  // Main address type 4 is past the range, so reading it fails; slot 0 is not an address, and
  // phone type 19 is not a phone.
  row.Put("MainAddressType", 4);
  EXPECT_EQ(message([&] { row.AddressInfo().MainAddressType(); }), "Internal Error: GetQMainAddressType out of bounds.");
  EXPECT_EQ(message([&] { row.AddressInfo().Address(0); }), "Internal Error: Unexpected Address Type.");
  EXPECT_EQ(message([&] { row.PhoneInfo().Text(19); }), "Internal Error: Unexpected PhoneType.");
  row.Put("MainPhoneType", 19);
  EXPECT_EQ(message([&] { row.PhoneInfo().MainPhoneType(); }), "Internal Error: Unexpected Phone Type.");
  // Home is made the main address, with an individual's name and a country ID no table holds, so
  // RecomputeContact fails the same country lookup as Greeting.
  row.Put("MainAddressType", 1);
  row.Put("HomeCountryID", 999);
  row.Put("FamilyName", "Smith");
  EXPECT_EQ(message([&] { RecomputeContact(row); }), "Internal Error: Can not find CountryID 999.");
}

} // namespace
