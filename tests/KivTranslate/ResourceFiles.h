#pragma once

#include "KivTranslate/KivResourceContainer.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A scratch folder for resource files and copies of a real program file, and the bytes of
// files written there.
class ResourceFiles : public ::testing::Test
{
protected:
  QString Path(const QString &name) const { return folder.filePath(name); }

  QString Write(const QString &name, const QByteArray &bytes) const
  {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return Path(name);
  }

  static QByteArray Bytes(const QString &path)
  {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
  }

  // Writes a container with the given entries.
  QString WriteContainer(const QString &name, const QList<TKivResourceEntry> &entries) const
  {
    return Write(name, TKivResourceContainer(entries).ToBytes());
  }

  QString CopyOfProgram(const QString &name) const
  {
    const QString path = Path(name);
    EXPECT_TRUE(QFile::copy(QStringLiteral("/bin/true"), path));
    return path;
  }

  // A copy of /bin/true carrying Container in its section ".kivres", as the build puts it there.
  QString ProgramWithResources(const QString &name, const QByteArray &container) const
  {
    const QString program = CopyOfProgram(name);
    const QString section = Write(QStringLiteral("section.bin"), container);
    QProcess objcopy;
    objcopy.start(QStringLiteral("objcopy"), {QStringLiteral("--add-section"), QStringLiteral(".kivres=") + section,
                                              QStringLiteral("--set-section-flags"), QStringLiteral(".kivres=noload,readonly"), program});
    EXPECT_TRUE(objcopy.waitForFinished()) << "objcopy (binutils) is needed";
    EXPECT_EQ(objcopy.exitCode(), 0) << objcopy.readAllStandardError().toStdString();
    QFile::remove(section);
    return program;
  }

  QTemporaryDir folder;
};
