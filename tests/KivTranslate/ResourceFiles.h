#pragma once

#include "KivTranslate/KivResourceContainer.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A scratch folder for resource files and the bytes of files written there.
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

  QTemporaryDir folder;
};
