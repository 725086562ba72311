// vantoctl: the administrator's command-line tool.
//
//   vantoctl [--server HOST[:PORT]] [--data FOLDER] server start|stop|status
//   vantoctl [--server HOST[:PORT]] [--data FOLDER] db create|upgrade|info|verify NAME
//   vantoctl [--server HOST[:PORT]] auditor password     (reads the password from standard input)
//   vantoctl [--server HOST[:PORT]] [--data FOLDER] user list DATABASE
//   vantoctl [--server HOST[:PORT]] [--data FOLDER] user add|password DATABASE LOGIN
//   vantoctl [--server HOST[:PORT]] [--data FOLDER] batch list DATABASE
//   vantoctl [--server HOST[:PORT]] [--data FOLDER] batch show DATABASE BATCHID
//   vantoctl [--server HOST[:PORT]] [--data FOLDER] batch post DATABASE BATCHID
//   vantoctl auditor tool FILE USER ORGANISATION
//   vantoctl resources FILE
//
// Without --server (and without PGHOST) it works on the private local server of the
// user, started when needed; --data names another folder for that server. The login is
// the program's administrative login unless PGUSER and PGPASSWORD name another; "db
// create" then creates the administrative login when the server has none yet.
// "resources" lists the resources of a program file or a language file. Passwords are
// read from the terminal (not shown, typed twice) or from standard input, never from
// the command line.

#include "Data/VantoAuditorLogin.h"
#include "Data/VantoLocalServer.h"
#include "Data/VantoServerAdmin.h"
#include "Data/VantoSettings.h"
#include "Donation/VantoBatchListing.h"
#include "Donation/VantoDonation.h"
#include "Donation/VantoPosting.h"
#include "KivTranslate/KivProgramResources.h"
#include "KivTranslate/KivResourceListing.h"
#include "KivVCL/KivSqlServerConnection.h"
#include "Programs/VantoProgramModules.h"
#include "Programs/VantoResourceInfo.h"
#include "Security/VantoAuditorTool.h"
#include "Security/VantoSecurityVerifier.h"
#include "Security/VantoUserAdmin.h"
#include "Shell/VantoDatabaseAdmin.h"
#include "Shell/VantoModuleVersions.h"
#include "VantoVersion.h"
#include "tools/VantoctlSession.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringDecoder>
#include <QTextStream>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
constexpr int ExitNotRunning = 3;

// A mistake on the command line, found before anything is done; exits with ExitUsage.
class EUsage : public EKivError
{
public:
  using EKivError::EKivError;
};

const QStringList ServerActions{QStringLiteral("start"), QStringLiteral("stop"), QStringLiteral("status")};
const QStringList UserActions{QStringLiteral("add"), QStringLiteral("password"), QStringLiteral("list")};
const QStringList DatabaseActions{QStringLiteral("create"), QStringLiteral("upgrade"), QStringLiteral("info"), QStringLiteral("verify")};

QTextStream &Out()
{
  static QTextStream stream(stdout);
  return stream;
}

int PrintLocalStatus(const KivLocalServer &server)
{
  const KivLocalServer::Status status = server.CurrentStatus();
  Out() << "Private database server: "
        << (status.Running       ? "running"
            : status.Initialised ? "not running"
                                 : "not created yet")
        << '\n'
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
      throw EKivError(
          QStringLiteral("Only the private server can be started or stopped here; \"server %1\" needs no --server.").arg(action));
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
  return PrintLocalStatus(server);
}

