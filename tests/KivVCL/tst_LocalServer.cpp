#include "Data/VantoSettings.h"
#include "KivVCL/KivLocalServer.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Stops the private server in a folder when the scope ends, also when a test fails midway.
struct ServerStoppedAtEnd {
  QString BaseFolder;
  ~ServerStoppedAtEnd()
  {
    try {
      KivLocalServer(BaseFolder).Stop();
    } catch (const EKivError &error) {
      ADD_FAILURE() << error.Message().toStdString();
    }
  }
};

// Stand-ins for root's files beside the server's folder: a file, and a folder with a file.
struct RootsFiles {
  explicit RootsFiles(const QString &scratch) : Folder(scratch + QStringLiteral("/roots-files"))
  {
    QDir().mkpath(FolderTarget());
    for (const QString &path : QStringList{FileTarget(), FolderTarget() + QStringLiteral("/inside")}) {
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("root's data\n");
    }
  }
  QString FileTarget() const { return Folder + QStringLiteral("/file"); }
  QString FolderTarget() const { return Folder + QStringLiteral("/folder"); }

  QString Folder;
};

QString EntryLine(const QString &path)
{
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
    return path + QStringLiteral(" (missing)");
  return QStringLiteral("%1 %2 %3").arg(path).arg(info.st_mode, 0, 8).arg(info.st_uid);
}

// Everything below Folder as read without following links: path, type and mode, owner,
// and a file's contents or a link's target. Entries below Skipped are left out.
QStringList Snapshot(const QString &folder, const QString &skipped = {})
{
  QStringList entries;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!skipped.isEmpty() && (path == skipped || path.startsWith(skipped + QLatin1Char('/'))))
      continue;
    QString entry = EntryLine(path);
    if (it.fileInfo().isSymLink())
      entry += QStringLiteral(" -> ") + it.fileInfo().symLinkTarget();
    QFile file(path);
    if (it.fileInfo().isFile() && !it.fileInfo().isSymLink() && file.open(QIODevice::ReadOnly))
      entry += QLatin1Char(' ') + QString::fromUtf8(file.readAll());
    entries << entry;
  }
  entries.sort();
  return entries;
}

// A folder's own entry and the names in it, without going further down.
QStringList Listing(const QString &folder)
{
  return QStringList{EntryLine(folder)} + QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Hands a file or folder to the server account when the tests run as root, as a folder
// is after the private server ran in it once.
void GiveToServiceAccount(const QString &path)
{
  if (::geteuid() != 0)
    return;
  const passwd *account = ::getpwnam("postgres");
  ASSERT_NE(account, nullptr);
  ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), account->pw_uid, account->pw_gid), 0);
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

// What "vantoctl --data FOLDER server start" does with a folder that the server account
// could have prepared (a link in place of a file or folder the start works on), with a
// path the server cannot use, and with one at the limit of a socket path.
enum class BaseFolder { ServiceAccounts, AnotherAccounts, WithComma, SocketPathTooLong, SocketPathAtTheLimit };

struct StartCase {
  const char *Name;
  BaseFolder Base;
  const char *Link;     // a link planted in the folder before the start, or nullptr
  bool LinkToFolder;    // the link names root's folder, else root's file
  const char *Refusal;  // part of vantoctl's message; nullptr when the server starts
  bool FolderUntouched; // refused before anything is made: not even the folder changes
};

void PrintTo(const StartCase &c, std::ostream *out) { *out << c.Name; }

const StartCase StartCases[] = {
    {"ProbeLinkToFile", BaseFolder::ServiceAccounts, ".write-test", false, nullptr, false},
    {"ProbeLinkToFolder", BaseFolder::ServiceAccounts, ".write-test", true, nullptr, false},
    {"StagingLinkToFile", BaseFolder::ServiceAccounts, "data.new", false, nullptr, false},
    {"StagingLinkToFolder", BaseFolder::ServiceAccounts, "data.new", true, nullptr, false},
    {"SocketLinkToFile", BaseFolder::ServiceAccounts, "socket", false, "is a symbolic link", false},
    {"SocketLinkToFolder", BaseFolder::ServiceAccounts, "socket", true, "is a symbolic link", false},
    {"ProbeLinkInAFolderOfAnotherAccount", BaseFolder::AnotherAccounts, ".write-test", false, "does not belong to the account",
     true},
    {"CommaInThePath", BaseFolder::WithComma, nullptr, false, "cannot use (,)", true},
    {"SocketPathTooLong", BaseFolder::SocketPathTooLong, nullptr, false, "too long", true},
    {"SocketPathAtTheLimit", BaseFolder::SocketPathAtTheLimit, nullptr, false, nullptr, false},
};

class ServerStart : public testing::TestWithParam<StartCase>
{
protected:
  // A folder whose socket path, <folder>/socket/.s.PGSQL.5432, is Length bytes long.
  QString FolderForSocketPath(int length) const
  {
    const int socketSuffix = int(sizeof("/socket/.s.PGSQL.5432")) - 1;
    const int nameLength = length - socketSuffix - int(QFile::encodeName(fScratch.path()).size()) - 1;
    return fScratch.filePath(QString(nameLength, QLatin1Char('x')));
  }

