/*
 * Specifies the format language through EvaluateFormat, ExplainFormat and CheckFormatBeforeStore.
 * A format is a series of "[ name ] condition : expression;" sections whose last section has no
 * condition. Variables arrive as "Name=value" strings. Parameterised tables fix the expected text
 * or the exact error message. Single tests cover skipping later sections, the explain output and
 * the store check's labels.
 */
#include "KivGCM/KivGCMFormatLang.h"
#include "KivVCL/KivError.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// City carries surrounding blanks. The expected "Springfield" results show they are gone from the
// output.
const QStringList Address = {QStringLiteral("FullName=John Smith"), QStringLiteral("StreetAddress=12 Main St"),
                             QStringLiteral("City=  Springfield "), QStringLiteral("StateProvince=IL"),
                             QStringLiteral("PostalCode=62701"), QStringLiteral("Country=United States of America")};

// Defaults to the address variables and the and-word "and".
QString Eval(const QString &format, const QStringList &variables = Address, const QString &andWord = QStringLiteral("and"))
{
  return EvaluateFormat(format, variables, andWord);
}

struct EvalCase {
  const char *format;
  QStringList variables;
  const char *expected;
};

class FormatEvaluation : public ::testing::TestWithParam<EvalCase> {};

TEST_P(FormatEvaluation, GivesTheExpectedText)
{
  const EvalCase &c = GetParam();
  EXPECT_EQ(Eval(QString::fromUtf8(c.format), c.variables), QString::fromUtf8(c.expected)) << c.format;
}

// Empty and SpouseGivenName hold empty text, which shows how blanks and the and-word drop out.
const QStringList Names = {QStringLiteral("Title=Mr."), QStringLiteral("GivenName=John"), QStringLiteral("FamilyName=Smith"),
                           QStringLiteral("SpouseGivenName="), QStringLiteral("Empty=")};

// Worked examples from the cases below. "Title and GivenName + ' ' + FamilyName" reads left to
// right: Title and GivenName gives "Mr. and John", then + ' ' + FamilyName gives "Mr. and John
// Smith". "Empty + ', ' + FamilyName" keeps ", " because only a field on the right removes a
// dangling mark, and a literal does not. "[ A ] Empty = 'x' : 'a'; [ B ] Empty = 'y' : 'b'" gives
// "b" although B's condition is false, because the last section's value is the fallback.
INSTANTIATE_TEST_SUITE_P(FormatMechanics, FormatEvaluation, ::testing::Values(
    // Letter case of the identifier decides the case of the value.
    EvalCase{"[ DEFAULT ] CITY", Address, "SPRINGFIELD"},
    EvalCase{"[ DEFAULT ] city", Address, "springfield"},
    EvalCase{"[ default ] City", Address, "Springfield"},
    EvalCase{"[ Default ] cItY + ' ' + COUNTRY;", Address, "Springfield UNITED STATES OF AMERICA"},
    // Line breaks: one empty line disappears, of two one remains, unless CRLF + CRLF is written.
    EvalCase{"[ Default ] 'A' + CR + CR + 'B'", Address, "A\r\nB"},
    EvalCase{"[ Default ] 'A' + CR + CR + CR + 'B'", Address, "A\r\n\r\nB"},
    EvalCase{"[ Default ] 'A' + CRLF + CRLF + 'B'", Address, "A\r\n\r\nB"},
    EvalCase{"[ Default ] 'A' + cr + crlf + 'B'", Address, "A\r\nB"},
    EvalCase{"[ Default ] CR + 'A' + CR", Address, "A"},
    // Marks: a field on the right removes dangling blanks; a literal on the right stays.
    EvalCase{"[ Default ] Title + ' ' + FamilyName", Names, "Mr. Smith"},
    EvalCase{"[ Default ] Empty + ' ' + FamilyName", Names, "Smith"},
    EvalCase{"[ Default ] FamilyName + ' ' + Empty", Names, "Smith"},
    EvalCase{"[ Default ] FamilyName + ', ' + GivenName", Names, "Smith, John"},
    EvalCase{"[ Default ] Empty + ', ' + FamilyName", Names, ", Smith"},
    EvalCase{"[ Default ] ' x ' + Empty", Names, "x"},
    EvalCase{"[ Default ] ' x ' + ' '", Names, "x"},
    // and joins texts with the and-word only when both are there.
    EvalCase{"[ Default ] GivenName and SpouseGivenName", Names, "John"},
    EvalCase{"[ Default ] SpouseGivenName and GivenName", Names, "John"},
    EvalCase{"[ Default ] GivenName and FamilyName", Names, "John and Smith"},
    EvalCase{"[ Default ] Empty and SpouseGivenName", Names, ""},
    // Strictly left to right, parentheses group.
    EvalCase{"[ Default ] Title and GivenName + ' ' + FamilyName", Names, "Mr. and John Smith"},
    EvalCase{"[ Default ] Title and (GivenName + ' ' + FamilyName)", Names, "Mr. and John Smith"},
    EvalCase{"[ Default ] (Title + '/') + ((GivenName))", Names, "Mr./John"},
    // Literals: doubled quotes and character codes.
    EvalCase{"[ Default ] 'It''s' + #32 + 'x'#65#66", Names, "It's xAB"},
    // Sections: the first true condition wins, else the last section's value.
    EvalCase{"[ A ] GivenName = 'John' : 'first'; [ Default ] 'second'", Names, "first"},
    EvalCase{"[ A ] GivenName <> 'John' : 'first'; [ Default ] 'second'", Names, "second"},
    EvalCase{"[ A ] (Empty = '') and (GivenName = 'john') : 'a'; [ B ] (Empty = 'x') or (Title = 'Mr.') : 'b'; [ Default ] 'c'", Names, "b"},
    EvalCase{"[ A ] Empty = 'x' : 'a'; [ B ] Empty = 'y' : 'b'", Names, "b"},
    EvalCase{"", Names, ""}));

