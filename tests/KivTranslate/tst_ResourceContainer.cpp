/*
 * Tests resource identifiers, the resource container file and the update object that rewrites one.
 * An identifier is either a number or an upper-cased name. A container holds entries of type,
 * name, language and data, kept sorted, and reads and writes files byte for byte.
 * TKivResourceUpdate reads any existing file when constructed, collects changes in memory and
 * writes only at End; discarding, dropping or a failed write must leave the old file untouched.
 */
#include "KivTranslate/KivResourceContainer.h"
#include "tests/KivTranslate/ResourceFiles.h"
#include "tests/support/ErrorOf.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Covers a named type, a name given in lower case, one string block in two languages, a numeric
// name, and data longer than 65535 bytes.
QList<TKivResourceEntry> SampleEntries()
{
  return {
      {TKivResId("KIV.GUID"), TKivResId("KIV.GUID"), 0, QByteArray("{guid}")}, // a named type
      {rtRcData, TKivResId("kiv.xrc"), 0, QByteArray(".\0", 2)},               // stored upper-case
      {rtString, 1, 0x0409, QByteArray(32, '\0')},
      {rtString, 1, 0x0407, QByteArray("de")},
      {rtRcData, 7, 0, QByteArray("seven")},
      {rtRcData, TKivResId("TMAINFORM"), 0, QByteArray(70000, 'x')},
  };
}

// Formats an entry as type/name/language, with the language as four hex digits. For example,
// rtString, 1, 0x0407 gives 6/1/0407, so a key list shows the entry order at a glance.
QString Key(const TKivResourceEntry &entry)
{
  return QStringLiteral("%1/%2/%3").arg(entry.Type.ToString(), entry.Name.ToString()).arg(entry.Language, 4, 16, QLatin1Char('0'));
}

QStringList Keys(const QList<TKivResourceEntry> &entries)
{
  QStringList keys;
  for (const TKivResourceEntry &entry : entries)
    keys << Key(entry);
  return keys;
}

} // namespace

TEST(ResourceIds, NumbersAndNames)
{
  // Names are upper-cased on construction, and a name that looks like a number stays a name. Even
  // 65535 sorts before a name, and an empty name is refused with an internal error.
  const TKivResId number(10);
  const TKivResId name(QStringLiteral("Kiv.Guid"));
  EXPECT_TRUE(number.IsNumber());
  EXPECT_FALSE(name.IsNumber());
  EXPECT_EQ(name.Name(), QStringLiteral("KIV.GUID"));
  EXPECT_EQ(number.ToString(), QStringLiteral("10"));
  EXPECT_EQ(name, TKivResId("KIV.GUID"));
  EXPECT_FALSE(TKivResId("10") == TKivResId(10));
  EXPECT_TRUE(TKivResId(65535) < TKivResId("A"));
  EXPECT_EQ(ErrorOf([] { TKivResId{QString()}; }), QStringLiteral("Internal Error: a resource name must not be empty."));
}

TEST_F(ResourceFiles, ContainerRoundTripKeepsNamesNumbersAndLanguagesInOrder)
{
  const QString path = WriteContainer(QStringLiteral("Vanto.DEU"), SampleEntries());
  const TKivResourceContainer read = TKivResourceContainer::ReadFile(path);
  // Entries come back sorted by type, then by name with numbers before names, then by language.
  // Lookups by name ignore case, because the id upper-cases TMainForm.
  EXPECT_EQ(Keys(read.Entries()),
            (QStringList{"6/1/0407", "6/1/0409", "10/7/0000", "10/KIV.XRC/0000", "10/TMAINFORM/0000", "KIV.GUID/KIV.GUID/0000"}));
  EXPECT_EQ(read.Data(rtRcData, TKivResId("TMainForm")), QByteArray(70000, 'x'));
  EXPECT_EQ(read.Data(rtRcData, 7), QByteArray("seven"));
  EXPECT_EQ(read.Find(rtString, 1)->Language, 0x0407); // the first language
  EXPECT_EQ(read.Find(rtString, 1, 0x0409)->Data, QByteArray(32, '\0'));
  // A missing entry gives nullptr from Find and an empty array from Data.
  EXPECT_EQ(read.Find(rtRcData, 8), nullptr);
  EXPECT_TRUE(read.Data(rtRcData, TKivResId("TMISSING")).isEmpty());
  // Writing the read container again gives the same bytes as the file.
  EXPECT_EQ(read.ToBytes(), Bytes(path));
}

