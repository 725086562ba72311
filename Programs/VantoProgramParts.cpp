/*
 * Wires the program's parts together in member order. The modules register first, the manager is
 * then installed process-wide, and only after that are the widgets built. The destructor undoes
 * these steps in reverse order.
 */
#include "Programs/VantoProgramParts.h"

#include "Shell/Widgets/VantoSystemSetupFrm.h"

TVantoProgramParts::TVantoProgramParts() : fModules(fRegistry), fManager(fRegistry)
{
  SetSecurityManager(&fManager);
  fManager.Registry().ShowSystemSetup = [this] { ShowSystemSetup(fManager.Registry()); };
  fModuleWidgets.emplace(fModules);
}

TVantoProgramParts::~TVantoProgramParts()
{
  SetSecurityManager(nullptr);
  fModuleWidgets.reset();
}