int ResourcesCommand(const QString &fileName)
{
  for (const QString &line : DescribeResources(TKivResourceContainer::ReadFile(fileName)))
    Out() << line << '\n';
  Out().flush();
  return ExitOk;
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

// The administrative login of the command: PGUSER and PGPASSWORD, else the auditor login.
void ConnectAdministrator(TVantoServerAdmin &admin, const QString &server)
{
  if (qEnvironmentVariableIsSet("PGUSER"))
    admin.Connect(server, qEnvironmentVariable("PGUSER"), qEnvironmentVariable("PGPASSWORD"));
  else
    admin.ConnectAsAuditor(server);
}

// Creates Name as the auditor login, which is created first when the server has none.
void CreateDatabase(TVantoModuleRegistry &registry, const QString &name, const QString &server)
{
  {
    TVantoServerAdmin admin;
    ConnectAdministrator(admin, server);
    const TAuditorLoginResult auditor = EnsureAuditorLogin(admin);
    if (!auditor.NewPassword.isEmpty())
      Out() << AuditorPasswordInstructions(server, auditor.NewPassword) << "\n\n";
  }
  TVantoDatabaseAdmin admin(registry, server, VantoSettings::AuditorLogin(), VantoSettings::AuditorPasswordFor(server));
  KillAtTheStepNamedByTests(admin);
  admin.CreateDatabase(name);
  TVantoConnection database;
  database.OpenAsAuditor(server, name);
  VerifyDatabaseRoles(database, registry.ReportViews(), registry.ReportObjects());
  Out() << "Database " << name << " created." << Qt::endl;
}

// Runs the verifications of a login on Name and prints what they changed.
void VerifyDatabase(TVantoModuleRegistry &registry, const QString &name, const QString &server)
{
  TVantoServerAdmin admin;
  admin.ConnectAsAuditor(server);
  if (admin.DatabaseOwner(name).isNull())
    throw EKivError(QStringLiteral("The database \"%1\" does not exist.").arg(name));
  if (admin.DatabaseOwner(name) != VantoSettings::AuditorLogin())
    throw EKivError(QObject::tr("This is not a VANTO Database.  Please select one that is."));
  TVantoConnection database;
  database.OpenAsAuditor(server, name);
  const QStringList changes = VerifySecurity(admin, database, registry.ReportViews(), registry.ReportObjects());
  for (const QString &change : changes)
    Out() << change << '\n';
  Out() << "Database " << name
        << " verified: " << (changes.isEmpty() ? QStringLiteral("nothing changed") : QStringLiteral("%1 changes").arg(changes.size()))
        << '.' << Qt::endl;
}

int DatabaseCommand(const QString &action, const QString &name, const QString &server)
{
  TVantoModuleRegistry registry;
  TVantoProgramModules modules(registry);
  if (action == QLatin1String("create"))
    CreateDatabase(registry, name, server);
  else if (action == QLatin1String("verify"))
    VerifyDatabase(registry, name, server);
  else {
    TVantoDatabaseAdmin admin(registry, server, qEnvironmentVariable("PGUSER", VantoSettings::AuditorLogin()),
                              qEnvironmentVariable("PGPASSWORD", VantoSettings::AuditorPasswordFor(server)));
    if (action == QLatin1String("upgrade")) {
      admin.UpgradeDatabase(name);
      Out() << "Database " << name << " is up to date." << Qt::endl;
    } else {
      const QList<TModuleVersionInfo> modules = admin.DatabaseInfo(name);
      Out() << "Database " << name << " (program database version " << ProgramDatabaseVersion() << ")\n";
      for (const TModuleVersionInfo &module : modules)
        Out() << "  " << module.ModuleName.leftJustified(12) << " version " << module.DbVer << (module.IsUsed ? ", used" : ", not used")
              << '\n';
      Out().flush();
    }
  }
  return ExitOk;
}

// Keeps the auditor's password of Server, read from standard input, once it opens the server.
int AuditorPasswordCommand(const QString &server)
{
  const QString password = QTextStream(stdin).readLine();
  if (password.isEmpty())
    throw EUsage(QStringLiteral("Type the password of the login \"%1\" on standard input.").arg(VantoSettings::AuditorLogin()));
  TVantoServerAdmin admin;
  admin.Connect(server, VantoSettings::AuditorLogin(), password);
  VantoSettings::StoreAuditorPassword(server, password);
  Out() << "The password of \"" << VantoSettings::AuditorLogin() << "\" on " << server << " is kept on this workstation." << Qt::endl;
  return ExitOk;
}

// A line of standard input; from a terminal, asked for with Prompt and not shown.
QString ReadSecretLine(const char *prompt)
{
  const bool terminal = ::isatty(STDIN_FILENO) == 1;
  termios saved{};
  if (terminal) {
    QTextStream err(stderr);
    err << prompt << Qt::flush;
    ::tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  static QTextStream in(stdin);
  const QString line = in.readLine();
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    QTextStream err(stderr);
    err << Qt::endl;
  }
  return line;
}

// A new password: typed twice, the same both times.
QString ReadNewPassword()
{
  const QString password = ReadSecretLine("Password: ");
  const QString retyped = ReadSecretLine("Retype the password: ");
  if (password.isEmpty())
    throw EUsage(QStringLiteral("Type the password twice on standard input, one line each."));
  if (password != retyped)
    throw EKivError(QStringLiteral("You didn't retype the password correctly."));
  return password;
}

// Connects Admin to the server as an administrator of it and Connection to Database, which
// must be a Vanto database.
void OpenVantoDatabase(TVantoServerAdmin &admin, TVantoConnection &connection, const QString &server, const QString &database)
{
  admin.Connect(server, qEnvironmentVariable("PGUSER", VantoSettings::AuditorLogin()),
                qEnvironmentVariable("PGPASSWORD", VantoSettings::AuditorPasswordFor(server)));
  if (!admin.IsSysAdmin())
    throw EKivError(QStringLiteral("\"%1\" may not administer the users of the server.").arg(admin.Login()));
  if (admin.DatabaseOwner(database).compare(VantoSettings::AuditorLogin(), Qt::CaseInsensitive) != 0)
    throw EKivError(QStringLiteral("This is not a VANTO Database.  Please select one that is."));
  connection.OpenAs(server, database, qEnvironmentVariable("PGPASSWORD", VantoSettings::AuditorPasswordFor(server)), admin.Login());
}

int UserCommand(const QString &action, const QString &server, const QString &database, const QString &login)
{
  TVantoServerAdmin admin;
  TVantoConnection connection;
  OpenVantoDatabase(admin, connection, server, database);
  if (action == QLatin1String("list")) {
    for (const TVantoUserInfo &user : ListUsers(admin, connection))
      Out() << user.Login << (user.Roles.isEmpty() ? QString() : QStringLiteral("  (") + user.Roles.join(QStringLiteral(", ")) + u')')
            << '\n';
    Out().flush();
  } else if (action == QLatin1String("add")) {
    CheckNewLoginName(admin, login);
    AddUser(admin, connection, login, ReadNewPassword());
    Out() << "The login \"" << login << "\" is a user of " << database << '.' << Qt::endl;
  } else {
    SetUserPassword(admin, login, ReadNewPassword());
    Out() << "The password of \"" << login << "\" has been changed." << Qt::endl;
  }
  return ExitOk;
}

// Posts an approved batch as the administrator would from the program (every screen allowed,
// see TVantoctlSession): revalidation, forced receipting, the journal.
void PostBatch(TVantoConnection &connection, int batchID)
{
  TVantoDonationModule module;
  module.Connect(&connection);
  try {
    VantoPosting::PostBatch(module, batchID);
  } catch (const EKivAbort &) {
    module.Disconnect();
    throw EKivError(QStringLiteral("Batch %1 was not posted: receipts must be printed first.").arg(batchID));
  } catch (...) {
    module.Disconnect();
    throw;
  }
  module.Disconnect();
  Out() << "Batch " << batchID << " posted; it waits as Unconfirmed Post for the journal ID from accounting.\n"
        << "Journal (description, RC, COA, debit, credit):\n";
  const PgResult journal = connection.Execute(VantoPosting::JournalReportSql(), {batchID});
  for (int row = 0; row < journal.RowCount(); ++row)
    Out() << "  " << journal.Text(row, 0).leftJustified(50) << "  " << journal.Text(row, 1) << "  " << journal.Text(row, 2) << "  "
          << journal.Text(row, 3) << "  " << journal.Text(row, 4) << '\n';
}

int BatchCommand(const QString &action, const QString &server, const QString &database, const QString &batch)
{
  TVantoServerAdmin admin;
  TVantoConnection connection;
  OpenVantoDatabase(admin, connection, server, database);
  const TVantoctlSession session(server, database, admin.Login());
  QStringList lines;
  if (action == QLatin1String("list")) {
    lines = VantoBatchListing::ListBatches(connection);
  } else {
    bool ok = false;
    const int batchID = batch.toInt(&ok);
    if (!ok)
      throw EUsage(QStringLiteral("\"%1\" is no batch ID.").arg(batch));
    if (action == QLatin1String("post"))
      PostBatch(connection, batchID);
    lines = VantoBatchListing::ShowBatch(connection, batchID);
  }
  for (const QString &line : lines)
    Out() << line << '\n';
  Out().flush();
  return ExitOk;
}

int AuditorToolCommand(const QString &file, const QString &user, const QString &organisation)
{
  if (user.isEmpty())
    throw EUsage(QStringLiteral("The auditor tool needs a user name."));
  VantoAuditorTool::Write(file, user, ReadNewPassword(), organisation);
  Out() << "Auditor tool written to " << file << "; keep it beside the program as " << VantoAuditorTool::FileName() << '.' << Qt::endl;
  return ExitOk;
}

// The server that database commands work on: the one named, else the libpq environment,
// else the private server (in DataFolder when given), started when needed.
QString DatabaseServer(bool serverNamed, const QString &server, const QString &dataFolder)
{
  if (serverNamed)
    return server;
  if (!qEnvironmentVariableIsEmpty("PGHOST"))
    return QString();
  if (dataFolder.isEmpty())
    return LocalServerName;
  KivLocalServer local(dataFolder);
  local.Start(VantoSettings::AuditorLogin(), VantoSettings::AuditorPassword());
  return local.SocketFolder();
}

// The command line for the parser, each byte one character (Latin-1): the names and paths
// it hands back are still the bytes given, for NameOrPath to check.
QStringList ArgumentsAsBytes(int argc, char *argv[])
{
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments.append(QString::fromLatin1(argv[i]));
  return arguments;
}

// A name or path from the command line (as ArgumentsAsBytes hands it over), decoded from
// UTF-8. Bytes that are not UTF-8 would become replacement characters and so name
// something else, and a control character (a newline in a database name) has no place
// in a name: both are refused.
QString NameOrPath(const QString &bytes, const QString &what)
{
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  const QString text = decoder.decode(bytes.toLatin1());
  if (decoder.hasError())
    throw EUsage(QStringLiteral("The %1 is not valid UTF-8.").arg(what));
  for (QChar c : text)
    if (c.category() == QChar::Other_Control)
      throw EUsage(QStringLiteral("The %1 contains a control character (U+%2).")
                       .arg(what, QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
  return text;
}

} // namespace

int main(int argc, char *argv[])
{
  if (KivIsResourceWriteRequest(argc, argv))
    return KivWriteRequestedResources(argv, VantoProgramResources(QStringLiteral("Vanto administration")));
  QCoreApplication app(argc, argv);
  VantoSettings::NameProgram();
  QCoreApplication::setApplicationVersion(QStringLiteral(VANTO_VERSION_TEXT));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Administers Vanto's database servers and databases."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption serverOption(QStringLiteral("server"), QStringLiteral("A PostgreSQL server instead of the private one."),
                                        QStringLiteral("HOST[:PORT]"));
  const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("The folder of the private server."),
                                      QStringLiteral("FOLDER"));
  parser.addOption(serverOption);
  parser.addOption(dataOption);
  parser.addPositionalArgument(QStringLiteral("command"),
                               QStringLiteral("server start|stop|status, db create|upgrade|info|verify NAME, user list DATABASE, "
                                              "user add|password DATABASE LOGIN, batch list DATABASE, batch show|post DATABASE BATCHID, "
                                              "auditor password, auditor tool FILE USER "
                                              "ORGANISATION, or resources FILE"));
  const QStringList commandLine = ArgumentsAsBytes(argc, argv);
  if (!parser.parse(commandLine)) {
    QTextStream(stderr) << "vantoctl: " << parser.errorText() << Qt::endl;
    return ExitUsage;
  }
  parser.process(commandLine); // --help and --version

  const QStringList arguments = parser.positionalArguments();
  const bool serverCommand = arguments.size() == 2 && arguments.at(0) == QLatin1String("server");
  const bool databaseCommand = arguments.size() == 3 && arguments.at(0) == QLatin1String("db");
  const bool resourcesCommand = arguments.size() == 2 && arguments.at(0) == QLatin1String("resources");
  const bool auditorCommand = arguments == QStringList{QStringLiteral("auditor"), QStringLiteral("password")};
  const bool toolCommand = arguments.size() == 5 && arguments.at(0) == QLatin1String("auditor") && arguments.at(1) == QLatin1String("tool");
  const bool userCommand = arguments.size() >= 3 && arguments.at(0) == QLatin1String("user")
                           && (arguments.size() == 3) == (arguments.at(1) == QLatin1String("list")) && arguments.size() <= 4;
  const bool batchCommand = arguments.size() >= 3 && arguments.at(0) == QLatin1String("batch")
                            && ((arguments.size() == 3 && arguments.at(1) == QLatin1String("list"))
                                || (arguments.size() == 4
                                    && (arguments.at(1) == QLatin1String("show") || arguments.at(1) == QLatin1String("post"))));
  if (!serverCommand && !databaseCommand && !resourcesCommand && !auditorCommand && !toolCommand && !userCommand && !batchCommand) {
    QTextStream(stderr) << parser.helpText();
    return ExitUsage;
  }
  try {
    if (resourcesCommand)
      return ResourcesCommand(NameOrPath(arguments.at(1), QStringLiteral("file name")));
    if (toolCommand)
      return AuditorToolCommand(NameOrPath(arguments.at(2), QStringLiteral("file name")),
                                NameOrPath(arguments.at(3), QStringLiteral("user name")),
                                NameOrPath(arguments.at(4), QStringLiteral("organisation")));
    const QString action = NameOrPath(arguments.at(1), QStringLiteral("command"));
    if (serverCommand && !ServerActions.contains(action))
      throw EUsage(QStringLiteral("Unknown server command \"%1\"; use start, stop or status.").arg(action));
    if (userCommand && !UserActions.contains(action))
      throw EUsage(QStringLiteral("Unknown user command \"%1\"; use add, password or list.").arg(action));
    if (databaseCommand && !DatabaseActions.contains(action))
      throw EUsage(QStringLiteral("Unknown database command \"%1\"; use create, upgrade, info or verify.").arg(action));
    const QString server = NameOrPath(parser.value(serverOption), QStringLiteral("server name"));
    const QString dataFolder = NameOrPath(parser.value(dataOption), QStringLiteral("data folder"));
    const bool serverNamed = parser.isSet(serverOption);
    if (auditorCommand)
      return AuditorPasswordCommand(DatabaseServer(serverNamed, server, dataFolder));
    if (userCommand)
      return UserCommand(action, DatabaseServer(serverNamed, server, dataFolder),
                         NameOrPath(arguments.at(2), QStringLiteral("database name")),
                         arguments.size() == 4 ? NameOrPath(arguments.at(3), QStringLiteral("login")) : QString());
    if (batchCommand)
      return BatchCommand(action, DatabaseServer(serverNamed, server, dataFolder),
                          NameOrPath(arguments.at(2), QStringLiteral("database name")),
                          arguments.size() == 4 ? NameOrPath(arguments.at(3), QStringLiteral("batch ID")) : QString());
    if (databaseCommand) {
      const QString name = NameOrPath(arguments.at(2), QStringLiteral("database name"));
      return DatabaseCommand(action, name, DatabaseServer(serverNamed, server, dataFolder));
    }
    return ServerCommand(action, server, serverNamed || !qEnvironmentVariableIsEmpty("PGHOST"), dataFolder);
  } catch (const EUsage &error) {
    QTextStream(stderr) << "vantoctl: " << error.Message() << Qt::endl;
    return ExitUsage;
  } catch (const EKivError &error) {
    QTextStream(stderr) << "vantoctl: " << error.Message() << Qt::endl;
    return ExitFailed;
  }
}
