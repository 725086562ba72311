/*
 * Table-driven tests for KivFormat, a printf-style formatter that takes a list of TKivFormatArg.
 * The first test checks %p by its length and case only, because the address varies; it then
 * compares every other case's output exactly. The second test requires each type mismatch, missing
 * argument or malformed specifier to raise EKivError with the given text in its message. The
 * formats are read from UTF-8, so the non-ASCII case compares correctly.
 */
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <gtest/gtest.h>

namespace {

struct TFormatCase {
  const char *Format;
  std::initializer_list<TKivFormatArg> Args;
  const char *Expected;
};

TEST(KivFormat, FormatsEachClassWithWidthPrecisionAndIndex)
{
  const int local = 0;
  // %p gives uppercase hex with two digits per byte, e.g. 16 digits for 8-byte pointers.
  const QString pointerText = KivFormat(QStringLiteral("%p"), {static_cast<const void *>(&local)});
  EXPECT_EQ(pointerText.size(), int(2 * sizeof(void *)));
  EXPECT_EQ(pointerText, pointerText.toUpper());

  // %u wraps -1 at the argument's own width (32 bits for int, 64 for qint64). %f defaults to two
  // decimals, %e to 15 significant digits with a three-digit exponent. An unindexed specifier
  // takes the argument after the last one used: in "%1:s %s %0:s %s" with a, b, c, the plain %s
  // take c and then b, giving "b c a b".
  const TFormatCase cases[] = {
      {"plain text", {}, "plain text"},
      {"%d%%", {42}, "42%"},
      {"100% sure, 100%", {}, "100% sure, 100%"},
      {"%d", {-7}, "-7"},
      {"%.4d", {-7}, "-0007"},
      {"%5d|%-5d|", {12, 12}, "   12|12   |"},
      {"%3d", {12345}, "12345"},
      {"%d", {qint64(-9000000000)}, "-9000000000"},
      {"%d", {quint64(18446744073709551615ull)}, "18446744073709551615"},
      {"%u", {-1}, "4294967295"},
      {"%u", {qint64(-1)}, "18446744073709551615"},
      {"%x", {255}, "FF"},
      {"%.4x", {255u}, "00FF"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%f", {3.14159}, "3.14"},
      {"%.3f", {-2.0}, "-2.000"},
      {"%.0f", {2.5}, "3"},
      {"%n", {1234567.891}, "1,234,567.89"},
      {"%.0n", {-1234567.0}, "-1,234,567"},
      {"%n", {123.0}, "123.00"},
      {"%m", {1234.5}, "1234.50"},
      {"%e", {1234.5}, "1.23450000000000E+003"},
      {"%.3e", {-0.00012345}, "-1.23E-004"},
      {"%g", {1234.5}, "1234.5"},
      {"%g", {0.0001}, "0.0001"},
      {"%g", {0.00001}, "1E-5"},
      {"%g", {1e20}, "1E20"},
      {"%8.2f|", {3.14159}, "    3.14|"},
      {"%s", {"abc"}, "abc"},
      {"%s", {QStringLiteral("Ärger")}, "Ärger"},
      {"%.2s|%-5s|%5s", {"abcdef", "ab", "ab"}, "ab|ab   |   ab"},
      {"%S and %D", {"x", 1}, "x and 1"},
      {"%s|%s|%s", {QStringView(u"view"), QLatin1String("latin"), QStringLiteral("buil") + QStringLiteral("der")}, "view|latin|builder"},
      {"%d %u %d", {qsizetype(-3), std::size_t(4), short(5)}, "-3 4 5"},
      {"%1:s %0:s", {"a", "b"}, "b a"},
      {"%1:s %s %0:s %s", {"a", "b", "c"}, "b c a b"},
      {"%0:s-%0:s", {"x"}, "x-x"},
  };
  for (const TFormatCase &c : cases)
    EXPECT_EQ(KivFormat(QString::fromUtf8(c.Format), c.Args), QString::fromUtf8(c.Expected)) << c.Format;
}

TEST(KivFormat, MismatchesAndMissingArgumentsRaise)
{
  // In "%1:s %s" the plain %s asks for argument 2, after the indexed 1, and only 0 and 1 exist.
  const TFormatCase cases[] = {
      {"%d", {"text"}, "does not fit argument 0 (string)"},
      {"%s", {1}, "does not fit argument 0 (integer)"},
      {"%f", {1}, "does not fit argument 0 (integer)"},
      {"%d", {1.5}, "does not fit argument 0 (floating point)"},
      {"%p", {"x"}, "does not fit"},
      {"%s", {static_cast<const void *>(nullptr)}, "does not fit"},
      {"%s %s", {"a"}, "no argument 1 for %s"},
      {"%d", {}, "no argument 0 for %d"},
      {"%5:s", {"a"}, "no argument 5 for %5:s"},
      {"%1:s %s", {"a", "b"}, "no argument 2 for %s"},
      {"%*d", {1}, "Invalid Format Specifier: %*d"},
      {"%1234567d", {1}, "Invalid Format Specifier: %1234567d"},
      {"%.d", {1}, "Invalid Format Specifier: %.d"},
      {"%q", {1}, "Invalid Format Specifier: %q"},
  };
  for (const TFormatCase &c : cases) {
    // Only EKivError is caught; any other exception escapes and gtest reports it as a failure.
    try {
      KivFormat(QString::fromUtf8(c.Format), c.Args);
      ADD_FAILURE() << c.Format << " did not raise";
    } catch (const EKivError &error) {
      EXPECT_TRUE(error.Message().contains(QString::fromUtf8(c.Expected))) << c.Format << ": " << error.Message().toStdString();
    }
  }
}

} // namespace
