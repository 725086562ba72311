/*
 * Checks the helpers that find, check and refresh a program's translation files. A program and its
 * language file each carry resource entries. A file without the KIV.DRC entry does not count as a
 * translation resource. A language file is current when its GUID and file version match the
 * program's, whatever language its version names. CopyModuleResources fills a language file with
 * the program's resources but keeps the target's language and code page in the version. The
 * LanguageFiles fixture points the user and machine settings and the locale at the test's folders
 * to check how a language file name is chosen.
 */
#include "KivTranslate/KivResourceTexts.h"
#include "KivTranslate/KivResourceUtils.h"
#include "KivTranslate/KivVersionResource.h"
#include "tests/KivTranslate/LocaleEnvironment.h"
#include "tests/KivTranslate/ResourceFiles.h"
#include "tests/support/ErrorOf.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

const QString Guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");

// Gives the UTF-16 code units in host byte order, two bytes per character, which is how the KIV
// text entries here hold their text.
QByteArray Utf16(const QString &text) { return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2); }

// Builds a minimal version resource with file version 0.5.0.build; the tests vary build, language
// and code page to make versions differ.
QByteArray Version(quint16 build, quint16 language, quint16 codePage)
{
  TKivVersionInfo info;
  info.FileVersion[1] = 5;
  info.FileVersion[3] = build;
  info.Language = language;
  info.CodePage = codePage;
  info.Strings.insert(QStringLiteral("ProductName"), QStringLiteral("Vanto"));
  return EncodeVersionInfo(info);
}

// What the build puts into a program: the translation resources, a string table, a form, the version.
QList<TKivResourceEntry> ProgramEntries(quint16 build = 7, const QString &guid = Guid)
{
  // Index 1 is KIV.DRC and the last entry is the version; the tests below remove or replace
  // entries by these positions.
  return {
      {rtRcData, TKivResId("KIV.GUID"), 0, Utf16(guid)},
      {rtRcData, TKivResId("KIV.DRC"), 0, Utf16(QStringLiteral("1=Unit_Hello\r\n"))},
      {rtRcData, TKivResId("KIV.XRC"), 0, Utf16(QStringLiteral("."))},
      {rtRcData, TKivResId("TMAINFORM"), 0, QByteArray("object MainForm: TMainForm\r\nend\r\n")},
      {rtString, 1, 0x0409, QByteArray(32, '\0')},
      {rtVersion, VersionResourceName, 0x0409, Version(build, 0x0409, 1252)},
  };
}

} // namespace

TEST_F(ResourceFiles, HasTranslationResources)
{
  QList<TKivResourceEntry> withoutDrc = ProgramEntries();
  // Dropping only KIV.DRC is enough to make the file fail the check below.
  withoutDrc.removeAt(1);
  EXPECT_TRUE(HasTranslationResources(WriteContainer(QStringLiteral("a.DEU"), ProgramEntries())));
  // The resources also count when they sit inside a program file, not only in a bare container
  // file.
  EXPECT_TRUE(HasTranslationResources(ProgramWithResources(QStringLiteral("Vanto"), TKivResourceContainer(ProgramEntries()).ToBytes())));
  EXPECT_FALSE(HasTranslationResources(WriteContainer(QStringLiteral("b.DEU"), withoutDrc)));
  EXPECT_FALSE(HasTranslationResources(Write(QStringLiteral("c.DEU"), "text")));
  EXPECT_FALSE(HasTranslationResources(CopyOfProgram(QStringLiteral("true"))));
  // A missing file gives false rather than an error, unlike IsTranslationResourceCurrent below.
  EXPECT_FALSE(HasTranslationResources(Path(QStringLiteral("missing.DEU"))));
}

