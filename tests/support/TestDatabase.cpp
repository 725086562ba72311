#include "tests/support/TestDatabase.h"

#include "Data/VantoIdSchema.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivLocalServer.h"
#include "KivVCL/KivQuery.h"
#include "Programs/VantoProgramModules.h"
#include "Shell/VantoSchemaInstaller.h"

#include <QAtomicInt>
#include <QDir>
#include <QMutex>
#include <QSet>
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

// Runs Statements on the server's maintenance database. Names of test databases are made
// here from constants and numbers only.
void ExecuteAsAdministrator(const QStringList &statements)
{
  TVantoConnection admin;
  admin.OpenAsAuditor(TestServerName(), QStringLiteral("postgres"));
  for (const QString &sql : statements)
    admin.ExecuteCommand(sql);
}

void InstallSchema(TestSchema schema, TVantoConnection &connection)
{
  if (schema == TestSchema::Properties) {
    connection.ExecuteCommand(VantoIdSchema::CitextExtensionSql());
    connection.ExecuteCommand(VantoIdSchema::PropertyTableSql());
    connection.ExecuteCommand(VantoIdSchema::GetNextIntSql());
  } else if (schema == TestSchema::Modules) {
    TVantoModuleRegistry registry;
    TVantoProgramModules modules(registry);
    registry.OrderModules();
    InstallModules(registry, connection);
  }
}

QString TemplateName(TestSchema schema)
{
  switch (schema) {
  case TestSchema::Empty:
    return QStringLiteral("template1");
  case TestSchema::Properties:
    return QStringLiteral("vt_template_properties");
  case TestSchema::Modules:
    return QStringLiteral("vt_template_modules");
  }
  return {};
}

// The test server keeps nothing past the run, so it need not wait for the disk: without
// flushes a database copy costs a file copy instead of a checkpoint.
void SkipDiskFlushes(TVantoConnection &admin)
{
  static bool done = false;
  if (done)
    return;
  admin.ExecuteCommand(QStringLiteral("ALTER SYSTEM SET fsync = off"));
  admin.ExecuteCommand(QStringLiteral("ALTER SYSTEM SET synchronous_commit = off"));
  admin.ExecuteCommand(QStringLiteral("ALTER SYSTEM SET full_page_writes = off"));
  admin.Execute(QStringLiteral("SELECT pg_reload_conf()"));
  done = true;
}

// Makes the template of Schema unless it is there. Test processes running at once take
// turns through an advisory lock. A server started by the test run is new, so its
// templates are current; a server that outlives a test program run by hand may hold
// templates of an older build, so such a program makes each template anew once.
void EnsureTemplate(TestSchema schema)
{
  static QMutex mutex;
  static QSet<TestSchema> ensured;
  const QMutexLocker locker(&mutex);
  if (ensured.contains(schema))
    return;
  TVantoConnection admin;
  admin.OpenAsAuditor(TestServerName(), QStringLiteral("postgres"));
  SkipDiskFlushes(admin);
  if (schema == TestSchema::Empty) {
    ensured.insert(schema);
    return;
  }
  const QString name = TemplateName(schema);
  const bool serverOfThisRun = !qEnvironmentVariableIsEmpty("VANTO_TEST_SERVER_DIR");
  admin.Execute(QStringLiteral("SELECT pg_advisory_lock(74656, $1)"), {int(schema)});
  const bool ready =
      QueryOptionalValue(admin, QStringLiteral("SELECT datistemplate FROM pg_database WHERE datname = $1"), false, {name}).toBool();
  if (!ready || !serverOfThisRun) {
    admin.Execute(QStringLiteral("UPDATE pg_database SET datistemplate = false WHERE datname = $1"), {name});
    admin.ExecuteCommand(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    admin.ExecuteCommand(QStringLiteral("CREATE DATABASE %1").arg(name));
    {
      TVantoConnection connection;
      connection.OpenAsAuditor(TestServerName(), name);
      InstallSchema(schema, connection);
    }
    admin.ExecuteCommand(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE true ALLOW_CONNECTIONS false").arg(name));
  }
  admin.Execute(QStringLiteral("SELECT pg_advisory_unlock(74656, $1)"), {int(schema)});
  ensured.insert(schema);
}

} // namespace

TestDatabase::TestDatabase(TestSchema schema)
    : fName(QStringLiteral("vt_%1_%2").arg(::getpid()).arg(gDatabaseCounter.fetchAndAddRelaxed(1)))
{
  EnsureTemplate(schema);
  ExecuteAsAdministrator({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(fName),
                          QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(fName, TemplateName(schema))});
}

TestDatabase::~TestDatabase()
{
  try {
    ExecuteAsAdministrator({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(fName)});
  } catch (const std::exception &) {
    // The server is gone; the cluster is thrown away with the test run.
  }
}

void TestDatabase::Open(TVantoConnection &connection) const { connection.OpenAsAuditor(TestServerName(), fName); }
