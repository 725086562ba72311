#include "Data/VantoLocalServer.h"

#include "Data/VantoSettings.h"

KivLocalServer &VantoLocalServer()
{
  static KivLocalServer server;
  return server;
}

PgConnectOptions StartVantoLocalServer()
{
  KivLocalServer &server = VantoLocalServer();
  server.Start(VantoSettings::AuditorLogin(), VantoSettings::AuditorPassword());
  return server.ConnectOptions();
}
