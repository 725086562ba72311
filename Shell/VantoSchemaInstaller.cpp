/*
 * Runs each module's install or upgrade on the administrative connection. InstallModules lends
 * that connection to every module for the whole pass and takes it back on any exit; InstallModule
 * handles one module inside its own transaction and commits only after the new version is written.
 * A module found already current returns before Commit, having changed nothing.
 */
#include "Shell/VantoSchemaInstaller.h"

#include "Data/VantoConnection.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/PgTransaction.h"
#include "Shell/VantoModuleRegistry.h"
#include "Shell/VantoModuleVersions.h"

#include <QObject>

namespace {

void InstallModule(TModuleInfoRow &row, TVantoConnection &connection)
{
  const QString name = row.ModuleName;
  const int programVersion = ProgramDatabaseVersion();
  PgTransaction transaction(connection.Pg());
  // Keyed on the lower-cased module name and held until the transaction ends, so workstations on
  // the same module wait for each other.
  connection.Execute(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('Vanto.Module.' || lower($1)))"), {name});

  // A required module is always used; any other only when its Module row says so.
  row.Use = row.Required || VantoModuleVersions::ReadIsUsed(connection, name);
  if (!row.Use)
    return;
  int version = VantoModuleVersions::ReadDbVer(connection, name);
  // A database newer than the program is refused rather than touched.
  if (programVersion < version)
    throw EKivError(QObject::tr("You need to upgrade the application."));
  if (version == programVersion)
    return;

  const std::unique_ptr<IKivFlashWindow> flash = KivUi().ShowFlash(QObject::tr("Structuring Database..."));
  row.Handler->UpgradeDatabase(connection, version, flash.get());
  // Catches a module whose UpgradeDatabase returned without reaching the program's version.
  Check(version == programVersion, QStringLiteral("Internal Error: Upgrade procedure failed. (%1 Module)").arg(name));
  VantoModuleVersions::WriteDbVer(connection, name);
  transaction.Commit();
}

} // namespace

void InstallModules(TVantoModuleRegistry &registry, TVantoConnection &adminConnection,
                    const std::function<void(const QString &moduleName)> &afterModule)
{
  const std::vector<TModuleInfoRow *> modules = registry.ModulesInLoadOrder();
  struct ReleaseConnections {
    const std::vector<TModuleInfoRow *> &rows;
    ~ReleaseConnections()
    {
      // The destructor runs on normal exit and on exceptions, so no module keeps the
      // administrative connection afterwards.
      for (TModuleInfoRow *row : rows)
        row->Handler->SetConnection(nullptr);
    }
  } release{modules};

  for (TModuleInfoRow *row : modules) {
    row->Handler->SetConnection(&adminConnection);
    InstallModule(*row, adminConnection);
    if (afterModule)
      afterModule(row->ModuleName);
  }
}
