#include "Programs/VantoProgramParts.h"

#include "Contact/VantoContact.h"
#include "Shell/Widgets/VantoSystemSetupFrm.h"

TVantoProgramParts::TVantoProgramParts() : fModules(fRegistry), fManager(fRegistry)
{
  SetSecurityManager(&fManager);
  fManager.Registry().ShowSystemSetup = [this] { ShowSystemSetup(fManager.Registry()); };
  // A contact is deleted only with the Contact.Delete right of the session's user.
  fModules.Get<TVantoContactModule>().SetScreenAllowed(
      [this](const QString &screen) { return fManager.IsLoggedIn() && fManager.IsScreenAllowed(screen); });
  fModuleWidgets.emplace(fModules);
}

TVantoProgramParts::~TVantoProgramParts()
{
  SetSecurityManager(nullptr);
  fModuleWidgets.reset();
  fModules.Get<TVantoContactModule>().SetScreenAllowed(nullptr);
}
