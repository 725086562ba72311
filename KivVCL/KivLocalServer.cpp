#include "KivVCL/KivLocalServer.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivUtils.h"
#include "KivVCL/KivNoFollowFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString ServiceAccount = QStringLiteral("postgres");
constexpr qsizetype SocketPathLimit = sizeof(sockaddr_un::sun_path) - 1;  // room for the terminating zero
constexpr int StartTimeoutSeconds = 60;

bool RunningAsRoot() { return ::geteuid() == 0; }

struct AccountIds {
  uid_t uid;
  gid_t gid;
};

AccountIds ServiceAccountIds()
{
  const passwd *account = ::getpwnam(ServiceAccount.toLocal8Bit().constData());
  if (!account)
    throw EKivError(KivFormat(QObject::tr("PostgreSQL refuses to run as root, and the account \"%s\" to run it under does not exist. "
                                          "Install the package postgresql-15 or start Vanto as a normal user."),
                              {ServiceAccount}));
  return {account->pw_uid, account->pw_gid};
}

[[noreturn]] void CannotHandOver(const QString &path)
{
  throw EKivError(KivFormat(QObject::tr("Cannot hand %s to the account \"%s\": %s"), {path, ServiceAccount, KivSystemErrorText(errno)}));
}

// As root, files the server reads or writes belong to the service account. The base
// folder goes by its path, which is the caller's choice; whatever lies in it goes through
// its open descriptor, so that a link the account puts in its place is not followed.
void GiveToServiceAccount(const QString &path)
{
  if (!RunningAsRoot())
    return;
  const AccountIds ids = ServiceAccountIds();
  if (::chown(QFile::encodeName(path).constData(), ids.uid, ids.gid) != 0)
    CannotHandOver(path);
}

void GiveToServiceAccount(const KivFileHandle &file, const QString &path)
{
  if (!RunningAsRoot())
    return;
  const AccountIds ids = ServiceAccountIds();
  if (::fchown(file.Fd(), ids.uid, ids.gid) != 0)
    CannotHandOver(path);
}

// A new file that nothing, a link included, stood in the place of.
KivFileHandle CreateNewFile(const QString &path)
{
  return KivFileHandle(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
}

void RemoveEntryItself(const QString &path) { ::unlink(QFile::encodeName(path).constData()); }

bool HasServerPrograms(const QString &folder)
{
  return QFileInfo(folder + QStringLiteral("/initdb")).isExecutable() && QFileInfo(folder + QStringLiteral("/pg_ctl")).isExecutable();
}

// pg_ctl hands the data folder to a shell inside double quotes: refuse characters that
// would change what that shell does. The server and libpq both split a list of socket
// folders at commas, and libpq has no way to quote one: refuse commas as well.
void CheckPathIsPlain(const QString &path)
{
  static const QString unsafe = QStringLiteral("\"\\$`\n\r,");
  for (QChar c : path)
    if (unsafe.contains(c))
      throw EKivError(
          KivFormat(QObject::tr("The data folder %s contains a character that the database server cannot use (%s)."), {path, QString(c)}));
}

// The server's socket file, <socket folder>/.s.PGSQL.<port>, must fit a Unix socket address.
void CheckSocketPathFits(const QString &baseFolder, const QString &socketFolder, int port)
{
  const QString socketFile = socketFolder + QStringLiteral("/.s.PGSQL.") + QString::number(port);
  if (QFile::encodeName(socketFile).size() > SocketPathLimit)
    throw EKivError(KivFormat(QObject::tr("The data folder %s is too long: the database server's socket %s would exceed the %d bytes "
                                          "of a Unix socket path. Choose a shorter data folder."),
                              {baseFolder, socketFile, SocketPathLimit}));
}

QString ProgramOutput(QProcess &process)
{
  return QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput()).trimmed();
}

} // namespace

KivLocalServer::KivLocalServer(QString baseFolder) : fBaseFolder(QDir::cleanPath(QDir(baseFolder).absolutePath())) {}

QString KivLocalServer::DataFolder() const { return fBaseFolder + QStringLiteral("/data"); }

QString KivLocalServer::SocketFolder() const { return fBaseFolder + QStringLiteral("/socket"); }

QString KivLocalServer::LogFile() const { return fBaseFolder + QStringLiteral("/server.log"); }

QString KivLocalServer::PasswordFile() const { return fBaseFolder + QStringLiteral("/.initdb-password"); }

