#pragma once

#include "Contact/Widgets/VantoFindCountryFrm.h"
#include "Shell/Widgets/VantoModuleWidgets.h"

class TVantoContactModule;

// The Contact module's windows: its settings form with the International page, the
// "Find %s" question that resolving a typed country name asks, the question before a
// contact is deleted and the "Potential duplicate alert." window.
class TVantoContactWidgets : public TVantoModuleWidgets
{
public:
  explicit TVantoContactWidgets(TVantoContactModule &module);
  ~TVantoContactWidgets() override;

private:
  TVantoContactModule &fModule;
  TVantoFindCountryPrompt fFindCountry;
};