TEST_F(ResourceFiles, TranslationResourceIsCurrentWithTheSameVersionAndGuid)
{
  const QString program = ProgramWithResources(QStringLiteral("Vanto"), TKivResourceContainer(ProgramEntries()).ToBytes());
  QList<TKivResourceEntry> german = ProgramEntries();
  // Same build and GUID with another language is still current, because the language is not
  // compared.
  german.last().Data = Version(7, 0x0407, 1252);
  QList<TKivResourceEntry> withoutVersion = ProgramEntries();
  withoutVersion.removeLast();
  EXPECT_TRUE(IsTranslationResourceCurrent(program, WriteContainer(QStringLiteral("Vanto.DEU"), german)));
  EXPECT_FALSE(IsTranslationResourceCurrent(program, WriteContainer(QStringLiteral("Vanto.DEU"), ProgramEntries(8))));
  EXPECT_FALSE(
      IsTranslationResourceCurrent(program, WriteContainer(QStringLiteral("Vanto.DEU"), ProgramEntries(7, QStringLiteral("{other}")))));
  EXPECT_FALSE(IsTranslationResourceCurrent(program, WriteContainer(QStringLiteral("Vanto.DEU"), withoutVersion)));
  const QString missing = Path(QStringLiteral("Vanto.FRA"));
  // A missing language file throws with this message instead of returning false.
  EXPECT_EQ(ErrorOf([&] { IsTranslationResourceCurrent(program, missing); }), QStringLiteral("%1 does not exist.").arg(missing));
}

// The language file gets every resource of the program and loses its own; the version
// keeps the file's language and code page, all else is copied byte for byte.
TEST_F(ResourceFiles, CopyModuleResourcesReplacesEverythingAndKeepsTheTargetsLanguage)
{
  const QString program = ProgramWithResources(QStringLiteral("Vanto"), TKivResourceContainer(ProgramEntries(8)).ToBytes());
  QList<TKivResourceEntry> oldGerman = ProgramEntries(7, QStringLiteral("{old}"));
  // The target's version has build 7, another language and code page 1250; after the copy, only
  // its language and code page may remain.
  oldGerman.last().Data = Version(7, 0x0807, 1250);
  // This entry and the next are ones the program lacks; the equal entry counts below show the copy
  // removes them.
  oldGerman.append({rtRcData, TKivResId("KIV.XRS"), 0, Utf16(QStringLiteral("Unit_Hello=TRUE\r\n"))});
  oldGerman.append({rtRcData, TKivResId("TOLDFORM"), 0, QByteArray("gone")});
  const QString target = WriteContainer(QStringLiteral("Vanto.DES"), oldGerman);

  CopyModuleResources(program, target);

  const TKivResourceContainer copied = TKivResourceContainer::ReadFile(target);
  const TKivResourceContainer source = TKivResourceContainer::ReadFile(program);
  ASSERT_EQ(copied.Entries().size(), source.Entries().size());
  for (qsizetype i = 0; i < source.Entries().size(); ++i) {
    const TKivResourceEntry &from = source.Entries().at(i);
    const TKivResourceEntry &to = copied.Entries().at(i);
    EXPECT_TRUE(from.Type == to.Type && from.Name == to.Name && from.Language == to.Language) << i;
    // Only the version may differ: it must equal the program's bytes with the target's language
    // and code page written in, so build 8 and the program's GUID make the target current.
    if (from.Type == TKivResId(rtVersion))
      EXPECT_EQ(to.Data, WithLanguage(from.Data, 0x0807, 1250));
    else
      EXPECT_EQ(to.Data, from.Data) << from.Name.ToString().toStdString();
  }
  EXPECT_TRUE(IsTranslationResourceCurrent(program, target));

  // A target without a version has no language to keep, so the copy refuses.
  const QString noVersion = WriteContainer(QStringLiteral("Vanto.FRA"), {{rtRcData, 1, 0, "x"}});
  EXPECT_EQ(ErrorOf([&] { CopyModuleResources(program, noVersion); }),
            QStringLiteral("%1 has no version resource; its language is not known.").arg(noVersion));
  // The refused target still holds its old entry, so nothing was written before the failure.
  EXPECT_EQ(TKivResourceContainer::ReadFile(noVersion).Data(rtRcData, 1), QByteArray("x"));
}

namespace {

// The program "Vanto" in a folder of its own, the settings of the user and of the machine in
// folders of the test, the messages in German.
class LanguageFiles : public ResourceFiles
{
protected:
  void SetUp() override
  {
    // Both settings scopes are redirected to folders of the test, so the overrides set here never
    // reach real user or machine settings.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("user")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("machine")));
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
      QSettings::setPath(format, QSettings::UserScope, Path(QStringLiteral("user")));
      QSettings::setPath(format, QSettings::SystemScope, Path(QStringLiteral("machine")));
    }
    // de_DE is the locale from which the DEU and DE candidates below are derived.
    LocaleEnvironment::Set("", "", "de_DE.UTF-8");
    program = Write(QStringLiteral("Vanto"), "program");
  }