// Field values spelling the texts an evaluator that kept truth values as texts would keep
// them as; each is a text like any other, alone or joined.
const QStringList LikeTruthValues = {QStringLiteral("Title=Mr."), QStringLiteral("GivenName=TRUE_7C97990F-7488-489A-A7FF-9601CE2CDF6C"),
                                     QStringLiteral("FamilyName=FALSE_5FFEC50C-638E-4FDF-82B5-47A727426C1A"),
                                     QStringLiteral("FirstPart=TRUE_7C97990F-7488"), QStringLiteral("SecondPart=-489A-A7FF-9601CE2CDF6C")};

// These values are ordinary texts. They print unchanged, join with + and with the and-word, and
// compare equal to a text assembled from parts.
INSTANTIATE_TEST_SUITE_P(FieldValuesLikeTruthValues, FormatEvaluation, ::testing::Values(
    EvalCase{"[ Default ] GivenName", LikeTruthValues, "TRUE_7C97990F-7488-489A-A7FF-9601CE2CDF6C"},
    EvalCase{"[ Default ] Title + ' ' + FamilyName", LikeTruthValues, "Mr. FALSE_5FFEC50C-638E-4FDF-82B5-47A727426C1A"},
    EvalCase{"[ Default ] FirstPart + SecondPart", LikeTruthValues, "TRUE_7C97990F-7488-489A-A7FF-9601CE2CDF6C"},
    EvalCase{"[ Default ] (FirstPart + SecondPart) and FamilyName", LikeTruthValues,
             "TRUE_7C97990F-7488-489A-A7FF-9601CE2CDF6C and FALSE_5FFEC50C-638E-4FDF-82B5-47A727426C1A"},
    EvalCase{"[ A ] FamilyName <> '' : Title + ' ' + FamilyName; [ Default ] 'none'", LikeTruthValues,
             "Mr. FALSE_5FFEC50C-638E-4FDF-82B5-47A727426C1A"},
    EvalCase{"[ A ] FirstPart + SecondPart = GivenName : 'same'; [ Default ] 'different'", LikeTruthValues, "same"}));

void PrintTo(const EvalCase &c, std::ostream *os) { *os << c.format; }

// variables defaults to Address, so most cases give only a format and a message.
struct ErrorCase {
  const char *format;
  const char *message;
  QStringList variables = Address;
};

void PrintTo(const ErrorCase &c, std::ostream *os) { *os << c.format; }

class FormatErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FormatErrors, FailWithTheMessage)
{
  const ErrorCase &c = GetParam();
  // ErrorOf yields the thrown message, which must match exactly.
  EXPECT_EQ(ErrorOf([&] { Eval(QString::fromUtf8(c.format), c.variables); }), QString::fromUtf8(c.message)) << c.format;
}