QString KivLocalServer::ServerProgramFolder()
{
  // A folder named in VANTO_PG_BINDIR is the only one looked at.
  const QString configured = qEnvironmentVariable("VANTO_PG_BINDIR");
  if (!configured.isEmpty()) {
    if (HasServerPrograms(configured))
      return configured;
    throw EKivError(KivFormat(QObject::tr("The PostgreSQL server programs (initdb, pg_ctl) were not found in %s, "
                                          "the folder named by VANTO_PG_BINDIR."),
                              {configured}));
  }
  QStringList candidates{QStringLiteral("/usr/lib/postgresql/15/bin")};
  const QString onPath = QStandardPaths::findExecutable(QStringLiteral("pg_ctl"));
  if (!onPath.isEmpty())
    candidates << QFileInfo(onPath).absolutePath();
  for (const QString &folder : candidates)
    if (HasServerPrograms(folder))
      return folder;
  throw EKivError(QObject::tr("The PostgreSQL server programs (initdb, pg_ctl) were not found. "
                              "Install the package postgresql-15, or name their folder in VANTO_PG_BINDIR."));
}

PgConnectOptions KivLocalServer::ConnectOptions() const
{
  return {{QStringLiteral("host"), SocketFolder()}, {QStringLiteral("port"), QString::number(Port())}};
}

bool KivLocalServer::IsRunning() const
{
  return PgConnection::Ping(ConnectOptions() + PgConnectOptions{{QStringLiteral("dbname"), QStringLiteral("postgres")},
                                                                {QStringLiteral("connect_timeout"), QStringLiteral("5")}});
}

KivLocalServer::Status KivLocalServer::CurrentStatus() const
{
  Status status;
  status.Initialised = QFileInfo::exists(DataFolder() + QStringLiteral("/PG_VERSION"));
  status.Running = status.Initialised && IsRunning();
  status.DataFolder = DataFolder();
  status.SocketFolder = SocketFolder();
  status.Port = Port();
  return status;
}

void KivLocalServer::Start(const QString &superUser, const QString &superPassword)
{
  CheckPathIsPlain(fBaseFolder);
  CheckSocketPathFits(fBaseFolder, SocketFolder(), Port());
  PrepareFolder(fBaseFolder);

  QLockFile lock(fBaseFolder + QStringLiteral("/server.lock"));
  lock.setStaleLockTime(0);  // stale only when its process is gone
  if (!lock.tryLock((StartTimeoutSeconds + 30) * 1000))
    throw EKivError(
        KivFormat(QObject::tr("Another program keeps the private database server in %s busy; try again later."), {fBaseFolder}));

  // Left by an initdb that was killed: under the lock no creation is under way.
  RemoveEntryItself(PasswordFile());
  if (!QFileInfo::exists(DataFolder() + QStringLiteral("/PG_VERSION")))
    CreateCluster(superUser, superPassword);
  if (!IsRunning())
    StartServer();
}

