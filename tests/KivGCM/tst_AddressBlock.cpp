/*
 * Checks the address block text built from an address and a mailing-from country. A parameterised
 * table runs the shipped country formats and compares exact text with CR LF between lines. Two
 * further tests cover a block typed by the user: either the changed parts are patched into it, or
 * it is kept as custom under an inspection line.
 */
#include "GCMTestSupport.h"
#include "KivGCM/KivGCMAddressBlock.h"

#include <gtest/gtest.h>

namespace {

// One table row: a label used as the test name, the address, the mailing-from country ID, and the
// expected block as UTF-8.
struct AddressCase {
  const char *what;
  TAddressRec address;
  int mailingFrom;
  const char *block;
};

// Lets gtest print the label rather than raw bytes when a case fails.
void PrintTo(const AddressCase &c, std::ostream *os) { *os << c.what; }

class AddressBlocks : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressBlocks, FollowTheCountryFormat)
{
  const AddressCase &c = GetParam();
  EXPECT_EQ(KivGCMAddressBlock::AddressBlock(c.address, ShippedCountryTable(), c.mailingFrom), QString::fromUtf8(c.block));
}

// Country 840 with the name John Smith fixed. Only street, city, state and postal code vary.
TAddressRec Us(const char *street, const char *city, const char *state, const char *postal)
{
  return TAddressRec{840, QStringLiteral("John Smith"), QString::fromUtf8(street), QString::fromUtf8(city),
                     QString::fromUtf8(state), QString::fromUtf8(postal)};
}

TAddressRec At(int countryID, const char *fullName, const char *street, const char *city, const char *state, const char *postal)
{
  return TAddressRec{countryID, QString::fromUtf8(fullName), QString::fromUtf8(street), QString::fromUtf8(city),
                     QString::fromUtf8(state), QString::fromUtf8(postal)};
}

// The expected texts show three things. The country line appears only when mailing-from differs
// from the address country. Each country's format decides order and case: Japan starts with the
// country and ends with the name, the United Kingdom city is upper case, and 840 prints its
// country in capitals. An address whose parts are all blank gives an empty block.
INSTANTIATE_TEST_SUITE_P(ShippedFormats, AddressBlocks, ::testing::Values(
    AddressCase{"United States from the United States", Us("12 Main St", "Springfield", "IL", "62701"), 840,
                "John Smith\r\n12 Main St\r\nSpringfield, IL  62701"},
    AddressCase{"United States from Germany", Us("12 Main St", "Springfield", "IL", "62701"), 276,
                "John Smith\r\n12 Main St\r\nSpringfield, IL  62701\r\nUNITED STATES OF AMERICA"},
    AddressCase{"no street", Us("", "Springfield", "IL", "62701"), 840, "John Smith\r\nSpringfield, IL  62701"},
    AddressCase{"no state", Us("12 Main St", "Springfield", "", "62701"), 840, "John Smith\r\n12 Main St\r\nSpringfield  62701"},
    // The blanks before the postal code stand inside the text, so a field appended after them keeps them.
    AddressCase{"only a postal code", Us("", "", "", "62701"), 276, "John Smith\r\n  62701\r\nUNITED STATES OF AMERICA"},
    AddressCase{"multi-line street", Us("Apt 4\r\n12 Main St", "Springfield", "IL", "62701"), 840,
                "John Smith\r\nApt 4\r\n12 Main St\r\nSpringfield, IL  62701"},
    AddressCase{"all parts empty", Us("", " ", "", ""), 276, ""},
    AddressCase{"Germany from the United States", At(276, "Hans Müller", "Hauptstr. 5", "Berlin", "", "10115"), 840,
                "Hans Müller\r\nHauptstr. 5\r\n\r\n10115 Berlin\r\nGermany"},
    AddressCase{"Germany from Germany", At(276, "Hans Müller", "Hauptstr. 5", "Berlin", "", "10115"), 276,
                "Hans Müller\r\nHauptstr. 5\r\n\r\n10115 Berlin"},
    AddressCase{"Japan, country first", At(392, "Taro Yamada", "1-1 Marunouchi", "Chiyoda-ku", "Tokyo", "100-0001"), 840,
                "Japan\r\n100-0001\r\nTokyo Chiyoda-ku\r\n1-1 Marunouchi\r\nTaro Yamada"},
    AddressCase{"Japan from Japan", At(392, "Taro Yamada", "1-1 Marunouchi", "Chiyoda-ku", "Tokyo", "100-0001"), 392,
                "100-0001\r\nTokyo Chiyoda-ku\r\n1-1 Marunouchi\r\nTaro Yamada"},
    AddressCase{"Switzerland with canton", At(756, "Peter Meier", "Bahnhofstr. 1", "Zürich", "ZH", "8001"), 840,
                "Peter Meier\r\nBahnhofstr. 1\r\n8001 Zürich/ZH\r\nSwitzerland"},
    AddressCase{"Switzerland without canton", At(756, "Peter Meier", "Bahnhofstr. 1", "Zürich", "", "8001"), 840,
                "Peter Meier\r\nBahnhofstr. 1\r\n8001 Zürich\r\nSwitzerland"},
    AddressCase{"Mexico", At(484, "Juan García", "Av. Juárez 10", "Ciudad de México", "CDMX", "06000"), 840,
                "Juan García\r\nAv. Juárez 10\r\n06000 Ciudad de México\r\nCDMX\r\nMexico"},
    AddressCase{"United Kingdom, no county", At(826, "Jane Doe", "1 High St", "London", "", "SW1A 1AA"), 840,
                "Jane Doe\r\n1 High St\r\nLONDON\r\nSW1A 1AA\r\nUnited Kingdom"}));

