/*
 * Checks that a language file beside the program translates the main form's captions, hints,
 * shortcuts and resource strings, and that broken, unprepared or stale files are handled. Each
 * fixture test links the built program as Vanto into its own temporary folder under a German
 * locale. The test then builds Vanto.DEU there, alters or damages it, and calls
 * CheckResourceVersion. The result is judged by KivActiveResources, the messages RecordingUi
 * collected, the file's bytes, and the texts of a newly built TVantoMainForm. Two plain tests read
 * the program file's own resources.
 */
#include "KivTranslate/KivActiveResources.h"
#include "KivTranslate/KivCheckResourceVersion.h"
#include "KivTranslate/KivDfmUtils.h"
#include "KivTranslate/KivLanguageFiles.h"
#include "KivTranslate/KivResourceContainer.h"
#include "KivTranslate/KivResourceTexts.h"
#include "KivTranslate/KivTranslationFile.h"
#include "KivTranslate/KivTranslationResources.h"
#include "Shell/Widgets/VantoMainFrm.h"
#include "tests/support/RecordingUi.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const QString NotPrepared =
  QStringLiteral("The translation resource was not properly prepared.  Therefore the application interface will be in English.");

QByteArray FileBytes(const QString &fileName)
{
  QFile file(fileName);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString &fileName, const QByteArray &bytes)
{
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QByteArray TextResourceBytes(const QString &text)
{
  // Raw UTF-16 code units in host byte order, two bytes per character and no terminator; "{1}"
  // gives 6 bytes.
  return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

QString ProgramOutput(const QString &program, const QStringList &arguments)
{
  QProcess process;
  process.start(program, arguments);
  // Waits up to 60 seconds; standard output comes first and error output is appended, so
  // contains() checks see both.
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// The real program file under the name Vanto in a folder of the test's own, with the
// German locale; language files are made beside it.
class VantoLanguageFile : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are removed to let LANG decide the
    // locale.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", "de_DE.UTF-8");
    program = folder.filePath(QStringLiteral("Vanto"));
    // Language files are looked up beside this path and named after it, so they land in the test's
    // folder.
    ASSERT_TRUE(QFile::link(QStringLiteral(VANTO_PROGRAM_FILE), program));
  }
  // Leaves the next test with an untranslated program.
  void TearDown() override { KivActiveResources::Deactivate(); }

  QString GermanFile() const { return folder.filePath(QStringLiteral("Vanto.DEU")); }

  // Vanto.DEU with a translated caption, hint, shortcut and resource string.
  void MakeGermanFile()
  {
    // Returns the path of the file it made, which must be Vanto.DEU beside the link.
    ASSERT_EQ(CreateTranslationResource(program, 0x0407), GermanFile());
    TKivTranslationFile texts;
    texts.Load(TKivResourceContainer::ReadFile(GermanFile()), GermanFile());
    Translate(texts, QStringLiteral("VantoMainForm.FileExitAction.Caption"), QStringLiteral("Beenden"));
    Translate(texts, QStringLiteral("VantoMainForm.FileExitAction.Hint"), QStringLiteral("Programm beenden"));
    Translate(texts, QStringLiteral("VantoMainForm.EditCopyAction.ShortCut"), QStringLiteral("Ctrl+K"));
    // The resource string's ID is not known, so the first row with this English value is
    // translated and the search stops.
    for (const TKivTranslationRow &row : texts.Rows())
      if (row.IsResourceString() && row.TranValue == QLatin1String("(background)")) {
        Translate(texts, row.TranID, QStringLiteral("(Hintergrund)"));
        break;
      }
    // Writes the changed rows back into the same file; End commits them.
    TKivResourceUpdate update(GermanFile(), false);
    texts.WriteTo(update);
    update.End();
  }

  static void Translate(TKivTranslationFile &texts, const QString &tranID, const QString &text)
  {
    // The missing ID is streamed into the failure message.
    ASSERT_NE(texts.Find(tranID), nullptr) << tranID.toStdString();
    texts.SetTranValue(tranID, text);
    texts.SetTranslated(tranID, true);
  }

  static void ExpectMainForm(const char *exitCaption)
  {
    TVantoMainForm form;
    form.ensurePolished();
    EXPECT_EQ(form.findChild<QAction *>(QStringLiteral("FileExitAction"))->text(), QLatin1String(exitCaption));
  }

  static void ExpectGermanTexts()
  {
    TVantoMainForm form;
    form.ensurePolished();
    const QAction *exit = form.findChild<QAction *>(QStringLiteral("FileExitAction"));
    EXPECT_EQ(exit->text(), "Beenden");
    EXPECT_EQ(exit->statusTip(), "Programm beenden");
    // Built from the translated text "Ctrl+K".
    EXPECT_EQ(form.findChild<QAction *>(QStringLiteral("EditCopyAction"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    // Resource strings are served through QCoreApplication::translate under the form's class name.
    EXPECT_EQ(QCoreApplication::translate("TVantoMainForm", "(background)"), "(Hintergrund)");
  }

  // Removed with its files, the link included, when the fixture ends.
  QTemporaryDir folder;
  QString program;
  // Installed for the fixture's lifetime; every message CheckResourceVersion shows lands in
  // ui.messages.
  RecordingUi ui;
};

TEST_F(VantoLanguageFile, TheLocalesLanguageFileTranslatesCaptionsHintsShortcutsAndResourceStrings)
{
  MakeGermanFile();
  CheckResourceVersion(program);
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();
  ASSERT_TRUE(KivActiveResources::IsLanguageFileActive());
  EXPECT_EQ(KivActiveResources::ResourceModuleFileName(), GermanFile());
  ExpectGermanTexts();

  // Forms built after this show English again, and translate returns the source text.
  KivActiveResources::Deactivate();
  ExpectMainForm("Exit");
  EXPECT_EQ(QCoreApplication::translate("TVantoMainForm", "(background)"), "(background)");
}

TEST_F(VantoLanguageFile, AnOverrideNamingAMissingFileFallsBackToTheLocalesAbbreviationThenItsFirstTwoLetters)
{
  // No Vanto.FRA exists, so the override falls back to the locale's Vanto.DEU.
  QSettings(QSettings::UserScope, QStringLiteral("Vanto"), QStringLiteral("Locales")).setValue(QStringLiteral("Default"), "FRA");
  MakeGermanFile();
  CheckResourceVersion(program);
  EXPECT_EQ(KivActiveResources::ResourceModuleFileName(), GermanFile());

  // With Vanto.DEU gone, only the two-letter name Vanto.DE is left to match.
  ASSERT_TRUE(QFile::rename(GermanFile(), folder.filePath(QStringLiteral("Vanto.DE"))));
  CheckResourceVersion(program);
  EXPECT_EQ(KivActiveResources::ResourceModuleFileName(), folder.filePath(QStringLiteral("Vanto.DE")));
  ExpectGermanTexts();
}

TEST_F(VantoLanguageFile, AFileNotPreparedForTranslationLeavesTheProgramUntranslated)
{
  MakeGermanFile();
  TKivResourceUpdate update(GermanFile(), false);
  // Writes empty KIV.DRC data, which CheckResourceVersion reports with the NotPrepared message.
  update.Update(TKivResId(rtRcData), TKivResId(QStringLiteral("KIV.DRC")), 0, QByteArray());
  update.End();

  CheckResourceVersion(program);
  EXPECT_EQ(ui.messages, QStringList{NotPrepared});
  EXPECT_FALSE(KivActiveResources::IsLanguageFileActive());
  ExpectMainForm("Exit");
}

TEST_F(VantoLanguageFile, AnUnreadableLanguageFileGivesAMessageAndIsLeftAlone)
{
  MakeGermanFile();
  const QByteArray whole = FileBytes(GermanFile());
  // Three contents in turn: the first half, nothing, and short text that is no container; the
  // explicit length keeps the embedded zero byte.
  for (const QByteArray &bytes : {whole.left(whole.size() / 2), QByteArray(), QByteArray("MZ\x90\0 not a container", 21)}) {
    WriteBytes(GermanFile(), bytes);
    ui.messages.clear();
    CheckResourceVersion(program);
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_FALSE(KivActiveResources::IsLanguageFileActive());
    // The damaged file is neither repaired nor deleted.
    EXPECT_EQ(FileBytes(GermanFile()), bytes);
  }
  ExpectMainForm("Exit");
}

TEST_F(VantoLanguageFile, AStaleLanguageFileIsRebuiltAtStartKeepingItsTranslations)
{
  MakeGermanFile();
  {
    TKivResourceUpdate update(GermanFile(), false);
    // A KIV.GUID that differs from the program's marks the file as stale.
    SaveRcText(update, QStringLiteral("KIV.GUID"), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    update.End();
  }
  CheckResourceVersion(program);
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();
  ASSERT_TRUE(KivActiveResources::IsLanguageFileActive());
  const TKivResourceContainer rebuilt = TKivResourceContainer::ReadFile(GermanFile());
  // After the rebuild the file carries the program's GUID.
  EXPECT_EQ(KivTranslationResources::Guid(rebuilt), KivTranslationResources::Guid(TKivResourceContainer::ReadFile(program)));
  ExpectGermanTexts();

  TKivTranslationFile texts;
  texts.Load(rebuilt, GermanFile());
  // Translated flags survive the rebuild, and rows that were never translated stay untranslated.
  EXPECT_TRUE(texts.Find(QStringLiteral("VantoMainForm.FileExitAction.Caption"))->Translated);
  EXPECT_FALSE(texts.Find(QStringLiteral("VantoMainForm.FileLoginAction.Caption"))->Translated);
}

TEST_F(VantoLanguageFile, ARebuildThatFailsLeavesTheLanguageFileByteIdentical)
{
  MakeGermanFile();
  // A program whose resources hold a form text that does not parse: the rebuild fails
  // after the program's resources were copied.
  QTemporaryDir otherFolder;
  const QString brokenProgram = otherFolder.filePath(QStringLiteral("Vanto"));
  // A copy of the real program's resources with two entries changed.
  QList<TKivResourceEntry> entries = TKivResourceContainer::ReadFile(program).Entries();
  for (TKivResourceEntry &entry : entries) {
    // The form text stops after its Caption line, so it does not parse.
    if (entry.Name == TKivResId(QStringLiteral("TVANTOMAINFORM")))
      entry.Data = "object VantoMainForm: TVantoMainForm\r\n  Caption = 'Vanto'\r\n";
    // A GUID other than the language file's makes the file stale, so a rebuild is attempted.
    if (entry.Name == TKivResId(QStringLiteral("KIV.GUID")))
      entry.Data = TextResourceBytes(QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
  }
  WriteBytes(brokenProgram, TKivResourceContainer(entries).ToBytes());
  const QString germanFile = otherFolder.filePath(QStringLiteral("Vanto.DEU"));
  // Copied beside the broken program so the original stays untouched.
  ASSERT_TRUE(QFile::copy(GermanFile(), germanFile));
  const QByteArray before = FileBytes(germanFile);

  CheckResourceVersion(brokenProgram);
  EXPECT_EQ(ui.messages.size(), 1);
  EXPECT_FALSE(KivActiveResources::IsLanguageFileActive());
  EXPECT_EQ(FileBytes(germanFile), before);
  // Only the broken program and Vanto.DEU may remain.
  EXPECT_EQ(QDir(otherFolder.path()).entryList(QDir::Files).size(), 2) << "no working copy is left behind";
}

TEST(VantoProgramFile, CarriesItsResourcesInASectionThatReadsAsData)
{
  // readelf -S lists the ELF section headers.
  EXPECT_TRUE(ProgramOutput(QStringLiteral("readelf"), {QStringLiteral("-S"), QStringLiteral(VANTO_PROGRAM_FILE)}).contains(".kivres"));
  // The control program's resource listing, searched for each expected name below.
  const QString listing = ProgramOutput(QStringLiteral(VANTOCTL_PROGRAM_FILE), {QStringLiteral("resources"), QStringLiteral(VANTO_PROGRAM_FILE)});
  for (const char *expected : {"KIV.GUID", "KIV.DRC", "KIV.XRC", "TVANTOMAINFORM", "TVANTOSYSTEMSETUPFORM", "TKIVPICKFORM",
                               "TVANTOCOUNTRYMAINTFORM", "TVANTOFINDCOUNTRYFORM", "0.5.0"})
    EXPECT_TRUE(listing.contains(QLatin1String(expected))) << expected << "\n" << listing.toStdString();

  const TKivResourceContainer resources = TKivResourceContainer::ReadFile(QStringLiteral(VANTO_PROGRAM_FILE));
  int forms = 0;
  for (const TKivResourceEntry &entry : resources.Entries()) {
    if (!KivTranslationResources::IsFormResource(entry))
      continue;
    TDfmForm form;
    // Each form resource's text must load; the entry's name is printed on failure.
    EXPECT_NO_THROW(KivDfmUtils::LoadForm(form, KivTranslationResources::FormText(entry), nullptr)) << entry.Name.ToString().toStdString();
    ++forms;
  }
  EXPECT_GE(forms, 14) << "every translatable form of the program, each rendering back to its own text";
}

TEST(VantoProgramFile, EveryBuildHasAGuidOfItsOwn)
{
  QTemporaryDir folder;
  QStringList guids;
  for (const char *name : {"first.kivres", "second.kivres"}) {
    const QString file = folder.filePath(QLatin1String(name));
    // Each run writes the program's resource container into the named file.
    ProgramOutput(QStringLiteral(VANTO_PROGRAM_FILE), {QStringLiteral("--kiv-write-resources"), file});
    guids << KivTranslationResources::Guid(TKivResourceContainer::ReadFile(file));
  }
  for (const QString &guid : std::as_const(guids)) {
    // Two braces, 32 hex digits and 4 hyphens make 38 characters.
    EXPECT_EQ(guid.size(), 38);
    EXPECT_EQ(guid, guid.toUpper());
    EXPECT_TRUE(guid.startsWith('{') && guid.endsWith('}'));
  }
  // The two writes must give different GUIDs.
  EXPECT_NE(guids[0], guids[1]);
}

} // namespace
