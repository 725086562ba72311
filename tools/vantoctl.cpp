// vantoctl: the administrator's command-line tool.
//
//   vantoctl [--server HOST[:PORT]] [--data FOLDER] server start|stop|status
//
// Without --server (and without PGHOST) it works on the private local server of the
// user; --data names another folder for that server.

#include "Data/VantoLocalServer.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivSqlServerConnection.h"
#include "VantoVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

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
  parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("server start|stop|status"));
  parser.process(app);

  const QStringList arguments = parser.positionalArguments();
  if (arguments.size() != 2 || arguments.at(0) != QLatin1String("server")) {
    QTextStream(stderr) << parser.helpText();
    return ExitUsage;
  }
  const bool remote = parser.isSet(serverOption) || !qEnvironmentVariableIsEmpty("PGHOST");
  try {
    return ServerCommand(arguments.at(1), parser.value(serverOption), remote, parser.value(dataOption));
  } catch (const EKivError &error) {
    QTextStream(stderr) << "vantoctl: " << error.Message() << Qt::endl;
    return ExitFailed;
  }
}
