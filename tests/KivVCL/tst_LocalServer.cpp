#include "Data/VantoSettings.h"
#include "KivVCL/KivLocalServer.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Sets an environment variable for the lifetime of the object.
class ScopedEnv
{
public:
  ScopedEnv(const char *name, const QByteArray &value) : fName(name) { qputenv(name, value); }
  ~ScopedEnv() { qunsetenv(fName); }

private:
  const char *fName;
};

QString StartFailure(KivLocalServer server)
{
  try {
    server.Start(VantoSettings::AuditorLogin(), VantoSettings::AuditorPassword());
  } catch (const EKivError &error) {
    return error.Message();
  }
  return QStringLiteral("(started)");
}

// A folder that others may enter, as the server account must when tests run as root.
QTemporaryDir OpenTemporaryDir()
{
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/vanto-ls-XXXXXX"));
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
  return dir;
}

TEST(LocalServer, BadSetUpGivesAClearMessageAndLeavesNothing)
{
  QTemporaryDir scratch = OpenTemporaryDir();
  QFile plainFile(scratch.filePath(QStringLiteral("a-file")));
  ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
  plainFile.close();

  EXPECT_EQ(StartFailure(KivLocalServer(plainFile.fileName() + QStringLiteral("/server"))),
            QStringLiteral("The data folder %1/server cannot be created.").arg(plainFile.fileName()));
  EXPECT_TRUE(StartFailure(KivLocalServer(scratch.filePath(QStringLiteral("quo\"te"))))
                  .contains("contains a character that the database server cannot use"));
  {
    ScopedEnv noServer("VANTO_PG_BINDIR", "/nonexistent/pg/bin");
    EXPECT_EQ(StartFailure(KivLocalServer(scratch.filePath(QStringLiteral("s1")))),
              "The PostgreSQL server programs (initdb, pg_ctl) were not found in /nonexistent/pg/bin, the folder named by VANTO_PG_BINDIR.");
  }
  EXPECT_FALSE(QFileInfo::exists(scratch.filePath(QStringLiteral("s1/data"))));
}

TEST(LocalServer, FailedCreationLeavesNoHalfMadeCluster)
{
  QTemporaryDir fakeBin = OpenTemporaryDir();
  // An initdb that writes part of a cluster and then fails.
  const QString initdb = fakeBin.filePath(QStringLiteral("initdb"));
  QFile script(initdb);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\nmkdir -p \"$2\" && touch \"$2/PG_VERSION\"\necho 'initdb: disk quota exceeded' >&2\nexit 1\n");
  script.close();
  QFile::setPermissions(initdb, QFile::permissions(initdb) | QFileDevice::ExeOwner | QFileDevice::ExeOther | QFileDevice::ReadOther);
  QFile::copy(initdb, fakeBin.filePath(QStringLiteral("pg_ctl")));

  QTemporaryDir scratch = OpenTemporaryDir();
  KivLocalServer server(scratch.filePath(QStringLiteral("server")));
  ScopedEnv fake("VANTO_PG_BINDIR", fakeBin.path().toLocal8Bit());
  EXPECT_EQ(StartFailure(server), "initdb failed: initdb: disk quota exceeded");
  EXPECT_FALSE(server.CurrentStatus().Initialised);
  const QStringList left = QDir(server.BaseFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  EXPECT_TRUE(left.isEmpty() || left == QStringList{"server.lock"}) << left.join(' ').toStdString();
}

TEST(LocalServer, TwoProgramsStartingAtOnceShareOneServer)
{
  QTemporaryDir scratch = OpenTemporaryDir();
  const QString base = scratch.filePath(QStringLiteral("private"));
  auto vantoctl = [&](const QStringList &command) {
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(VANTOCTL_PATH), QStringList{QStringLiteral("--data"), base} + command);
    return process;
  };

  auto first = vantoctl({QStringLiteral("server"), QStringLiteral("start")});
  auto second = vantoctl({QStringLiteral("server"), QStringLiteral("start")});
  for (auto *process : {first.get(), second.get()}) {
    ASSERT_TRUE(process->waitForFinished(120000));
    EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
  }

  KivLocalServer server(base);
  const KivLocalServer::Status status = server.CurrentStatus();
  EXPECT_TRUE(status.Running);
  EXPECT_EQ(QFile::permissions(status.SocketFolder) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

  auto report = vantoctl({QStringLiteral("server"), QStringLiteral("status")});
  ASSERT_TRUE(report->waitForFinished());
  EXPECT_EQ(report->exitCode(), 0);
  EXPECT_EQ(QString::fromLocal8Bit(report->readAllStandardOutput()),
            QStringLiteral("Private database server: running\n  Socket folder: %1\n  Port: 5432\n  Data folder: %2\n")
                .arg(status.SocketFolder, status.DataFolder));

  auto stop = vantoctl({QStringLiteral("server"), QStringLiteral("stop")});
  ASSERT_TRUE(stop->waitForFinished(60000));
  EXPECT_EQ(stop->exitCode(), 0);
  EXPECT_FALSE(server.IsRunning());

  auto after = vantoctl({QStringLiteral("server"), QStringLiteral("status")});
  ASSERT_TRUE(after->waitForFinished());
  EXPECT_EQ(after->exitCode(), 3);
}

} // namespace
