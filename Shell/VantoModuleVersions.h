#pragma once

#include <QString>

class TVantoConnection;

// The database version of a program version: major * 65536 + minor.
constexpr int ModuleVersion(int major, int minor) { return major * 65536 + minor; }
// "major.minor" of a database version, for messages.
QString ModuleVersionText(int version);
// The program's database version: ModuleVersion of the program's major and minor version.
int ProgramDatabaseVersion();

// Per-module version records in the Module table, on the administrative connection.
namespace VantoModuleVersions {

QString ModuleTableSql();
bool ModuleTableExists(TVantoConnection &connection);
// False while the Module table does not exist or has no row for the module.
bool ReadIsUsed(TVantoConnection &connection, const QString &moduleName);
// 0 while the Module table does not exist or has no row for the module.
int ReadDbVer(TVantoConnection &connection, const QString &moduleName);
// Stores the program's database version for the module.
void WriteDbVer(TVantoConnection &connection, const QString &moduleName);

} // namespace VantoModuleVersions