TEST_F(ResourceFiles, UpdateReplacesAddsAndDeletesAndWritesOnlyAtEnd)
{
  const QString path = WriteContainer(QStringLiteral("Vanto.DEU"), SampleEntries());
  const QByteArray before = Bytes(path);
  // false keeps the existing entries, and every change below stays in memory until End.
  TKivResourceUpdate update(path, false);
  update.Update(rtRcData, 7, 0, QByteArray("SEVEN"));
  update.Update(rtRcData, 3, 0, QByteArray("three"));
  // Empty data deletes an entry.
  update.Update(rtString, 1, 0x0409, QByteArray());
  update.Update(rtString, 99, 0x0409, QByteArray()); // deleting what is not there
  EXPECT_EQ(Bytes(path), before);
  update.End();
  const TKivResourceContainer read = TKivResourceContainer::ReadFile(path);
  EXPECT_EQ(Keys(read.Entries()),
            (QStringList{"6/1/0407", "10/3/0000", "10/7/0000", "10/KIV.XRC/0000", "10/TMAINFORM/0000", "KIV.GUID/KIV.GUID/0000"}));
  EXPECT_EQ(read.Data(rtRcData, 7), QByteArray("SEVEN"));
  // Once End has run, the object refuses further updates with an error that names the file.
  EXPECT_EQ(ErrorOf([&] { update.Update(rtRcData, 1, 0, "x"); }),
            QStringLiteral("Internal Error: the update of %1 has ended.").arg(path));
}

TEST_F(ResourceFiles, UpdateDeletingExistingResourcesAndOfAMissingFile)
{
  const QString path = WriteContainer(QStringLiteral("Vanto.DEU"), SampleEntries());
  // true drops all existing entries, so only the one added afterwards remains.
  TKivResourceUpdate update(path, true);
  update.Update(rtRcData, 1, 0, QByteArray("one"));
  update.End();
  EXPECT_EQ(Keys(TKivResourceContainer::ReadFile(path).Entries()), QStringList{"10/1/0000"});

  // A path with no file starts from an empty container instead of failing.
  TKivResourceUpdate fresh(Path(QStringLiteral("New.DEU")), false);
  fresh.Update(rtRcData, 2, 0, QByteArray("two"));
  fresh.End();
  EXPECT_EQ(TKivResourceContainer::ReadFile(Path(QStringLiteral("New.DEU"))).Data(rtRcData, 2), QByteArray("two"));
}

// A discarded update, one dropped without End, and one whose writing fails (the file may
// not grow, as on a full disk) all leave the old file byte for byte and no other file.
TEST_F(ResourceFiles, DiscardAndFailureLeaveTheOldFileByteIdentical)
{
  const QString path = WriteContainer(QStringLiteral("Vanto.DEU"), SampleEntries());
  const QByteArray before = Bytes(path);
  // The 200000-byte entry makes the file larger than the 100000-byte size limit set below.
  auto changed = [&](TKivResourceUpdate &update) {
    update.Update(rtRcData, 7, 0, QByteArray(200000, 'y'));
    update.Update(rtRcData, TKivResId("KIV.XRC"), 0, QByteArray());
  };
  {
    TKivResourceUpdate update(path, false);
    changed(update);
    // End(true) discards the collected changes.
    update.End(true);
  }
  EXPECT_EQ(Bytes(path), before);
  {
    TKivResourceUpdate update(path, true);
    changed(update);
  }
  EXPECT_EQ(Bytes(path), before);
  {
    TKivResourceUpdate update(path, false);
    changed(update);
    ::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored so that going over the limit makes the write fail with an error instead
    // of ending the test process. The limit is lowered only around End and restored right after
    // it.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 100000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const QString failure = ErrorOf([&] { update.End(); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("The resources of %1 cannot be written: ").arg(path))) << failure.toStdString();
  }
  EXPECT_EQ(Bytes(path), before);
  // Hidden files are listed too, so a temporary file left beside the container would fail this
  // check.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Vanto.DEU")});
}

