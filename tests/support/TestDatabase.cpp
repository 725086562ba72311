#include "tests/support/TestDatabase.h"

#include "Data/VantoIdSchema.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivLocalServer.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <unistd.h>

QString TestServerFolder()
{
  static const QString folder = [] {
    QString configured = qEnvironmentVariable("VANTO_TEST_SERVER_DIR");
    if (!configured.isEmpty())
      return configured;
    const QString own = QDir::tempPath() + QStringLiteral("/vanto-test-server-%1").arg(::geteuid());
    KivLocalServer(own).Start(VantoSettings::AuditorLogin(), VantoSettings::AuditorPassword());
    return own;
  }();
  return folder;
}

QString TestServerName() { return KivLocalServer(TestServerFolder()).SocketFolder(); }

namespace {
QAtomicInt gDatabaseCounter;

void AsAdministrator(const std::function<void(TVantoConnection &)> &work)
{
  TVantoConnection admin;
  admin.OpenAsAuditor(TestServerName(), QStringLiteral("postgres"));
  work(admin);
}
} // namespace

TestDatabase::TestDatabase()
    : fName(QStringLiteral("vt_%1_%2").arg(::getpid()).arg(gDatabaseCounter.fetchAndAddRelaxed(1)))
{
  AsAdministrator([this](TVantoConnection &admin) {
    admin.ExecuteCommand(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(fName));
    admin.ExecuteCommand(QStringLiteral("CREATE DATABASE %1").arg(fName));
  });
}

TestDatabase::~TestDatabase()
{
  try {
    AsAdministrator([this](TVantoConnection &admin) {
      admin.ExecuteCommand(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(fName));
    });
  } catch (const std::exception &) {
    // The server is gone; the cluster is thrown away with the test run.
  }
}

void TestDatabase::Open(TVantoConnection &connection) const { connection.OpenAsAuditor(TestServerName(), fName); }

void TestDatabase::InstallPropertySchema() const
{
  TVantoConnection connection;
  Open(connection);
  connection.ExecuteCommand(VantoIdSchema::CitextExtensionSql());
  connection.ExecuteCommand(VantoIdSchema::PropertyTableSql());
  connection.ExecuteCommand(VantoIdSchema::GetNextIntSql());
}