  QString Folder(BaseFolder base) const
  {
    switch (base) {
    case BaseFolder::ServiceAccounts:
    case BaseFolder::AnotherAccounts:
      return fScratch.filePath(QStringLiteral("server"));
    case BaseFolder::WithComma:
      return fScratch.filePath(QStringLiteral("with,comma"));
    case BaseFolder::SocketPathTooLong:
      return FolderForSocketPath(108);
    case BaseFolder::SocketPathAtTheLimit:
      return FolderForSocketPath(107);
    }
    return {};
  }

  QTemporaryDir fScratch = OpenTemporaryDir();
  RootsFiles fRoots{fScratch.path()};
};

TEST_P(ServerStart, ChangesNothingOutsideItsFolderAndSaysWhyItRefuses)
{
  const StartCase &c = GetParam();
  if (c.Base == BaseFolder::AnotherAccounts && ::geteuid() != 0)
    GTEST_SKIP() << "only root hands a folder to the server account";
  const QString base = Folder(c.Base);
  ServerStoppedAtEnd stop{base};
  if (c.Link) {
    ASSERT_TRUE(QDir().mkpath(base));
    const QString link = base + QLatin1Char('/') + QLatin1String(c.Link);
    ASSERT_TRUE(QFile::link(c.LinkToFolder ? fRoots.FolderTarget() : fRoots.FileTarget(), link));
    if (c.Base == BaseFolder::ServiceAccounts) {
      GiveToServiceAccount(link);
      GiveToServiceAccount(base);
    }
  }
  const QStringList before = Snapshot(fScratch.path(), base);
  const QStringList folderBefore = Listing(base);

  QProcess vantoctl;
  vantoctl.start(QStringLiteral(VANTOCTL_PATH), {QStringLiteral("--data"), base, QStringLiteral("server"), QStringLiteral("start")});
  ASSERT_TRUE(vantoctl.waitForFinished(120000));
  const QString message = QString::fromLocal8Bit(vantoctl.readAllStandardError());
  if (c.Refusal) {
    EXPECT_EQ(vantoctl.exitCode(), 1);
    EXPECT_TRUE(message.contains(QLatin1String(c.Refusal))) << message.toStdString();
  } else {
    EXPECT_EQ(vantoctl.exitCode(), 0) << message.toStdString();
  }
  EXPECT_EQ(Snapshot(fScratch.path(), base), before);
  if (c.FolderUntouched) {
    EXPECT_EQ(Listing(base), folderBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(LocalServer, ServerStart, testing::ValuesIn(StartCases),
                         [](const testing::TestParamInfo<StartCase> &info) { return std::string(info.param.Name); });

TEST(LocalServer, StartRemovesThePasswordFileOfAKilledCreation)
{
  QTemporaryDir scratch = OpenTemporaryDir();
  KivLocalServer server(scratch.filePath(QStringLiteral("server")));
  ServerStoppedAtEnd stop{server.BaseFolder()};
  ASSERT_EQ(StartFailure(server), "(started)");

  QFile leftover(server.BaseFolder() + QStringLiteral("/.initdb-password"));
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.write("secret\n");
  leftover.close();
  EXPECT_EQ(StartFailure(server), "(started)");
  EXPECT_FALSE(leftover.exists());
}

// The server account can change the new cluster while initdb runs; a link it leaves in
// place of postgresql.conf must not take the settings that the start appends elsewhere.
TEST(LocalServer, SettingsAreNotAppendedThroughALinkInTheNewCluster)
{
  QTemporaryDir scratch = OpenTemporaryDir();
  const RootsFiles roots(scratch.path());
  QTemporaryDir bin = OpenTemporaryDir();
  const QString serverPrograms = KivLocalServer::ServerProgramFolder();
  const QString initdb = bin.filePath(QStringLiteral("initdb"));
  QFile script(initdb);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(QStringLiteral("#!/bin/sh\n'%1/initdb' \"$@\" || exit 1\nln -sf '%2' \"$2/postgresql.conf\"\n")
                   .arg(serverPrograms, roots.FileTarget())
                   .toLocal8Bit());
  script.close();
  QFile::setPermissions(initdb, QFile::permissions(initdb) | QFileDevice::ExeOwner | QFileDevice::ExeOther | QFileDevice::ReadOther);
  ASSERT_TRUE(QFile::link(serverPrograms + QStringLiteral("/pg_ctl"), bin.filePath(QStringLiteral("pg_ctl"))));

  KivLocalServer server(scratch.filePath(QStringLiteral("server")));
  const QStringList before = Snapshot(roots.Folder);
  ScopedEnv wrapped("VANTO_PG_BINDIR", bin.path().toLocal8Bit());
  ServerStoppedAtEnd stop{server.BaseFolder()};
  EXPECT_TRUE(StartFailure(server).contains(QStringLiteral("postgresql.conf is a symbolic link")));
  EXPECT_EQ(Snapshot(roots.Folder), before);
  EXPECT_FALSE(server.CurrentStatus().Initialised);
  EXPECT_FALSE(QFileInfo::exists(server.BaseFolder() + QStringLiteral("/data.new")));
}

} // namespace
