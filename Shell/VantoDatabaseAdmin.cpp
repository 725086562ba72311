#include "Shell/VantoDatabaseAdmin.h"

#include "Data/VantoConnection.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivQuery.h"
#include "Shell/VantoModuleVersions.h"
#include "Shell/VantoModuleRegistry.h"
#include "Shell/VantoSchemaInstaller.h"

#include <QObject>

namespace {

constexpr int MaxDatabaseNameBytes = 63;

void CheckName(const QString &name)
{
  if (name.trimmed().isEmpty())
    throw EKivError(QObject::tr("You must specify a database."));
  if (name.toUtf8().size() > MaxDatabaseNameBytes)
    throw EKivError(QObject::tr("The database name \"%1\" is longer than %2 bytes.").arg(name).arg(MaxDatabaseNameBytes));
}

// The owner of database Name, or a null text when there is no such database. The server's
// own maintenance and template databases count as owned by nobody.
QString DatabaseOwner(TVantoConnection &server, const QString &name)
{
  return QueryValueDef(server,
                       QStringLiteral("SELECT CASE WHEN datistemplate OR datname = 'postgres' THEN '' ELSE pg_catalog.pg_get_userbyid(datdba) END"
                                      " FROM pg_catalog.pg_database WHERE datname = $1"),
                       QVariant(), {name})
      .toString();
}

} // namespace

TVantoDatabaseAdmin::TVantoDatabaseAdmin(TVantoModuleRegistry &registry, QString server, QString login, QString password)
    : fRegistry(registry), fServer(std::move(server)), fLogin(std::move(login)), fPassword(std::move(password))
{
}

void TVantoDatabaseAdmin::OpenServer(TVantoConnection &connection) const
{
  connection.OpenAs(fServer, QStringLiteral("postgres"), fPassword, fLogin);
}

void TVantoDatabaseAdmin::OpenDatabase(TVantoConnection &connection, const QString &name) const
{
  connection.OpenAs(fServer, name, fPassword, fLogin);
}

void TVantoDatabaseAdmin::CheckIsVantoDatabase(TVantoConnection &server, const QString &name) const
{
  CheckName(name);
  const QString owner = DatabaseOwner(server, name);
  if (owner.isNull())
    throw EKivError(QObject::tr("The database \"%1\" does not exist.").arg(name));
  if (owner.compare(VantoSettings::AuditorLogin(), Qt::CaseInsensitive) != 0)
    throw EKivError(QObject::tr("This is not a VANTO Database.  Please select one that is."));
}

void TVantoDatabaseAdmin::CreateDatabase(const QString &name)
{
  CheckName(name);
  TVantoConnection server;
  OpenServer(server);
  if (!DatabaseOwner(server, name).isNull())
    throw EKivError(QObject::tr("The database \"%1\" already exists.").arg(name));
  server.Pg().CommandFormatted(QStringLiteral("CREATE DATABASE %I OWNER %I"), {name, VantoSettings::AuditorLogin()});
  try {
    UpgradeDatabase(name);
  } catch (...) {
    server.Pg().CommandFormatted(QStringLiteral("DROP DATABASE IF EXISTS %I WITH (FORCE)"), {name});
    throw;
  }
}

void TVantoDatabaseAdmin::WithVantoDatabase(const QString &name,
                                             const std::function<void(TVantoModuleRegistry &, TVantoConnection &)> &work) const
{
  {
    TVantoConnection server;
    OpenServer(server);
    CheckIsVantoDatabase(server, name);
  }
  fRegistry.OrderModules();
  TVantoConnection connection;
  OpenDatabase(connection, name);
  work(fRegistry, connection);
}

void TVantoDatabaseAdmin::UpgradeDatabase(const QString &name)
{
  WithVantoDatabase(name, [](TVantoModuleRegistry &registry, TVantoConnection &admin) { InstallModules(registry, admin); });
}

QList<TModuleVersionInfo> TVantoDatabaseAdmin::DatabaseInfo(const QString &name)
{
  QList<TModuleVersionInfo> info;
  WithVantoDatabase(name, [&info](TVantoModuleRegistry &registry, TVantoConnection &connection) {
    for (const TModuleInfoRow *row : registry.ModulesInLoadOrder())
      info.append({row->ModuleName, VantoModuleVersions::ReadDbVer(connection, row->ModuleName),
                   VantoModuleVersions::ReadIsUsed(connection, row->ModuleName)});
  });
  return info;
}
