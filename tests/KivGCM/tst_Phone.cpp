/*
 * Checks that KivGCMPhone::ParsePhone splits typed text into a country code, an area code and a
 * number, and that FormatPhone renders them with or without the country code. Each row is parsed,
 * formatted both ways, then the international form is parsed and formatted again to show it reads
 * back unchanged.
 */
#include "KivGCM/KivGCMPhone.h"

#include <gtest/gtest.h>

namespace {

// One typed phone text and everything expected from it.
struct PhoneCase {
  const char *typed;
  int code;
  const char *area, *number;
  const char *stored;       // formatted without the country code
  const char *international; // formatted with it
};

// Names a failing case by the text that was typed.
void PrintTo(const PhoneCase &c, std::ostream *os) { *os << c.typed; }

class Phones : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(Phones, ParseAndFormat)
{
  const PhoneCase &c = GetParam();
  // The 1 is the country code used when the text has no leading "+"; every row without a plus
  // expects 1, and so do "+" and "".
  const KivGCMPhone::TParsedPhone phone = KivGCMPhone::ParsePhone(QString::fromUtf8(c.typed), 1);
  EXPECT_EQ(phone.countryCode, c.code);
  EXPECT_EQ(phone.areaCode, c.area);
  EXPECT_EQ(phone.number, c.number);
  EXPECT_EQ(KivGCMPhone::FormatPhone(phone.countryCode, phone.areaCode, phone.number, false), c.stored);
  EXPECT_EQ(KivGCMPhone::FormatPhone(phone.countryCode, phone.areaCode, phone.number, true), c.international);
  // The stored form reads back to itself.
  const KivGCMPhone::TParsedPhone again = KivGCMPhone::ParsePhone(QString::fromUtf8(c.international), 1);
  // Compared with the international string itself, not with the first parse, so a form that parses
  // differently but prints the same still passes.
  EXPECT_EQ(KivGCMPhone::FormatPhone(again.countryCode, again.areaCode, again.number, true), c.international);
}

// The country code is at most three digits. In "+99999999999 555 1234" the code is 999 and the
// remaining eight 9s become the area code. Parentheses mark the area code when it is given; an
// undivided run such as "5551234" stays whole as the number. A text with nothing after the code
// gives empty results in both forms, not "+1".
INSTANTIATE_TEST_SUITE_P(TypedNumbers, Phones, ::testing::Values(
    PhoneCase{"555-123-4567", 1, "555", "123-4567", "(555) 123-4567", "+1 (555) 123-4567"},
    PhoneCase{"555-1234", 1, "555", "1234", "(555) 1234", "+1 (555) 1234"},
    PhoneCase{"5551234", 1, "", "5551234", "5551234", "+1 5551234"},
    PhoneCase{"(555)1234567", 1, "555", "1234567", "(555) 1234567", "+1 (555) 1234567"},
    PhoneCase{" (555) 123-4567 ", 1, "555", "123-4567", "(555) 123-4567", "+1 (555) 123-4567"},
    PhoneCase{"+44 20 7946 0958", 44, "20", "7946 0958", "(20) 7946 0958", "+44 (20) 7946 0958"},
    PhoneCase{"+ 44 20 7946 0958", 44, "20", "7946 0958", "(20) 7946 0958", "+44 (20) 7946 0958"},
    PhoneCase{"+49 (30) 1234567", 49, "30", "1234567", "(30) 1234567", "+49 (30) 1234567"},
    PhoneCase{"+1-800-FLOWERS", 1, "800", "FLOWERS", "(800) FLOWERS", "+1 (800) FLOWERS"},
    PhoneCase{"+1 555-1234", 1, "555", "1234", "(555) 1234", "+1 (555) 1234"},
    PhoneCase{"(555)", 1, "555", "", "(555)", "+1 (555)"},
    // Country codes of one to three digits, known or not; digits after the third stay in the number.
    PhoneCase{"+7 495 123-4567", 7, "495", "123-4567", "(495) 123-4567", "+7 (495) 123-4567"},
    PhoneCase{"+353 1 234 5678", 353, "1", "234 5678", "(1) 234 5678", "+353 (1) 234 5678"},
    PhoneCase{"+35312345678", 353, "", "12345678", "12345678", "+353 12345678"},
    PhoneCase{"+999 555 1234", 999, "555", "1234", "(555) 1234", "+999 (555) 1234"},
    PhoneCase{"+99999999999 555 1234", 999, "99999999", "555 1234", "(99999999) 555 1234", "+999 (99999999) 555 1234"},
    PhoneCase{"+", 1, "", "", "", ""},
    PhoneCase{"", 1, "", "", "", ""}));

// An empty area code prints "()" here, while the row "5551234" prints without parentheses; the
// test name ties this to the separator in the number. Blank area and number give "" even when the
// country code is asked for.
TEST(PhoneFormat, SeparatorInTheNumberGetsEmptyParentheses)
{
  EXPECT_EQ(KivGCMPhone::FormatPhone(1, "", "123-4567", false), "() 123-4567");
  EXPECT_EQ(KivGCMPhone::FormatPhone(1, " ", " ", true), "");
}

} // namespace
