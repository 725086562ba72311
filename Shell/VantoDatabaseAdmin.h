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
// login. A Vanto database is one owned by the auditor login. A new one is built under a
// name of its own and takes its name only once every module is installed, so a creation
// cut short at any point leaves no database under that name.
class TVantoDatabaseAdmin
{
public:
  // Server as for connections ("(local)", "host[:port]", a socket folder, or "" for the
  // libpq environment); Login and Password of the administrative login; Registry holds
  // the program's modules.
  TVantoDatabaseAdmin(TVantoModuleRegistry &registry, QString server, QString login, QString password);

  // The name under which the database Name is built before it is given its own name.
  static QString BuildName(const QString &name);

  // Called after each step of a creation with the step's name: "locked", "created",
  // "installed <module>" for each module, "renamed". vantoctl's tests stop the process there.
  void SetStepHook(std::function<void(const QString &step)> hook) { fStepHook = std::move(hook); }

  // Creates the database and installs every module; a failed installation drops the
  // database again. What a creation of Name cut short left is replaced.
  void CreateDatabase(const QString &name);
  // Brings every used module of an existing Vanto database up to the program's version.
  void UpgradeDatabase(const QString &name);
  // Each registered module with its stored version and whether it is used, in load order.
  // Fails for a database whose creation was cut short.
  QList<TModuleVersionInfo> DatabaseInfo(const QString &name);

private:
  void OpenServer(TVantoConnection &connection) const;
  void OpenDatabase(TVantoConnection &connection, const QString &name) const;
  void CheckIsVantoDatabase(TVantoConnection &server, const QString &name) const;
  // Runs Work on database Name with the program's modules ordered.
  void WithDatabase(const QString &name, const std::function<void(TVantoModuleRegistry &, TVantoConnection &)> &work) const;
  // Checks that Name is a Vanto database, then runs Work on it as WithDatabase does.
  void WithVantoDatabase(const QString &name, const std::function<void(TVantoModuleRegistry &, TVantoConnection &)> &work) const;

  void Step(const QString &step) const;

  TVantoModuleRegistry &fRegistry;
  QString fServer, fLogin, fPassword;
  std::function<void(const QString &step)> fStepHook;
};
