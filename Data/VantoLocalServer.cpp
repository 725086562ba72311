/*
 * Chooses the folder of this workstation's private local server, keeps a single server object for
 * it, and starts it with the auditor login as superuser.
 */
#include "Data/VantoLocalServer.h"

#include "Data/VantoSettings.h"
#include "KivVCL/KivWorkstationSettings.h"

#include <unistd.h>

QString VantoLocalServerFolder()
{
  const QString configured = qEnvironmentVariable("VANTO_LOCAL_SERVER_DIR");
  if (!configured.isEmpty())
    return configured;
  if (::geteuid() == 0)
    return QStringLiteral("/var/lib/vanto");
  return TKivWorkstationSettings::DataFolder() + QStringLiteral("/server");
}

KivLocalServer &VantoLocalServer()
{
  // The function-local static is built once, on first call, from the folder chosen then; later
  // changes to VANTO_LOCAL_SERVER_DIR do not move it.
  static KivLocalServer server(VantoLocalServerFolder());
  return server;
}

PgConnectOptions StartVantoLocalServer()
{
  KivLocalServer &server = VantoLocalServer();
  server.Start(VantoSettings::AuditorLogin(), VantoSettings::AuditorPassword());
  return server.ConnectOptions();
}
