// Measures logging in on a private server: the first login to a new database (every
// module installed) and logins to the up-to-date database, from the login dialog's OK to
// the last OnLoginChange. Prints its figures.
//
//   bench_login [LOGINS]

#include "Data/VantoDatabaseRoles.h"
#include "Data/VantoServerAdmin.h"
#include "KivVCL/KivWorkstationSettings.h"
#include "Programs/VantoProgramModules.h"
#include "Security/VantoLoginPrompt.h"
#include "Security/VantoSecurity.h"
#include "Security/VantoSecurityVerifier.h"
#include "Shell/SecurityManagerLink.h"
#include "bench/BenchServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Points configuration at a temporary folder and starts the bench server. It creates a bench
// database with its roles, a login holding SecurityAdmin and a matching database user, then writes
// the server's socket folder and the database name into the workstation settings. With
// InstantLogin answering the dialog, it times one login and then the requested number. Each is
// measured from the timer's start to the last OnLoginChange callback before Login returns.
const QString User = QStringLiteral("bench_user");
const QString Password = QStringLiteral("bench password");

// Answers the login dialog at once, as a person pressing OK.
class InstantLogin : public IVantoLoginPrompt
{
public:
  // Returns the fixed user and password with true, whatever server name and flag are passed in;
  // the other two prompts answer false.
  bool AskLogin(const QString &, QString &userName, bool, QString &password) override
  {
    userName = User;
    password = Password;
    return true;
  }
  bool ConfigureWorkstation(QString &, QString &, QString &, QString &) override { return false; }
  bool AskPassword(const QString &, const QString &, QString &) override { return false; }
};

} // namespace

int main(int argc, char *argv[])
{
  QTemporaryDir settingsFolder;
  // Set before the application exists, so the settings written below go under the temporary folder
  // and are removed with it.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsFolder.path()));
  QCoreApplication app(argc, argv);
  VantoSettings::NameProgram();
  const int logins = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;

  BenchServer bench;
  bench.Start();
  {
    TVantoConnection database;
    database.OpenAsAuditor(bench.SocketFolder(), QStringLiteral("postgres"));
    database.Pg().CommandFormatted(QStringLiteral("CREATE DATABASE %I"), {QStringLiteral("bench")});
    // Reopens on the new database once it exists, since it was created while connected to
    // postgres.
    database.OpenAsAuditor(bench.SocketFolder(), QStringLiteral("bench"));
    VerifyDatabaseRoles(database, {}, {});
    TVantoServerAdmin server;
    server.ConnectAsAuditor(bench.SocketFolder());
    server.CreateLogin(User, Password);
    server.AddServerRoleMember(User, TServerRole::SecurityAdmin);
    TVantoDatabaseRoles(database).CreateDatabaseUser(User);
  }
  {
    TKivWorkstationSettings settings;
    settings->setValue(QStringLiteral("Workstation/ServerName"), bench.SocketFolder());
    settings->setValue(QStringLiteral("Workstation/DatabaseName"), QStringLiteral("bench"));
  }
  InstantLogin prompt;
  SetVantoLoginPrompt(&prompt);
  TVantoModuleRegistry registry;
  TVantoProgramModules modules(registry);
  TVantoSecurityManager manager(registry);
  QElapsedTimer timer;
  qint64 lastChange = 0;
  TSecurityManagerLink link;
  // Each callback overwrites lastChange with the time since the timer started, so after Login
  // returns it holds the last change; a login raising no change leaves the previous value.
  link.SetOnLoginChange([&](IVantoSecurityManager *) { lastChange = timer.nsecsElapsed(); });

  timer.start();
  manager.Login();
  std::printf("first login, every module installed: %.3f s (%d screens allowed)\n", double(lastChange) / 1e9,
              int(manager.GetAllowedScreens().size()));
  double total = 0, slowest = 0;
  for (int i = 0; i < logins; ++i) {
    timer.restart();
    manager.Login();
    const double seconds = double(lastChange) / 1e9;
    total += seconds;
    slowest = std::max(slowest, seconds);
  }
  std::printf("login to the up-to-date database: %.3f s on average, %.3f s the slowest (%d logins)\n", total / logins, slowest, logins);
  // The prompt is cleared before the local InstantLogin goes out of scope.
  manager.Logout();
  SetVantoLoginPrompt(nullptr);
  return 0;
}
