/*
 * Checks the Delphi-style format-string helpers on small literal texts. Unnumbered specifiers get
 * indexes, specifiers are listed, and a translation's specifiers are compared with a reference's
 * by argument index. Each malformed specifier makes a helper throw. ErrorOf turns the throw into
 * its message, or "(no error)", so each case is one string comparison.
 */
#include "KivVCL/KivFormatStrUtils.h"
#include "KivVCL/KivError.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// An explicit index moves the counter. After "%1:" the next bare specifier gets 2, and after "%0:"
// it gets 1, as the "%2:s %0:s %s" case shows. "%%" and a lone or trailing "%" are left alone. The
// index goes right after "%", before any flags, width and precision, so "%-5.2f" becomes
// "%0:-5.2f".
TEST(FormatStrUtils, IndexFormatSpecifiers)
{
  const struct {
    const char *Text;
    const char *Expected;
  } cases[] = {
      {"%s of %d", "%0:s of %1:d"},
      {"%d%%", "%d%%"},
      {"%1:s %s", "%1:s %2:s"},
      {"%0:s %1:d", "%0:s %1:d"},
      {"no specifiers, 100% sure %", "no specifiers, 100% sure %"},
      {"%-5.2f and %8s %%", "%0:-5.2f and %1:8s %%"},
      {"%2:s %0:s %s", "%2:s %0:s %1:s"},
      {"%s%", "%s%"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(IndexFormatSpecifiers(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Expected)) << c.Text;
}

// The message quotes the text from the bad "%" to the end. For example, "Count: %*d items" names
// "%*d items". A width of seven digits is refused, while six digits still pass as a width or as a
// precision.
TEST(FormatStrUtils, MalformedSpecifiersAreNamedWithTheRestOfTheText)
{
  const struct {
    const char *Text;
    const char *Message;
  } cases[] = {
      {"Count: %*d items", "Invalid Format Specifier: %*d items"},
      {"%s then %1234567d", "Invalid Format Specifier: %1234567d"},
      {"%.d", "Invalid Format Specifier: %.d"},
      {"%5.", "Invalid Format Specifier: %5."},
      {"%1:", "Invalid Format Specifier: %1:"},
      {"%k", "Invalid Format Specifier: %k"},
      {"%-:d", "Invalid Format Specifier: %-:d"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ErrorOf([&] { IndexFormatSpecifiers(QString::fromUtf8(c.Text)); }), QString::fromUtf8(c.Message)) << c.Text;
  // Six digits are still a width.
  EXPECT_EQ(IndexFormatSpecifiers(QStringLiteral("%123456d %.123456f")), QStringLiteral("%0:123456d %1:.123456f"));
}

// The list is replaced, so "old" is gone. "%%", the lone "% " and the trailing "%" give no
// entries. Specifiers are kept as written, with index, flags and upper-case letter.
TEST(FormatStrUtils, ListFormatSpecifiersAsWritten)
{
  QStringList list{QStringLiteral("old")};
  ListFormatSpecifiers(QStringLiteral("%s of %1:-8.3D, 50%% % %X%"), list);
  EXPECT_EQ(list, (QStringList{QStringLiteral("%s"), QStringLiteral("%1:-8.3D"), QStringLiteral("%X")}));
}

// Types are matched by argument index, not by position, so "%1:d %0:s" fits "%s (%d)". Here %d and
// %u count as one type, and so do %f and %n, but %p and %s do not. An index may repeat if its
// types agree. An index the reference never uses shows an empty left side, "( <> %0:d)".
TEST(FormatStrUtils, CheckFormatSpecifiers)
{
  const struct {
    const char *Reference;
    const char *Translation;
    const char *Message; // empty: passes
  } cases[] = {
      {"%s (%d)", "%1:d %0:s", ""},
      {"%s (%d)", "%0:d %1:s", "Argument types for index 0 do not match. (%s <> %0:d)"},
      {"%s (%d)", "%s", "Number of format specifiers do not match."},
      {"%d items", "%u Posten", ""},
      {"%f", "%.3n", ""},
      {"%p", "%s", "Argument types for index 0 do not match. (%p <> %s)"},
      {"%s %s", "%1:s %0:s", ""},
      {"no arguments", "keine Argumente, 100%", ""},
      {"%s", "%0:s %0:s", ""},
      {"%s", "%0:s %0:d", "Argument types for index 0 do not match. (%0:s <> %0:d)"},
      {"%1:s", "%0:d %1:s", "Argument types for index 0 do not match. ( <> %0:d)"},
      {"%s", "%*s", "Invalid Format Specifier: %*s"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ErrorOf([&] { CheckFormatSpecifiers(QString::fromUtf8(c.Reference), QString::fromUtf8(c.Translation)); }),
              c.Message[0] ? QString::fromUtf8(c.Message) : QStringLiteral("(no error)"))
        << c.Reference << " / " << c.Translation;
}

// FormatClassOf names its second argument in the message, not the letter it was given.
TEST(FormatStrUtils, UnknownTypeLetterWhileClassing)
{
  EXPECT_EQ(ErrorOf([] { FormatClassOf(QLatin1Char('Q'), QStringLiteral("%q")); }),
            QStringLiteral("Internal Error: Unexpected format type (%q)"));
}

} // namespace
