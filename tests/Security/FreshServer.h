#pragma once

#include "KivVCL/KivLocalServer.h"

#include <QCoreApplication>
#include <QDir>

// A PostgreSQL server of its own with one superuser, as a new installation has; stopped
// and removed at the end.
class FreshServer
{
public:
  FreshServer()
      : fFolder(QDir::tempPath() + QStringLiteral("/vt-fresh-%1").arg(QCoreApplication::applicationPid())), fServer(fFolder),
        fSuperuser(QStringLiteral("vt_installer"))
  {
    fServer.Start(fSuperuser, Password());
  }
  ~FreshServer()
  {
    try {
      fServer.Stop();
    } catch (const std::exception &) {
      // Removed with its folder below.
    }
    QDir(fFolder).removeRecursively();
  }
  FreshServer(const FreshServer &) = delete;
  FreshServer &operator=(const FreshServer &) = delete;

  QString Name() const { return fServer.SocketFolder(); }
  QString Superuser() const { return fSuperuser; }
  static QString Password() { return QStringLiteral("installer's; \"pw\""); }

private:
  QString fFolder;
  KivLocalServer fServer;
  QString fSuperuser;
};