void KivLocalServer::Stop()
{
  if (!CurrentStatus().Running)
    return;
  QLockFile lock(fBaseFolder + QStringLiteral("/server.lock"));
  lock.setStaleLockTime(0);
  lock.tryLock(StartTimeoutSeconds * 1000);
  RunTool(QStringLiteral("pg_ctl"), {QStringLiteral("stop"), QStringLiteral("-D"), DataFolder(), QStringLiteral("-m"),
                                     QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-s")},
          StartTimeoutSeconds * 1000);
}

void KivLocalServer::PrepareFolder(const QString &path) const
{
  const bool existed = QFileInfo::exists(path);
  if (!QDir().mkpath(path))
    throw EKivError(KivFormat(QObject::tr("The data folder %s cannot be created."), {path}));
  if (RunningAsRoot()) {
    // Hand over only a folder made here, an empty one, or one the account already owns:
    // never take over, nor write in, a folder that belongs to someone else.
    const QFileInfo info(path);
    const bool empty = QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const bool ownedByAccount = info.ownerId() == ServiceAccountIds().uid;
    if (existed && !ownedByAccount && !empty)
      throw EKivError(
          KivFormat(QObject::tr("The data folder %s is not empty and does not belong to the account \"%s\"."), {path, ServiceAccount}));
    GiveToServiceAccount(path);
  }
  // A probe left by a run cut short, or a link in its place, is removed (never what a link
  // names), and the new one is created exclusively.
  const QString probe = path + QStringLiteral("/.write-test");
  RemoveEntryItself(probe);
  if (!CreateNewFile(probe).IsOpen())
    throw EKivError(KivFormat(QObject::tr("The data folder %s cannot be written: %s"), {path, KivSystemErrorText(errno)}));
  RemoveEntryItself(probe);
}

void KivLocalServer::CreateCluster(const QString &superUser, const QString &superPassword)
{
  const QString staging = fBaseFolder + QStringLiteral("/data.new");
  if (!RemoveTreeNoFollow(staging))  // left by a creation that was cut short
    throw EKivError(KivFormat(QObject::tr("The unfinished cluster %s cannot be removed: %s"), {staging, KivSystemErrorText(errno)}));

  // The password travels to initdb in a file only the server account can read; Start
  // removed any that a killed initdb left.
  const QString passwordFile = PasswordFile();
  struct Cleanup {
    QString file;
    ~Cleanup() { RemoveEntryItself(file); }
  } cleanup{passwordFile};
  {
    const KivFileHandle password = CreateNewFile(passwordFile);
    if (!password.IsOpen())
      throw EKivError(KivFormat(QObject::tr("The data folder %s cannot be written: %s"), {fBaseFolder, KivSystemErrorText(errno)}));
    const QByteArray secret = superPassword.toUtf8() + '\n';
    if (::write(password.Fd(), secret.constData(), size_t(secret.size())) != secret.size())
      throw EKivError(KivFormat(QObject::tr("The data folder %s cannot be written."), {fBaseFolder}));
    GiveToServiceAccount(password, passwordFile);
  }

  try {
    RunTool(QStringLiteral("initdb"),
            {QStringLiteral("-D"), staging, QStringLiteral("-U"), superUser, QStringLiteral("--pwfile=") + passwordFile,
             QStringLiteral("-A"), QStringLiteral("scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
             QStringLiteral("--locale=C.UTF-8")},
            180 * 1000);

    // The server account owns the new cluster: its settings file is opened without
    // following a link that may stand in its place.
    const KivFileHandle config = OpenForAppendNoFollow(OpenFolderNoFollow(staging), staging, QStringLiteral("postgresql.conf"));
    QString socketFolder = SocketFolder();
    socketFolder.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QByteArray settings = QStringLiteral("\n# Private server of Vanto: Unix socket only.\n"
                                               "listen_addresses = ''\n"
                                               "unix_socket_directories = '%1'\n"
                                               "unix_socket_permissions = 0700\n"
                                               "port = %2\n")
                                    .arg(socketFolder)
                                    .arg(Port())
                                    .toUtf8();
    if (::write(config.Fd(), settings.constData(), size_t(settings.size())) != settings.size())
      throw EKivError(KivFormat(QObject::tr("The data folder %s cannot be written: %s"), {staging, KivSystemErrorText(errno)}));
    if (!QDir().rename(staging, DataFolder()))
      throw EKivError(KivFormat(QObject::tr("The data folder %s cannot be written."), {DataFolder()}));
  } catch (...) {
    RemoveTreeNoFollow(staging);
    throw;
  }
}

void KivLocalServer::StartServer()
{
  // The socket folder lies in the server account's folder: made, or taken as it is,
  // without following a link, and changed through its open descriptor.
  const QString socketFolder = SocketFolder();
  const KivFileHandle socket = MakeFolderNoFollow(socketFolder, 0700);
  if (::fchmod(socket.Fd(), 0700) != 0)
    throw EKivError(KivFormat(QObject::tr("The folder %s cannot be made private: %s"), {socketFolder, KivSystemErrorText(errno)}));
  GiveToServiceAccount(socket, socketFolder);
  try {
    RunTool(QStringLiteral("pg_ctl"),
            {QStringLiteral("start"), QStringLiteral("-D"), DataFolder(), QStringLiteral("-l"), LogFile(), QStringLiteral("-w"),
             QStringLiteral("-t"), QString::number(StartTimeoutSeconds), QStringLiteral("-s")},
            (StartTimeoutSeconds + 10) * 1000);
  } catch (const EKivError &error) {
    const QString tail = LogTail();
    throw EKivError(KivFormat(QObject::tr("The private database server in %s did not start: %s"),
                              {DataFolder(), tail.isEmpty() ? error.Message() : tail}));
  }
}

void KivLocalServer::RunTool(const QString &program, const QStringList &arguments, int timeoutMs) const
{
  const QString path = ServerProgramFolder() + QLatin1Char('/') + program;
  QProcess process;
  process.setWorkingDirectory(fBaseFolder);
  if (RunningAsRoot()) {
    ServiceAccountIds();  // fails clearly when the account is missing
    process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), ServiceAccount, QStringLiteral("--"), path} + arguments);
  } else {
    process.start(path, arguments);
  }
  if (!process.waitForStarted())
    throw EKivError(KivFormat(QObject::tr("Could not run %s: %s"), {path, process.errorString()}));
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    throw EKivError(KivFormat(QObject::tr("%s did not finish in time."), {program}));
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    throw EKivError(KivFormat(QObject::tr("%s failed: %s"), {program, ProgramOutput(process)}));
}

QString KivLocalServer::LogTail() const
{
  QFile log(LogFile());
  if (!log.open(QIODevice::ReadOnly))
    return {};
  const QStringList lines = QString::fromLocal8Bit(log.readAll()).trimmed().split(QLatin1Char('\n'));
  return lines.mid(qMax(0, lines.size() - 3)).join(QLatin1Char('\n'));
}
