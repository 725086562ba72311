#pragma once

#include <QList>
#include <QString>
#include <functional>

class TVantoConnection;
class TVantoModuleRegistry;

// The stored version of one module in a database.
struct TModuleVersionInfo {
  QString ModuleName;
  int DbVer = 0;
  bool IsUsed = false;
};

// Creates, upgrades and describes Vanto databases on a server, as the administrative
// login. A Vanto database is one owned by the auditor login.
class TVantoDatabaseAdmin
{
public:
  // Server as for connections ("(local)", "host[:port]", a socket folder, or "" for the
  // libpq environment); Login and Password of the administrative login; Registry holds
  // the program's modules.
  TVantoDatabaseAdmin(TVantoModuleRegistry &registry, QString server, QString login, QString password);

  // Creates the database and installs every module; a failed installation drops the
  // database again, so nothing half-made is left.
  void CreateDatabase(const QString &name);
  // Brings every used module of an existing Vanto database up to the program's version.
  void UpgradeDatabase(const QString &name);
  // Each registered module with its stored version and whether it is used, in load order.
  QList<TModuleVersionInfo> DatabaseInfo(const QString &name);

private:
  void OpenServer(TVantoConnection &connection) const;
  void OpenDatabase(TVantoConnection &connection, const QString &name) const;
  void CheckIsVantoDatabase(TVantoConnection &server, const QString &name) const;
  // Checks that Name is a Vanto database, then runs Work on it with the program's modules ordered.
  void WithVantoDatabase(const QString &name, const std::function<void(TVantoModuleRegistry &, TVantoConnection &)> &work) const;

  TVantoModuleRegistry &fRegistry;
  QString fServer, fLogin, fPassword;
};
