/*
 * Checks the translator that maps English source texts to translated texts through numeric ids.
 * The program's resource string table gives each English text an id, and SetStrings gives a
 * translation for each id. A text gets a translation when it is listed and its id has a non-empty
 * entry. Otherwise translate returns a null string, and Qt then keeps the source text. The last
 * test checks that broken translations of the formatter's own messages give way to the English
 * text.
 */
#include "KivVCL/KivFormat.h"
#include "KivTranslate/KivResourceStrings.h"
#include "KivVCL/KivError.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class ResourceTranslator : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Each entry is an id, a resource name and the English text; ids 1 to 4 are the keys that
    // SetStrings uses for its translations below.
    KivSetProgramResourceStrings({{1, "Unit_SCancel", "Cancel"},
                                  {2, "Unit_SFind", "Find %s in the list."},
                                  {3, "Unit_SGrue", QString::fromUtf8("Gr\u00fc\u00dfe")},
                                  {4, "Unit_SSave", "Save"}});
  }
  // Clearing the table keeps it from reaching ProgramsWithoutATableHaveNoStrings, which expects it
  // to be empty.
  void TearDown() override { KivSetProgramResourceStrings({}); }
};

TEST_F(ResourceTranslator, IdsAreFoundByText)
{
  EXPECT_EQ(KivResourceStringId("Find %s in the list."), 2);
  // The lookup is case-sensitive: a lower-case first letter finds no id, and 0 means not found.
  EXPECT_EQ(KivResourceStringId("find %s in the list."), 0);
  EXPECT_EQ(KivResourceStringId("Not listed"), 0);
}

TEST_F(ResourceTranslator, TranslatesListedTextsAndLetsQtFallBackForTheRest)
{
  TKivResourceTranslator translator;
  EXPECT_TRUE(translator.isEmpty());
  // Id 99 is not in the table and id 4 maps to an empty text; a lookup goes from the text to its
  // id and then to the translation.
  translator.SetStrings({{1, "Abbrechen"}, {2, "%s in der Liste suchen."}, {3, "Hallo"}, {4, ""}, {99, "Unbekannt"}});
  EXPECT_FALSE(translator.isEmpty());

  EXPECT_EQ(translator.translate("AnyContext", "Cancel"), "Abbrechen");
  // Context and disambiguation play no part; only the source text decides.
  EXPECT_EQ(translator.translate("QObject", "Find %s in the list.", "disambiguation"), "%s in der Liste suchen.");
  EXPECT_EQ(translator.translate("QObject", "Gr\xc3\xbc\xc3\x9f"
                                            "e"),
            "Hallo");
  EXPECT_TRUE(translator.translate("QObject", "Save").isNull()) << "an empty string is no translation";
  EXPECT_TRUE(translator.translate("QObject", "Not listed").isNull());
  EXPECT_TRUE(translator.translate("QObject", nullptr).isNull());

  QCoreApplication::installTranslator(&translator);
  // Once the translator is installed, Qt's own translate calls reach it; for Save and Not listed
  // it returns null, so Qt keeps the source text.
  EXPECT_EQ(QCoreApplication::translate("TVantoMainForm", "Cancel"), "Abbrechen");
  EXPECT_EQ(QObject::tr("Save"), "Save");
  EXPECT_EQ(QObject::tr("Not listed"), "Not listed");
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ(QObject::tr("Cancel"), "Cancel");

  translator.SetStrings({});
  EXPECT_TRUE(translator.translate("QObject", "Cancel").isNull());
}

// This test program has no generated table.
TEST(ResourceStrings, ProgramsWithoutATableHaveNoStrings)
{
  EXPECT_TRUE(KivProgramResourceStrings().isEmpty());
  EXPECT_EQ(KivResourceStringId("Cancel"), 0);
}

} // namespace

namespace {

// A faulty translation of the formatter's own messages must not hide the failure being
// reported, nor fail again while reporting it: the English text stands in.
TEST(ResourceTranslatorFormatMessages, FaultyTranslationsOfTheFormattersMessagesFallBackToEnglish)
{
  KivSetProgramResourceStrings({{1, "FormatStrGobbler_SInvalidFormatSpecifier", "Invalid Format Specifier: %s"},
                                {2, "KivFormat_SFormatDoesNotFitArgument", "Format \"%s\": %s does not fit argument %d (%s)."}});
  TKivResourceTranslator translator;
  // Both translations break their messages: the first has placeholders that do not match the
  // English ones, and the second drops placeholders the message needs, so the formatter must use
  // the English text.
  translator.SetStrings({{1, "Falscher Formatbezeichner: %d %*d"}, {2, "Format %d"}});
  QCoreApplication::installTranslator(&translator);
  const auto messageOf = [](const QString &format, std::initializer_list<TKivFormatArg> args) {
    try {
      KivFormat(format, args);
    } catch (const EKivError &e) {
      return e.Message();
    }
    return QStringLiteral("no failure");
  };
  EXPECT_EQ(messageOf(QStringLiteral("%*d"), {1}), "Invalid Format Specifier: %*d");
  // Argument 0 is the string x, which %d cannot take, so the message names index 0 and the type
  // string.
  EXPECT_EQ(messageOf(QStringLiteral("%d"), {QStringLiteral("x")}), "Format \"%d\": %d does not fit argument 0 (string).");

  // A translation whose placeholders match the English one is used.
  translator.SetStrings({{1, "Falscher Formatbezeichner: %s"}});
  EXPECT_EQ(messageOf(QStringLiteral("%*d"), {1}), "Falscher Formatbezeichner: %*d");
  QCoreApplication::removeTranslator(&translator);
  KivSetProgramResourceStrings({});
}

} // namespace
