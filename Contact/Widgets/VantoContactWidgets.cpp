#include "Contact/Widgets/VantoContactWidgets.h"

#include "Contact/VantoContact.h"
#include "Contact/Widgets/VantoContactPropFrm.h"

TVantoContactWidgets::TVantoContactWidgets(TVantoContactModule &module) : fModule(module)
{
  fModule.SetPropForm(std::make_unique<TVantoContactPropForm>(&fModule));
  SetGCMFindCountryPrompt(&fFindCountry);
}

TVantoContactWidgets::~TVantoContactWidgets()
{
  SetGCMFindCountryPrompt(nullptr);
  fModule.SetPropForm(nullptr);
}
