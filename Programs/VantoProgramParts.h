#pragma once

#include "Programs/VantoProgramModules.h"
#include "Programs/VantoProgramWidgets.h"
#include "Security/VantoSecurity.h"
#include "Shell/VantoModuleRegistry.h"

#include <optional>

// What the program is made of below its main window: the module registry, the modules, the
// security manager (installed as the process's manager, System Setup shown from its
// registry) and the modules' widgets. The manager is removed again before the parts go.
class TVantoProgramParts
{
public:
  TVantoProgramParts();
  ~TVantoProgramParts();
  TVantoProgramParts(const TVantoProgramParts &) = delete;
  TVantoProgramParts &operator=(const TVantoProgramParts &) = delete;

  TVantoSecurityManager &Manager() { return fManager; }

private:
  TVantoModuleRegistry fRegistry;
  TVantoProgramModules fModules;
  TVantoSecurityManager fManager;
  std::optional<TVantoProgramWidgets> fModuleWidgets; // made once the manager is installed
};
