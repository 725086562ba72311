#pragma once

#include "Contact/Widgets/VantoFindCountryFrm.h"
#include "Shell/Widgets/VantoModuleWidgets.h"

class TVantoContactModule;

// The Contact module's windows: its settings form with the International page, and the
// "Find %s" question that resolving a typed country name asks.
class TVantoContactWidgets : public TVantoModuleWidgets
{
public:
  explicit TVantoContactWidgets(TVantoContactModule &module);
  ~TVantoContactWidgets() override;

private:
  TVantoContactModule &fModule;
  TVantoFindCountryPrompt fFindCountry;
};
