/*
 * Checks the five name texts that KivGCMNameFormat builds from a TNameRec: file-as, short,
 * greeting, full and journal. Each NameCase row gives up to ten name parts in a fixed order, plus
 * the five texts it expects. Rec copies those parts into a record, and the parameterised test
 * compares each function's result with the row. Greeting and FullName also take the shipped
 * country table, so they can vary by country. Two plain tests cover an unknown country ID and the
 * 13-character cut of the journal name.
 */
#include "GCMTestSupport.h"
#include "KivGCM/KivGCMNameFormat.h"
#include "KivVCL/KivError.h"

#include <gtest/gtest.h>

namespace {

using namespace KivGCMNameFormat;

// One parameter row; what is only a label, printed by PrintTo when a case fails.
struct NameCase {
  const char *what;
  int countryID;
  // Organisation, Title, Given, Middle, Family, Suffix, SpouseTitle, SpouseGiven, SpouseMiddle, SpouseFamily
  QStringList parts;
  // Expected results, written as UTF-8 so accented names such as García compare correctly after
  // QString::fromUtf8.
  const char *fileAs, *shortName, *greeting, *fullName, *journalName;
};

// Lets gtest name a failing parameter by its label instead of dumping the struct's bytes.
void PrintTo(const NameCase &c, std::ostream *os) { *os << c.what; }

// Rows may list fewer than ten parts: QStringList::value returns an empty string past the end, so
// {"Acme Relief International"} leaves every field but the organisation empty.
TNameRec Rec(const NameCase &c)
{
  TNameRec r;
  r.CountryID = c.countryID;
  QString *fields[] = {&r.OrganizationName, &r.Title, &r.GivenName, &r.MiddleName, &r.FamilyName, &r.Suffix,
                       &r.SpouseTitle, &r.SpouseGivenName, &r.SpouseMiddleName, &r.SpouseFamilyName};
  // The bound 10 must match the number of pointers in fields.
  for (int i = 0; i < 10; ++i)
    *fields[i] = c.parts.value(i);
  // A record counts as an organisation only when the organisation part is set and every other part
  // is empty. For example, the organisation row gives mid(1) = {} and so true, while every
  // individual row has "" first and so false.
  r.IsOrganization = c.parts.value(0) != "" && c.parts.mid(1).join("").isEmpty();
  return r;
}

class DerivedNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(DerivedNames, FollowTheCountryFormats)
{
  const NameCase &c = GetParam();
  const TNameRec r = Rec(c);
  EXPECT_EQ(FileAs(r), QString::fromUtf8(c.fileAs));
  EXPECT_EQ(ShortName(r), QString::fromUtf8(c.shortName));
  // Only Greeting and FullName get the country table: the rows show the and-word ("y") and title
  // order changing by country only in these two texts, while FileAs and ShortName always use
  // "and".
  EXPECT_EQ(Greeting(r, ShippedCountryTable()), QString::fromUtf8(c.greeting));
  EXPECT_EQ(FullName(r, ShippedCountryTable()), QString::fromUtf8(c.fullName));
  EXPECT_EQ(JournalName(r), QString::fromUtf8(c.journalName));
}

// The journal name is the first letter of the given name, then "_", then the family name, cut to
// 13 characters. "John Smith" gives "J_Smith", a missing given name gives "_Smith", and the
// organisation gives "Acme Relief I".
INSTANTIATE_TEST_SUITE_P(ShippedFormats, DerivedNames, ::testing::Values(
    NameCase{"individual", 840, {"", "Mr.", "John", "Q", "Smith", "Jr."},
             "Smith, John", "John Smith", "John", "Mr. John Q Smith Jr.", "J_Smith"},
    NameCase{"parts are trimmed", 840, {"", " Mr. ", " John ", "", " Smith "},
             "Smith, John", "John Smith", "John", "Mr. John Smith", "J_Smith"},
    NameCase{"couple, same family name", 840, {"", "Mr.", "John", "", "Smith", "", "Mrs.", "Mary", "", ""},
             "Smith, John and Mary", "John and Mary Smith", "John and Mary", "Mr. and Mrs. John Smith", "J_Smith"},
    NameCase{"couple, different family names", 840, {"", "Mr.", "John", "", "Smith", "Jr.", "Ms.", "Mary", "Ann", "Jones"},
             "Smith, John and Mary (Jones)", "John Smith and Mary Jones", "John and Mary",
             "Mr. John Smith Jr. and Ms. Mary Ann Jones", "J_Smith"},
    NameCase{"couple without spouse title", 840, {"", "", "John", "P", "Smith", "", "", "Mary", "R", ""},
             "Smith, John and Mary", "John and Mary Smith", "John and Mary", "John P and Mary R Smith", "J_Smith"},
    NameCase{"couple without given names", 840, {"", "Mr.", "", "", "Smith", "", "Mrs.", "", "", ""},
             "Smith", "Smith", "Mr. and Mrs. Smith", "Mr. and Mrs. Smith", "_Smith"},
    NameCase{"spouse title without spouse given name", 840, {"", "Dr.", "John", "", "Smith", "", "Mrs.", "", "", ""},
             "Smith, John", "John Smith", "Dr. and Mrs. Smith", "Dr. and Mrs. John Smith", "J_Smith"},
    NameCase{"only the spouse's given name", 840, {"", "", "", "", "Smith", "", "", "Mary", "", ""},
             "Smith, Mary", "Mary Smith", "Smith", "Mary Smith", "_Smith"},
    NameCase{"organisation", 840, {"Acme Relief International"},
             "Acme Relief International", "Acme Relief International", "Acme Relief International",
             "Acme Relief International", "Acme Relief I"},
    NameCase{"and-word y", 484, {"", "Sr.", "Juan", "", "García", "", "Sra.", "María", "", ""},
             "García, Juan and María", "Juan and María García", "Juan y María", "Sr. y Sra. Juan García", "J_García"},
    NameCase{"and-word y, different family names", 484, {"", "Sr.", "Juan", "", "García", "", "Sra.", "María", "", "López"},
             "García, Juan and María (López)", "Juan García and María López", "Juan y María",
             "Sr. Juan García y Sra. María López", "J_García"},
    NameCase{"German couple", 276, {"", "Herr", "Hans", "", "Müller", "", "Frau", "Anna", "", ""},
             "Müller, Hans and Anna", "Hans and Anna Müller", "Herr and Frau Müller", "Herr and Frau Hans and Anna Müller",
             "H_Müller"},
    NameCase{"German couple, different family names", 276, {"", "Herr", "Hans", "", "Müller", "", "Frau", "Anna", "", "Schmidt"},
             "Müller, Hans and Anna (Schmidt)", "Hans Müller and Anna Schmidt", "Herr Müller and Frau Schmidt",
             "Herr Hans Müller and Frau Anna Schmidt", "H_Müller"},
    NameCase{"Japanese, family name first", 392, {"", "", "Taro", "", "Yamada"},
             "Yamada, Taro", "Taro Yamada", "Yamada", "Yamada Taro", "T_Yamada"},
    NameCase{"Chinese with title", 156, {"", "Mr.", "Wei", "", "Wang"},
             "Wang, Wei", "Wei Wang", "Mr. Wang", "Mr. Wang Wei", "W_Wang"},
    NameCase{"Swedish, no titles", 752, {"", "Herr", "Lars", "", "Svensson", "", "Fru", "Karin", "", ""},
             "Svensson, Lars and Karin", "Lars and Karin Svensson", "Lars and Karin", "Lars and Karin Svensson", "L_Svensson"},
    // Names are texts to the formats, whatever they spell.
    NameCase{"names spelling truth values", 840,
             {"", "Mr.", "TRUE_7C97990F-7488-489A-A7FF-9601CE2CDF6C", "", "FALSE_5FFEC50C-638E-4FDF-82B5-47A727426C1A"},
             "FALSE_5FFEC50C-638E-4FDF-82B5-47A727426C1A, TRUE_7C97990F-7488-489A-A7FF-9601CE2CDF6C",
             "TRUE_7C97990F-7488-489A-A7FF-9601CE2CDF6C FALSE_5FFEC50C-638E-4FDF-82B5-47A727426C1A",
             "TRUE_7C97990F-7488-489A-A7FF-9601CE2CDF6C",
             "Mr. TRUE_7C97990F-7488-489A-A7FF-9601CE2CDF6C FALSE_5FFEC50C-638E-4FDF-82B5-47A727426C1A", "T_FALSE_5FFEC"}));

// An individual in an unknown country makes the country lookup fail with EKivError naming the ID.
// An organisation's FullName needs no lookup, so the same ID passes.
TEST(NameFormats, UnknownCountryOfAnIndividual)
{
  TNameRec r;
  r.CountryID = 999;
  r.FamilyName = QStringLiteral("Smith");
  try {
    Greeting(r, ShippedCountryTable());
    // Reached only if Greeting returned instead of throwing.
    FAIL();
  } catch (const EKivError &e) {
    EXPECT_EQ(e.Message(), "Internal Error: Can not find CountryID 999.");
  }
  // The same unknown CountryID is kept; only turning the record into an organisation changes the
  // outcome.
  r.IsOrganization = true;
  r.OrganizationName = QStringLiteral("Acme");
  EXPECT_EQ(FullName(r, ShippedCountryTable()), "Acme");
}

// "B_" plus "Vanderbilt-" is 13 characters; the rest of the family name is dropped.
TEST(NameFormats, JournalNameIsCutTo13)
{
  TNameRec r;
  r.GivenName = QStringLiteral("Bartholomew");
  r.FamilyName = QStringLiteral("Vanderbilt-Smythe");
  EXPECT_EQ(JournalName(r), "B_Vanderbilt-");
}

} // namespace
