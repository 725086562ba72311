/*
 * Runs the vantoctl command-line program on container files and checks what its resources command
 * prints and how it fails. Each printed line gives the type, the name, the language as four hex
 * digits and the size, followed by the decoded details of GUID and version entries.
 */
#include "KivTranslate/KivVersionResource.h"
#include "tests/KivTranslate/ResourceFiles.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct VantoctlRun {
  int ExitCode;
  QString Out;
  QString Err;
};

// Starts the program at VANTOCTL_PATH, waits up to the default timeout, and returns the exit code
// and both outputs read as UTF-8.
VantoctlRun Vantoctl(const QStringList &arguments)
{
  QProcess process;
  process.start(QStringLiteral(VANTOCTL_PATH), arguments);
  EXPECT_TRUE(process.waitForFinished());
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST_F(ResourceFiles, VantoctlListsTheResourcesOfAFile)
{
  TKivVersionInfo version;
  version.FileVersion[1] = 5;
  version.FileVersion[3] = 42;
  version.Language = 0x0407;
  version.CodePage = 1252;
  const QByteArray versionBytes = EncodeVersionInfo(version);
  const QString guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
  // The GUID's 38 characters make 76 bytes of UTF-16; the name with a control character checks
  // that such a character is printed as ?.
  const QString path = WriteContainer(
      QStringLiteral("Vanto.DEU"), {
                                       {rtString, 1, 0x0409, QByteArray(32, '\0')},
                                       {rtRcData, TKivResId("KIV.GUID"), 0, QByteArray(reinterpret_cast<const char *>(guid.utf16()), 76)},
                                       {rtRcData, TKivResId("KIV.X\x1b[2J"), 0, "1"},
                                       {rtVersion, 1, 0x0409, versionBytes},
                                       {TKivResId("FILE"), TKivResId("SETUP.TXT"), 0, "abc"},
                                   });
  const VantoctlRun run = Vantoctl({QStringLiteral("resources"), path});
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Out, QStringLiteral("6 1 0409 32 bytes\n"
                                    "10 KIV.GUID 0000 76 bytes GUID {6F9619FF-8B86-D011-B42D-00C04FC964FF}\n"
                                    "10 KIV.X?[2J 0000 1 bytes\n"
                                    "16 1 0409 %1 bytes version 0.5.0.42, language 0407, code page 1252\n"
                                    "FILE SETUP.TXT 0000 3 bytes\n")
                         .arg(versionBytes.size()));
}

TEST_F(ResourceFiles, VantoctlResourcesOfABadFile)
{
  const QString path = Write(QStringLiteral("notes.txt"), "Hello\n");
  const VantoctlRun run = Vantoctl({QStringLiteral("resources"), path});
  // A file that is not a container gives exit code 1, nothing on standard output and one line on
  // standard error.
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, QString());
  EXPECT_EQ(run.Err, QStringLiteral("vantoctl: %1 is not a resource file.\n").arg(path));
}