// The expected messages cover unknown identifiers (reported as typed), a text mixed with a truth
// value, a truth value where text is wanted and the reverse, incomplete expressions, an unmatched
// right parenthesis, and a number used as an operand. For example, "City = 'x'" in the default
// section yields a truth value where a text result is required.
INSTANTIATE_TEST_SUITE_P(FormatMessages, FormatErrors, ::testing::Values(
    ErrorCase{"[ Default ] Foo", "Unexpected Identifier: Foo"},
    ErrorCase{"[ Default ] City + fOO", "Unexpected Identifier: fOO"},
    ErrorCase{"[ Default ] City + (City = 'x')", "Mismatched WideString and boolean types."},
    ErrorCase{"[ Default ] (City = 'x') + (City = 'y')", "Expected WideString value."},
    ErrorCase{"[ Default ] City = 'x'", "Expected WideString value."},
    ErrorCase{"[ A ] (City = 'x') or City : City; [ Default ] City", "Mismatched WideString and boolean types."},
    ErrorCase{"[ A ] City or City : City; [ Default ] City", "Expected True/False value."},
    ErrorCase{"[ A ] City : City; [ Default ] City", "Expected True/False value."},
    // Never a pop from an empty stack.
    ErrorCase{"[ Default ] + City", "Expression was not complete."},
    ErrorCase{"[ Default ] City +", "Expression was not complete."},
    ErrorCase{"[ Default ] City City", "Expression was not complete."},
    ErrorCase{"[ Default ] ( City", "Expression was not complete."},
    ErrorCase{"[ Default ]", "Expression was not complete."},
    ErrorCase{"[ Default ] City )", "No left parentheses for right parentheses."},
    ErrorCase{"[ Default ] City + 'x' )", "No left parentheses for right parentheses."},
    ErrorCase{"[ Default ] ) City", "No left parentheses for right parentheses."},
    // Numbers are not operands.
    ErrorCase{"[ Default ] City + 12", "Identifier expected."},
    // Earlier sections are evaluated too.
    ErrorCase{"[ A ] City = 'x' : Bar; [ Default ] City", "Unexpected Identifier: Bar"}));

// Such values stay texts where a truth value is needed.
INSTANTIATE_TEST_SUITE_P(FieldValuesLikeTruthValues, FormatErrors, ::testing::Values(
    ErrorCase{"[ A ] GivenName : 'a'; [ Default ] 'b'", "Expected True/False value.", LikeTruthValues},
    ErrorCase{"[ A ] FirstPart + SecondPart : 'a'; [ Default ] 'b'", "Expected True/False value.", LikeTruthValues},
    ErrorCase{"[ A ] GivenName or FamilyName : 'a'; [ Default ] 'b'", "Expected True/False value.", LikeTruthValues},
    ErrorCase{"[ A ] FamilyName = (Title = 'Mr.') : 'a'; [ Default ] 'b'", "Mismatched WideString and boolean types.", LikeTruthValues},
    ErrorCase{"[ Default ] GivenName + (Title = 'Mr.')", "Mismatched WideString and boolean types.", LikeTruthValues}));

// Section A's condition holds, so section B's malformed text is never parsed and no error arises.
// By contrast, the last error case shows that a section whose condition is false is still
// evaluated.
TEST(FormatSections, LaterSectionsAreNotReadOnceOneHolds)
{
  EXPECT_EQ(Eval(QStringLiteral("[ A ] City <> '' : City; [ B ] Nonsense 12")), "Springfield");
}

TEST(FormatExplain, ListsEverySectionAndNeedsDefaultLast)
{
  // Explain evaluates every section's expression whatever its condition. It joins each section
  // name and value with CR LF and separates sections with a blank line.
  const QString format = QStringLiteral("[ Has_City ] City <> '' : CITY;\r\n[ Default ] PostalCode + ' ' + City;");
  EXPECT_EQ(ExplainFormat(format, Address, QStringLiteral("and")), "[ Has_City ]\r\nSPRINGFIELD\r\n\r\n[ Default ]\r\n62701 Springfield");
  // Explain demands a final Default section, but Eval does not. Eval falls back to the last
  // section's value, so "Springfield" is returned even though City = '' is false.
  EXPECT_EQ(ErrorOf([&] { ExplainFormat(QStringLiteral("[ Only ] City <> '' : City;"), Address, QStringLiteral("and")); }),
            "No DEFAULT section at end.");
  // At run time such a format gives its last section's value.
  EXPECT_EQ(Eval(QStringLiteral("[ Only ] City = '' : City;")), "Springfield");
}

// The store check puts "Format is not in proper form: " plus the kind's label and a blank line
// before the underlying message. The labels are Address, Greeting and Full Name. City is accepted
// in an address format but refused in a greeting.
TEST(FormatStoreCheck, RefusesWithTheKindsLabel)
{
  EXPECT_NO_THROW(CheckFormatBeforeStore(TGCMFormatKind::Address, QStringLiteral("[ Default ] FullName + CRLF + City")));
  EXPECT_EQ(ErrorOf([] { CheckFormatBeforeStore(TGCMFormatKind::Address, QStringLiteral("[ Only ] City <> '' : City;")); }),
            "Format is not in proper form: Address\r\n\r\nNo DEFAULT section at end.");
  EXPECT_EQ(ErrorOf([] { CheckFormatBeforeStore(TGCMFormatKind::Greeting, QStringLiteral("[ Default ] City")); }),
            "Format is not in proper form: Greeting\r\n\r\nUnexpected Identifier: City");
  EXPECT_EQ(ErrorOf([] { CheckFormatBeforeStore(TGCMFormatKind::FullName, QStringLiteral("[ Default ] GivenName +")); }),
            "Format is not in proper form: Full Name\r\n\r\nExpression was not complete.");
}

} // namespace
