// Vanto's workstation settings through TKivWorkstationSettings: the file, keys and data
// folder that workstations already use, and nothing opened while a program has named none.

#include "Data/VantoSettings.h"
#include "KivVCL/KivWorkstationSettings.h"
#include "tests/support/ErrorOf.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// The files below the test process's settings folder.
QStringList SettingsFiles()
{
  QStringList files;
  // Walks XDG_CONFIG_HOME recursively and lists every file below it.
  for (QDirIterator it(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    files << it.next();
  return files;
}

TEST(WorkstationSettings, AreVantosExistingFileAndKeys)
{
  // Vanto's existing settings path, Kiv/VANTO.conf below XDG_CONFIG_HOME.
  const QString file = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Kiv/VANTO.conf"));
  EXPECT_EQ(TKivWorkstationSettings()->fileName(), file);
  // A default-constructed QSettings uses the application's organization and name, so matching
  // paths show the program was named Kiv and VANTO.
  EXPECT_EQ(QSettings().fileName(), file) << "Qt's own names are the program's";

  // Each route writes one key and then reads the key the other route wrote, through fresh objects,
  // so both routes must use the same file.
  TKivWorkstationSettings()->setValue(QStringLiteral("Workstation/DatabaseName"), QStringLiteral("written by the class"));
  QSettings(QStringLiteral("Kiv"), QStringLiteral("VANTO"))
      .setValue(QStringLiteral("Workstation/LastUser"), QStringLiteral("written plainly"));
  const QSettings plain(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  const TKivWorkstationSettings settings;
  EXPECT_EQ(plain.value(QStringLiteral("Workstation/DatabaseName")).toString(), "written by the class");
  EXPECT_EQ(settings->value(QStringLiteral("Workstation/LastUser")).toString(), "written plainly");
}

TEST(WorkstationSettings, DataFolderIsVantosExistingOne)
{
  EXPECT_EQ(TKivWorkstationSettings::DataFolder(), QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("Kiv/VANTO")));
}

TEST(WorkstationSettings, WithoutTheProgramsNamesNothingIsOpened)
{
  const QStringList filesBefore = SettingsFiles();
  // Names the program again when the test ends, so the tests that follow find the names set.
  const auto renamed = qScopeGuard([] { VantoSettings::NameProgram(); });
  TKivWorkstationSettings::SetProgramNames(QString(), QString());
  const QString message = QStringLiteral("Internal Error: The program has not named its workstation settings.");
  // Writing a value, asking for the data folder, and a Vanto helper that reads the settings all
  // fail with the same message.
  EXPECT_EQ(ErrorOf([] { TKivWorkstationSettings()->setValue(QStringLiteral("AllowInternet"), false); }), message);
  EXPECT_EQ(ErrorOf([] { TKivWorkstationSettings::DataFolder(); }), message);
  EXPECT_EQ(ErrorOf([] { VantoSettings::WorkstationUsesLocalServer(); }), message);
  // Comparing the file lists shows that none of the failed calls created a settings file.
  EXPECT_EQ(SettingsFiles(), filesBefore) << "no settings file was written";
}

} // namespace
