#include "Security/Widgets/VantoSecurityWidgets.h"

#include "Security/SecurityModule.h"
#include "Security/Widgets/VantoSecurityModulePropFrm.h"
#include "Shell/VantoModuleRegistry.h"

TVantoSecurityWidgets::TVantoSecurityWidgets(TVantoSecurityModule &module)
    : fModule(module), fLoginPrompt(module.Registry() ? module.Registry()->ReportViews() : QStringList(),
                                    module.Registry() ? module.Registry()->ReportObjects() : QStringList())
{
  fModule.SetPropForm(std::make_unique<TVantoSecurityModulePropForm>(&fModule));
  fModule.SetScreenOpener(QStringLiteral("Security.SystemSetup"), [this] {
    if (fModule.Registry() && fModule.Registry()->ShowSystemSetup)
      fModule.Registry()->ShowSystemSetup();
  });
  SetVantoLoginPrompt(&fLoginPrompt);
}

TVantoSecurityWidgets::~TVantoSecurityWidgets()
{
  SetVantoLoginPrompt(nullptr);
  fModule.SetPropForm(nullptr);
}
