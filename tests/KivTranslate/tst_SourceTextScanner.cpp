/*
 * Checks the scanner that finds the source texts of translation calls in C++ source bytes. Each
 * case gives a piece of source and the texts that must come out, in order. The cases cover call
 * forms, literal syntax and comments, and they also show what must not be taken. SCOPED_TRACE
 * names the case that fails.
 */
#include "KivTranslate/KivSourceTextScanner.h"

#include <gtest/gtest.h>

namespace {

// One scan: a name for the trace, the source bytes, and the texts expected in order of appearance.
struct TScanCase {
  const char *What;
  const char *Source;
  QStringList Texts;
};

// Adjacent literals join across lines and comments. Escapes give bytes that are read as UTF-8
// afterwards, so a two-byte escape sequence makes one character, and a hex escape ends with its
// literal, so the 1 after \x41 is not one of its digits. Only a bare tr or a member .tr counts.
// Character literals and digit separators never start a string. Only the first argument is a text.
// An unclosed literal stops the scan and keeps what was already found.
const TScanCase ScanCases[] = {
    {"a tr call", R"cpp(throw EKivError(tr("You must first log in."));)cpp", {"You must first log in."}},
    {"qualified calls of both kinds",
     R"cpp(QObject::tr("One"); QCoreApplication::translate("Context", "Two"); QApplication::translate("C", "Three");)cpp",
     {"One", "Two", "Three"}},
    {"the no-op markers",
     R"cpp(QT_TR_NOOP("a"); QT_TRANSLATE_NOOP("Ctx", "b"); QT_TRANSLATE_NOOP3("Ctx", "c", "comment");)cpp",
     {"a", "b", "c"}},
    {"adjacent literals across lines",
     "tr(\"The PostgreSQL server \"\n   \"was not found \" // why\n  \"in %s.\")",
     {"The PostgreSQL server was not found in %s."}},
    {"a disambiguation and a count are not part of the text",
     R"cpp(tr("Open", "verb"); tr("%n rows", "", count);)cpp",
     {"Open", "%n rows"}},
    {"simple escapes", R"cpp(tr("a\"b\\c\nd\te\rf\'g\?h");)cpp", {"a\"b\\c\nd\te\rf'g?h"}},
    {"octal and hex escapes are bytes of UTF-8", R"cpp(tr("\101\x42\103 caf\303\251 \x41" "1");)cpp", {"ABC café A1"}},
    {"universal character names", R"cpp(tr("\u00e9t\u00E9 \U0001F600");)cpp", {QString::fromUtf8("\u00e9t\u00e9 \U0001F600")}},
    {"UTF-8 in the source",
     "tr(\"Gr\xc3\xbc\xc3\x9f"
     "e\");",
     {QString::fromUtf8("Gr\u00fc\u00dfe")}},
    {"raw strings", R"cpp(tr(R"(a "b" \n)"); tr(R"x(c )" d)x");)cpp", {"a \"b\" \\n", "c )\" d"}},
    {"a continued line inside a literal", "tr(\"one \\\ntwo\");", {"one two"}},
    {"comments", "// tr(\"line\")\n/* tr(\"block\") */ tr(/* here */ \"kept\" // there\n);", {"kept"}},
    {"identifiers ending in tr", R"cpp(str("a"); attr("b"); Str("c"); x.tr("d"); tr_("e"); translated("f");)cpp", {"d"}},
    {"character literals and digit separators", R"cpp(c == '"' ? tr("q") : '\''; n = 1'000'000; tr("after");)cpp", {"q", "after"}},
    {"texts that are not plain literals",
     R"cpp(tr(name); tr("a" + b); tr(PREFIX "x"); translate(context, "y"); painter.translate(1, 2);)cpp",
     {}},
    {"a literal in the call's later arguments is no text", R"cpp(foo(tr(x, "y")); QObject::tr("z");)cpp", {"z"}},
    {"an unterminated source ends the scan quietly", R"cpp(tr("ok"); tr("open)cpp", {"ok"}},
};

TEST(SourceTextScanner, FindsTheLiteralTextsOfTranslationCalls)
{
  for (const TScanCase &c : ScanCases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(KivScanTranslatableTexts(QByteArray(c.Source)), c.Texts);
  }
}

} // namespace