// Files that are no container: each fails with a message that names the file.
TEST_F(ResourceFiles, UnreadableFilesGiveAClearMessage)
{
  // random is filled by a fixed formula, so every run tests the same bytes.
  const QByteArray good = TKivResourceContainer(SampleEntries()).ToBytes();
  QByteArray random(3000, '\0');
  for (qsizetype i = 0; i < random.size(); ++i)
    random[i] = char((i * 7919 + 13) % 251);
  QByteArray newer = good;
  // Byte 4 set to 2 is reported as version 2. lowerCaseName writes a lower-case 'a' into byte 18,
  // inside the stored name.
  newer[4] = 2;
  QByteArray lowerCaseName = TKivResourceContainer({{rtRcData, TKivResId("AB"), 0, "x"}}).ToBytes();
  lowerCaseName[18] = 'a';
  const QByteArray twice = TKivResourceContainer({{rtRcData, 1, 0, "x"}}).ToBytes();
  // Appending everything after the first 12 bytes repeats the only entry, and byte 8 is then set
  // to 2.
  QByteArray outOfOrder = twice + twice.mid(12);
  outOfOrder[8] = 2;
  struct Case {
    const char *Name;
    QByteArray Bytes;
    QString Message; // %1: the file
  } cases[] = {
      {"empty", QByteArray(), QStringLiteral("%1 is empty.")},
      {"cut in the magic", good.left(2), QStringLiteral("%1 is truncated: its resources end early.")},
      {"cut in the header", good.left(9), QStringLiteral("%1 is truncated: its resources end early.")},
      {"cut in the first id", good.left(13), QStringLiteral("%1 is truncated: its resources end early.")},
      {"cut in an entry", good.left(40), QStringLiteral("%1 is truncated: its resources end early.")},
      {"cut in the data", good.left(good.size() - 1), QStringLiteral("%1 is truncated: its resources end early.")},
      {"a text file", QByteArray("Hello, world\n"), QStringLiteral("%1 is not a resource file.")},
      {"random bytes", random, QStringLiteral("%1 is not a resource file.")},
      {"a newer format", newer, QStringLiteral("%1 holds resources in a format this program does not know (version 2).")},
      {"bytes after the last entry", good + "x", QStringLiteral("%1 is damaged: bytes follow its last resource.")},
      {"a lower-case name", lowerCaseName, QStringLiteral("%1 is damaged: it holds a resource without a valid name.")},
      {"the same entry twice", outOfOrder, QStringLiteral("%1 is damaged: its resources are out of order.")},
  };
  // Each damaged file must fail the same way whether it is read directly or opened for update,
  // since the update constructor reads the file.
  for (const Case &c : cases) {
    const QString path = Write(QStringLiteral("Vanto.DEU"), c.Bytes);
    EXPECT_EQ(ErrorOf([&] { TKivResourceContainer::ReadFile(path); }), c.Message.arg(path)) << c.Name;
    EXPECT_EQ(ErrorOf([&] { TKivResourceUpdate(path, false); }), c.Message.arg(path)) << c.Name;
  }
  // ReadFile fails on a missing path and on a folder, unlike the update of a missing path, which
  // starts empty.
  const QString missing = Path(QStringLiteral("Missing.DEU"));
  EXPECT_EQ(ErrorOf([&] { TKivResourceContainer::ReadFile(missing); }), QStringLiteral("%1 does not exist.").arg(missing));
  EXPECT_EQ(ErrorOf([&] { TKivResourceContainer::ReadFile(folder.path()); }), QStringLiteral("%1 is not a file.").arg(folder.path()));
}