// The first change, "12 Main St" to "14 Oak Ave", cannot be placed because the typed text never
// contains "12 Main St". The typed block is therefore kept as custom with the inspection line put
// on top.
TEST(AddressBlockCustom, InspectionLineStaysSingle)
{
  const QList<KivGCMCustomText::TPartChange> parts = {{"John Smith", "John Smith"}, {"12 Main St", "14 Oak Ave"}};
  const QString computed = QStringLiteral("John Smith\r\n14 Oak Ave\r\nSpringfield, IL  62701");
  const QString typed = QStringLiteral("Mr. John Smith\r\nc/o Main St. Mission\r\nSpringfield, IL  62701");
  const auto first = KivGCMAddressBlock::DeriveAddressBlock(typed, typed, true, computed, parts, {"14 Oak Ave", "Springfield"});
  EXPECT_TRUE(first.isCustom);
  EXPECT_EQ(first.value, KivGCMAddressBlock::InspectionLine() + typed);
  EXPECT_EQ(KivGCMAddressBlock::InspectionLine(), "***** (Inspect Custom Address Block) *****\r\n");
  // Deriving again from the already marked value, with no part changes, must not stack a second
  // inspection line. The expected result only gains a trailing CR LF.
  const auto second = KivGCMAddressBlock::DeriveAddressBlock(first.value, first.value, true, computed, {}, {"14 Oak Ave", "Springfield"});
  // The inspection line holds two runs of "*****", so a count of 2 means it appears exactly once.
  EXPECT_EQ(second.value.count("*****"), 2);
  EXPECT_EQ(second.value, KivGCMAddressBlock::InspectionLine() + typed + "\r\n");
}

TEST(AddressBlockCustom, PatchedWhenTheOldPartStandsOnce)
{
  const QList<KivGCMCustomText::TPartChange> parts = {{"12 Main St", "14 Oak Ave"}, {"Springfield", "Shelbyville"}};
  // The lone LF and lone CR come back as CR LF in the result. Each old part occurs once in the
  // typed text, so "12 Main St" becomes "14 Oak Ave" and "Springfield" becomes "Shelbyville" in
  // place.
  const QString typed = QStringLiteral("Attn: John\n12 Main St\rSpringfield, IL  62701");
  const auto derived = KivGCMAddressBlock::DeriveAddressBlock(typed, typed, true, QStringLiteral("John Smith"), parts,
                                                              {"14 Oak Ave", "Shelbyville"});
  EXPECT_EQ(derived.value, "Attn: John\r\n14 Oak Ave\r\nShelbyville, IL  62701");
  EXPECT_TRUE(derived.isCustom);
}

} // namespace
