#include "Security/Widgets/VantoSecurityWidgets.h"

#include "Security/SecurityModule.h"
#include "Security/Widgets/VantoSecurityModulePropFrm.h"

TVantoSecurityWidgets::TVantoSecurityWidgets(TVantoSecurityModule &module) : fModule(module)
{
  fModule.SetPropForm(std::make_unique<TVantoSecurityModulePropForm>(&fModule));
}

TVantoSecurityWidgets::~TVantoSecurityWidgets() { fModule.SetPropForm(nullptr); }
