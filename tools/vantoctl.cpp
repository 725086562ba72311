// vantoctl: the administrator's command-line tool.
//
//   vantoctl [--server HOST[:PORT]] [--data FOLDER] server start|stop|status
//   vantoctl [--server HOST[:PORT]] [--data FOLDER] db create|upgrade|info NAME
//
// Without --server (and without PGHOST) it works on the private local server of the
// user, started when needed; --data names another folder for that server. The login is
// the program's administrative login unless PGUSER and PGPASSWORD name another.

#include "Data/VantoLocalServer.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivSqlServerConnection.h"
#include "Programs/VantoProgramModules.h"
#include "Shell/VantoDatabaseAdmin.h"
#include "Shell/VantoModuleVersions.h"
#include "VantoVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <csignal>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
constexpr int ExitNotRunning = 3;

QTextStream &Out()
{
  static QTextStream stream(stdout);
  return stream;
}

int PrintLocalStatus(const KivLocalServer &server)
{
  const KivLocalServer::Status status = server.CurrentStatus();
  Out() << "Private database server: "
        << (status.Running ? "running" : status.Initialised ? "not running" : "not created yet") << '\n'
        << "  Socket folder: " << status.SocketFolder << '\n'
        << "  Port: " << status.Port << '\n'
        << "  Data folder: " << status.DataFolder << Qt::endl;
  return status.Running ? ExitOk : ExitNotRunning;
}

int PrintRemoteStatus(const QString &server)
{
  PgConnectOptions options = TKivSqlServerConnection::ServerAddressOptions(server);
  options.append({QStringLiteral("dbname"), QStringLiteral("postgres")});
  options.append({QStringLiteral("connect_timeout"), QStringLiteral("5")});
  const bool running = PgConnection::Ping(options);
  const QString name = server.isEmpty() ? QStringLiteral("named by the libpq environment") : server;
  Out() << "Database server " << name << ": " << (running ? "running" : "not answering") << Qt::endl;
  return running ? ExitOk : ExitNotRunning;
}

int ServerCommand(const QString &action, const QString &remoteServer, bool remote, const QString &dataFolder)
{
  if (remote) {
    if (action != QLatin1String("status"))
      throw EKivError(QStringLiteral("Only the private server can be started or stopped here; \"server %1\" needs no --server.").arg(action));
    return PrintRemoteStatus(remoteServer);
  }
  KivLocalServer server = dataFolder.isEmpty() ? VantoLocalServer() : KivLocalServer(dataFolder);
  if (action == QLatin1String("start")) {
    server.Start(VantoSettings::AuditorLogin(), VantoSettings::AuditorPassword());
    return PrintLocalStatus(server);
  }
  if (action == QLatin1String("stop")) {
    server.Stop();
    return PrintLocalStatus(server) == ExitNotRunning ? ExitOk : ExitFailed;
  }
  if (action == QLatin1String("status"))
    return PrintLocalStatus(server);
  throw EKivError(QStringLiteral("Unknown server command \"%1\"; use start, stop or status.").arg(action));
}

// For the tests only: VANTOCTL_TEST_KILL_AT names a step of a creation (see
// TVantoDatabaseAdmin::SetStepHook) after which the process kills itself, as a power cut would.
void KillAtTheStepNamedByTests(TVantoDatabaseAdmin &admin)
{
  const QString killAt = qEnvironmentVariable("VANTOCTL_TEST_KILL_AT");
  if (!killAt.isEmpty())
    admin.SetStepHook([killAt](const QString &step) {
      if (step == killAt)
        ::raise(SIGKILL);
    });
}

int DatabaseCommand(const QString &action, const QString &name, const QString &server)
{
  TVantoModuleRegistry registry;
  TVantoProgramModules modules(registry);
  TVantoDatabaseAdmin admin(registry, server, qEnvironmentVariable("PGUSER", VantoSettings::AuditorLogin()),
                            qEnvironmentVariable("PGPASSWORD", VantoSettings::AuditorPassword()));
  KillAtTheStepNamedByTests(admin);
  if (action == QLatin1String("create")) {
    admin.CreateDatabase(name);
    Out() << "Database " << name << " created." << Qt::endl;
  } else if (action == QLatin1String("upgrade")) {
    admin.UpgradeDatabase(name);
    Out() << "Database " << name << " is up to date." << Qt::endl;
  } else if (action == QLatin1String("info")) {
    const QList<TModuleVersionInfo> modules = admin.DatabaseInfo(name);
    Out() << "Database " << name << " (program database version " << ProgramDatabaseVersion() << ")\n";
    for (const TModuleVersionInfo &module : modules)
      Out() << "  " << module.ModuleName.leftJustified(12) << " version " << module.DbVer << (module.IsUsed ? ", used" : ", not used")
            << '\n';
    Out().flush();
  } else {
    throw EKivError(QStringLiteral("Unknown database command \"%1\"; use create, upgrade or info.").arg(action));
  }
  return ExitOk;
}

// The server that database commands work on: the one named, else the libpq environment,
// else the private server (in Folder when given), started when needed.
QString DatabaseServer(const QCommandLineParser &parser, const QCommandLineOption &serverOption, const QString &dataFolder)
{
  if (parser.isSet(serverOption))
    return parser.value(serverOption);
  if (!qEnvironmentVariableIsEmpty("PGHOST"))
    return QString();
  if (dataFolder.isEmpty())
    return LocalServerName;
  KivLocalServer server(dataFolder);
  server.Start(VantoSettings::AuditorLogin(), VantoSettings::AuditorPassword());
  return server.SocketFolder();
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Kiv"));
  QCoreApplication::setApplicationName(QStringLiteral("VANTO"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VANTO_VERSION_TEXT));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Administers Vanto's database servers and databases."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption serverOption(QStringLiteral("server"), QStringLiteral("A PostgreSQL server instead of the private one."),
                                        QStringLiteral("HOST[:PORT]"));
  const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("The folder of the private server."), QStringLiteral("FOLDER"));
  parser.addOption(serverOption);
  parser.addOption(dataOption);
  parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("server start|stop|status, or db create|upgrade|info NAME"));
  parser.process(app);

  const QStringList arguments = parser.positionalArguments();
  const bool serverCommand = arguments.size() == 2 && arguments.at(0) == QLatin1String("server");
  const bool databaseCommand = arguments.size() == 3 && arguments.at(0) == QLatin1String("db");
  if (!serverCommand && !databaseCommand) {
    QTextStream(stderr) << parser.helpText();
    return ExitUsage;
  }
  const bool remote = parser.isSet(serverOption) || !qEnvironmentVariableIsEmpty("PGHOST");
  try {
    if (databaseCommand)
      return DatabaseCommand(arguments.at(1), arguments.at(2), DatabaseServer(parser, serverOption, parser.value(dataOption)));
    return ServerCommand(arguments.at(1), parser.value(serverOption), remote, parser.value(dataOption));
  } catch (const EKivError &error) {
    QTextStream(stderr) << "vantoctl: " << error.Message() << Qt::endl;
    return ExitFailed;
  }
}
