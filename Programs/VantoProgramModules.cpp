/*
 * Creates the program's modules through the module list's Add calls, then registers each one with
 * the registry in list order.
 */
#include "Programs/VantoProgramModules.h"

#include "Programs/VantoModuleList.h"

TVantoProgramModules::TVantoProgramModules(TVantoModuleRegistry &registry)
{
  ListVantoModules(*this);
  for (const auto &module : fModules)
    registry.RegisterModule(module.get());
}
