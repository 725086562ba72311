/*
 * Creates, upgrades and inspects VANTO databases on a PostgreSQL server through an admin login.
 * Creation builds the database under a hashed build name, installs the modules into it and then
 * renames it, so a creation that was cut short leaves only the build name, which
 * CheckIsVantoDatabase recognises. Every operation opens its own short-lived connections;
 * WithVantoDatabase runs its check on a server connection that closes before the database is
 * opened. Step passes progress to an optional hook.
 */
#include "Shell/VantoDatabaseAdmin.h"

#include "Data/VantoConnection.h"
#include "Data/VantoNames.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivQuery.h"
#include "Shell/VantoModuleRegistry.h"
#include "Shell/VantoModuleVersions.h"
#include "Shell/VantoSchemaInstaller.h"

#include <QCryptographicHash>
#include <QObject>

namespace {

const QString BuildNamePrefix = QStringLiteral("vanto_build_");
// The prefix is 12 characters and the hash adds 20, so a build name is 32 characters, well under
// PostgreSQL's 63-byte identifier limit.
constexpr int BuildNameHashLength = 20;

// The owner of database Name, or a null text when there is no such database. The server's
// own maintenance and template databases count as owned by nobody.
QString DatabaseOwner(TVantoConnection &server, const QString &name)
{
  // The null QVariant default makes a missing database give a null text, while a template or
  // "postgres" gives an empty but non-null one. Callers therefore test isNull to tell whether the
  // database exists.
  return QueryOptionalValue(
             server,
             QStringLiteral("SELECT CASE WHEN datistemplate OR datname = 'postgres' THEN '' ELSE pg_catalog.pg_get_userbyid(datdba) END"
                            " FROM pg_catalog.pg_database WHERE datname = $1"),
             QVariant(), {name})
      .toString();
}

} // namespace

QString TVantoDatabaseAdmin::BuildName(const QString &name)
{
  // The same name always gives the same build name, so a later creation finds and drops what an
  // earlier one left.
  const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(BuildNameHashLength);
  return BuildNamePrefix + QString::fromLatin1(hash);
}

TVantoDatabaseAdmin::TVantoDatabaseAdmin(TVantoModuleRegistry &registry, QString server, QString login, QString password)
    : fRegistry(registry), fServer(std::move(server)), fLogin(std::move(login)), fPassword(std::move(password))
{
}

void TVantoDatabaseAdmin::OpenServer(TVantoConnection &connection) const
{
  // Server-wide commands run on the "postgres" maintenance database.
  connection.OpenAs(fServer, QStringLiteral("postgres"), fPassword, fLogin);
}

void TVantoDatabaseAdmin::OpenDatabase(TVantoConnection &connection, const QString &name) const
{
  connection.OpenAs(fServer, name, fPassword, fLogin);
}

void TVantoDatabaseAdmin::Step(const QString &step) const
{
  if (fStepHook)
    fStepHook(step);
}

void TVantoDatabaseAdmin::CheckIsVantoDatabase(TVantoConnection &server, const QString &name) const
{
  VantoNames::CheckDatabaseName(name);
  const QString owner = DatabaseOwner(server, name);
  // When the name is missing but its build name exists, the creation was interrupted.
  if (owner.isNull() && !DatabaseOwner(server, BuildName(name)).isNull())
    throw EKivError(KivFormat(QObject::tr("The creation of the database \"%s\" was cut short; create it again."), {name}));
  if (owner.isNull())
    throw EKivError(KivFormat(QObject::tr("The database \"%s\" does not exist."), {name}));
  // A database counts as VANTO only when its owner is the auditor login, compared ignoring case.
  if (owner.compare(VantoSettings::AuditorLogin(), Qt::CaseInsensitive) != 0)
    throw EKivError(QObject::tr("This is not a VANTO Database.  Please select one that is."));
}

void TVantoDatabaseAdmin::CreateDatabase(const QString &name)
{
  VantoNames::CheckDatabaseName(name);
  TVantoConnection server;
  OpenServer(server);
  // Held until the server connection ends, by a kill too: no other creation of Name runs meanwhile.
  const QString lock = QStringLiteral("SELECT pg_try_advisory_lock(hashtext('Vanto.CreateDatabase.' || $1))");
  // pg_try_advisory_lock returns false at once, instead of waiting, when another session holds the
  // lock for this name.
  if (!QueryOneValue(server, lock, {name}).toBool())
    throw EKivError(KivFormat(QObject::tr("Another program is creating the database \"%s\" right now."), {name}));
  Step(QStringLiteral("locked"));
  // Existence is checked only after taking the lock, so two creations cannot both get past this
  // test.
  if (!DatabaseOwner(server, name).isNull())
    throw EKivError(KivFormat(QObject::tr("The database \"%s\" already exists."), {name}));

  const QString build = BuildName(name);
  // What an earlier creation of Name that was cut short left.
  server.Pg().CommandFormatted(QStringLiteral("DROP DATABASE IF EXISTS %I WITH (FORCE)"), {build});
  // The build is owned by the auditor login, which is the owner CheckIsVantoDatabase later
  // requires.
  server.Pg().CommandFormatted(QStringLiteral("CREATE DATABASE %I OWNER %I"), {build, VantoSettings::AuditorLogin()});
  Step(QStringLiteral("created"));
  try {
    WithDatabase(build, [this](TVantoModuleRegistry &registry, TVantoConnection &admin) {
      InstallModules(registry, admin, [this](const QString &module) { Step(QStringLiteral("installed ") + module); });
    });
    // The connection to the build has closed: a rename needs the database unused.
    server.Pg().CommandFormatted(QStringLiteral("ALTER DATABASE %I RENAME TO %I"), {build, name});
  } catch (...) {
    // Any failure, including a failed rename, drops the build and rethrows; the database under
    // Name was never created.
    server.Pg().CommandFormatted(QStringLiteral("DROP DATABASE IF EXISTS %I WITH (FORCE)"), {build});
    throw;
  }
  Step(QStringLiteral("renamed"));
}

void TVantoDatabaseAdmin::WithDatabase(const QString &name,
                                       const std::function<void(TVantoModuleRegistry &, TVantoConnection &)> &work) const
{
  // The registry orders its modules before the work reads them.
  fRegistry.OrderModules();
  TVantoConnection connection;
  OpenDatabase(connection, name);
  work(fRegistry, connection);
}

void TVantoDatabaseAdmin::WithVantoDatabase(const QString &name,
                                             const std::function<void(TVantoModuleRegistry &, TVantoConnection &)> &work) const
{
  {
    TVantoConnection server;
    OpenServer(server);
    // The inner block closes the server connection before the database itself is opened.
    CheckIsVantoDatabase(server, name);
  }
  WithDatabase(name, work);
}

void TVantoDatabaseAdmin::UpgradeDatabase(const QString &name)
{
  WithVantoDatabase(name, [](TVantoModuleRegistry &registry, TVantoConnection &admin) { InstallModules(registry, admin); });
}

QList<TModuleVersionInfo> TVantoDatabaseAdmin::DatabaseInfo(const QString &name)
{
  QList<TModuleVersionInfo> info;
  WithVantoDatabase(name, [&info](TVantoModuleRegistry &registry, TVantoConnection &connection) {
    // Gives one entry per module in load order, with the version and the in-use flag read from the
    // database.
    for (const TModuleInfoRow *row : registry.ModulesInLoadOrder())
      info.append({row->ModuleName, VantoModuleVersions::ReadDbVer(connection, row->ModuleName),
                   VantoModuleVersions::ReadIsUsed(connection, row->ModuleName)});
  });
  return info;
}
