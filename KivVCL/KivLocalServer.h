#pragma once

#include "KivVCL/PgConnection.h"

#include <QString>

// The private PostgreSQL cluster of a workstation user: created on first use in the
// user's data folder, reachable only through a Unix socket in a folder of mode 0700,
// started with pg_ctl and stopped on request. PostgreSQL refuses to run as root, so
// for root the server runs as the unprivileged account "postgres".
//
// Layout of the base folder: data/ (the cluster), socket/, server.log, and a lock file
// that keeps two programs from creating or starting the cluster at the same moment.
class KivLocalServer
{
public:
  struct Status {
    bool Initialised = false;
    bool Running = false;
    QString DataFolder;
    QString SocketFolder;
    int Port = 0;
  };

  explicit KivLocalServer(QString baseFolder);

  QString BaseFolder() const { return fBaseFolder; }
  QString DataFolder() const;
  QString SocketFolder() const;
  QString LogFile() const;
  int Port() const { return 5432; }

  Status CurrentStatus() const;
  bool IsRunning() const;

  // Creates the cluster when needed (SuperUser becomes its superuser with SuperPassword,
  // as a SCRAM verifier) and starts it, waiting until it answers. Does nothing when it
  // already runs. Fails with a message that names what is wrong; a failed creation
  // leaves no half-made cluster behind.
  void Start(const QString &superUser, const QString &superPassword);
  void Stop();

  // libpq options that reach the server (socket folder and port).
  PgConnectOptions ConnectOptions() const;

  // The folder of the PostgreSQL server programs (initdb, pg_ctl, postgres); fails
  // with a clear message when they are not installed.
  static QString ServerProgramFolder();

private:
  // Hands the superuser's password to initdb while a cluster is created.
  QString PasswordFile() const;
  void CreateCluster(const QString &superUser, const QString &superPassword);
  void StartServer();
  void RunTool(const QString &program, const QStringList &arguments, int timeoutMs) const;
  void PrepareFolder(const QString &path) const;
  QString LogTail() const;

  QString fBaseFolder;
};