  static void SetOverride(QSettings::Scope scope, const QString &key, const QString &abbreviation)
  {
    // Overrides are stored under organisation Vanto, application Locales; the key is either a
    // program's path or Default.
    QSettings(QSettings::NativeFormat, scope, QStringLiteral("Vanto"), QStringLiteral("Locales")).setValue(key, abbreviation);
  }

  const LocaleEnvironment environment;
  QString program;
};

} // namespace

TEST_F(LanguageFiles, CandidatesReplaceOrAppendTheExtension)
{
  // The extension is replaced, or appended when there is none: Vanto gives Vanto.DEU, then
  // Vanto.DE from the locale's first two letters.
  EXPECT_EQ(LanguageFileCandidates(program), (QStringList{Path(QStringLiteral("Vanto.DEU")), Path(QStringLiteral("Vanto.DE"))}));
  EXPECT_EQ(LanguageFileCandidates(Path(QStringLiteral("VantoSetup.bin"))),
            (QStringList{Path(QStringLiteral("VantoSetup.DEU")), Path(QStringLiteral("VantoSetup.DE"))}));
  SetOverride(QSettings::UserScope, QStringLiteral("Default"), QStringLiteral("FRA"));
  // An override goes in front of the locale's candidates.
  EXPECT_EQ(LanguageFileCandidates(program),
            (QStringList{Path(QStringLiteral("Vanto.FRA")), Path(QStringLiteral("Vanto.DEU")), Path(QStringLiteral("Vanto.DE"))}));
}

// The override naming a file that does not exist falls back to the locale's DEU, then DE.
TEST_F(LanguageFiles, OverrideThenLocaleThenItsFirstTwoLetters)
{
  EXPECT_EQ(FindLanguageFile(program), QString());
  const QString de = Write(QStringLiteral("Vanto.DE"), "x");
  EXPECT_EQ(FindLanguageFile(program), de);
  const QString deu = Write(QStringLiteral("Vanto.DEU"), "x");
  EXPECT_EQ(FindLanguageFile(program), deu);
  SetOverride(QSettings::UserScope, program, QStringLiteral("ITA"));
  // ITA is asked for but Vanto.ITA does not exist, so the search goes on to DEU.
  EXPECT_EQ(FindLanguageFile(program), deu);
  const QString ita = Write(QStringLiteral("Vanto.ITA"), "x");
  EXPECT_EQ(FindLanguageFile(program), ita);
}

// The value named by the program's path before "Default", the user's settings before the
// machine's; a value that is no plain abbreviation is passed over.
TEST_F(LanguageFiles, OverrideSettingsInOrder)
{
  for (const char *abbreviation : {"FRA", "ITA", "ESN", "NLD"})
    Write(QStringLiteral("Vanto.") + QLatin1String(abbreviation), "x");
  SetOverride(QSettings::SystemScope, QStringLiteral("Default"), QStringLiteral("NLD"));
  EXPECT_EQ(FindLanguageFile(program), Path(QStringLiteral("Vanto.NLD")));
  // Each override set here outranks all those set before it: user path key, then user Default,
  // then machine path key, then machine Default.
  SetOverride(QSettings::SystemScope, program, QStringLiteral("ESN"));
  EXPECT_EQ(FindLanguageFile(program), Path(QStringLiteral("Vanto.ESN")));
  SetOverride(QSettings::UserScope, QStringLiteral("Default"), QStringLiteral("ITA"));
  EXPECT_EQ(FindLanguageFile(program), Path(QStringLiteral("Vanto.ITA")));
  SetOverride(QSettings::UserScope, program, QStringLiteral("FRA"));
  EXPECT_EQ(FindLanguageFile(program), Path(QStringLiteral("Vanto.FRA")));
  // A value holding a path is passed over, so the next setting in order, the user's Default ITA,
  // comes first.
  SetOverride(QSettings::UserScope, program, QStringLiteral("../x/FRA"));
  EXPECT_EQ(LanguageFileCandidates(program).first(), Path(QStringLiteral("Vanto.ITA")));
}
