#pragma once

#include "Data/VantoConnection.h"
#include "Data/VantoIdSchema.h"
#include "Data/VantoSettings.h"
#include "KivVCL/KivLocalServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A throwaway private server in a temporary folder for one benchmark run.
class BenchServer
{
public:
  BenchServer() : fScratch(QDir::tempPath() + QStringLiteral("/vanto-bench-XXXXXX")), fServer(fScratch.filePath(QStringLiteral("server")))
  {
    // The server account must be able to enter the folder when the benchmark runs as root.
    QFile::setPermissions(fScratch.path(), QFile::permissions(fScratch.path()) | QFileDevice::ExeOther | QFileDevice::ReadOther);
  }
  ~BenchServer() { fServer.Stop(); }

  KivLocalServer &Server() { return fServer; }
  void Start() { fServer.Start(VantoSettings::AuditorLogin(), VantoSettings::AuditorPassword()); }
  QString SocketFolder() const { return fServer.SocketFolder(); }
  // A file name in the benchmark's temporary folder.
  QString ScratchFile(const QString &name) const { return fScratch.filePath(name); }

  // Creates database Name (with citext) and opens Connection on it.
  void CreateDatabase(TVantoConnection &connection, const QString &name)
  {
    connection.OpenAsAuditor(SocketFolder(), QStringLiteral("postgres"));
    connection.Pg().CommandFormatted(QStringLiteral("CREATE DATABASE %I"), {name});
    connection.OpenAsAuditor(SocketFolder(), name);
    connection.ExecuteCommand(VantoIdSchema::CitextExtensionSql());
  }

private:
  QTemporaryDir fScratch;
  KivLocalServer fServer;
};
