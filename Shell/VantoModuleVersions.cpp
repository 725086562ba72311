/*
 * Encodes a database version as major * 65536 + minor and keeps one Module table row per module
 * with its version and whether it is used. Reads treat a missing table or row as version 0 and not
 * used, so a database that has never been installed reads as empty.
 */
#include "Shell/VantoModuleVersions.h"

#include "Data/VantoConnection.h"
#include "KivVCL/KivQuery.h"
#include "VantoVersion.h"

// Example: 65538 is shown as "1.2".
QString ModuleVersionText(int version) { return QStringLiteral("%1.%2").arg(version / 65536).arg(version % 65536); }

int ProgramDatabaseVersion() { return ModuleVersion(VANTO_VERSION_MAJOR, VANTO_VERSION_MINOR); }

namespace VantoModuleVersions {

QString ModuleTableSql()
{
  return QStringLiteral(
      "CREATE TABLE Module (\n"
      "  ModuleName    citext   NOT NULL CONSTRAINT PK_Module PRIMARY KEY CHECK (char_length(ModuleName) <= 50),\n"
      "  DbVer         integer  NOT NULL DEFAULT (0),\n"
      "  IsUsed        boolean  NOT NULL DEFAULT (true)\n"
      ")");
}

bool ModuleTableExists(TVantoConnection &connection)
{
  QStringList names;
  // Views count too, and the name is compared case-insensitively.
  connection.GetTableNames(names, tkTable | tkView);
  return names.contains(QStringLiteral("Module"), Qt::CaseInsensitive);
}

bool ReadIsUsed(TVantoConnection &connection, const QString &moduleName)
{
  return ModuleTableExists(connection)
         && QueryOptionalValue(connection, QStringLiteral("SELECT IsUsed FROM Module WHERE ModuleName = $1"), false, {moduleName}).toBool();
}

int ReadDbVer(TVantoConnection &connection, const QString &moduleName)
{
  if (!ModuleTableExists(connection))
    return 0;
  return QueryOptionalValue(connection, QStringLiteral("SELECT DbVer FROM Module WHERE ModuleName = $1"), 0, {moduleName}).toInt();
}

void WriteDbVer(TVantoConnection &connection, const QString &moduleName)
{
  const int version = ProgramDatabaseVersion();
  // Update first and insert only when no row changed; a new row takes IsUsed from the column
  // default, true.
  if (connection.ExecuteCommand(QStringLiteral("UPDATE Module SET DbVer = $1 WHERE ModuleName = $2"), {version, moduleName}) == 0)
    connection.ExecuteCommand(QStringLiteral("INSERT INTO Module (ModuleName, DbVer) VALUES ($1, $2)"), {moduleName, version});
}

} // namespace VantoModuleVersions
