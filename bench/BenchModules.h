#pragma once

#include "Data/VantoConnection.h"
#include "Programs/VantoProgramModules.h"
#include "Shell/VantoModuleRegistry.h"
#include "Shell/VantoSchemaInstaller.h"

// Installs every module of the program into the database of Connection.
inline void InstallEveryModule(TVantoConnection &connection)
{
  TVantoModuleRegistry registry;
  TVantoProgramModules modules(registry);
  registry.OrderModules();
  InstallModules(registry, connection);
}
