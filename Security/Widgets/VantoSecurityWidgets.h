#pragma once

#include "Security/Widgets/DatabaseLoginFrm.h"
#include "Shell/Widgets/VantoModuleWidgets.h"

class TVantoSecurityModule;

// The Security module's windows: its settings form with the security verifier, and the
// dialogs of logging in.
class TVantoSecurityWidgets : public TVantoModuleWidgets
{
public:
  explicit TVantoSecurityWidgets(TVantoSecurityModule &module);
  ~TVantoSecurityWidgets() override;

private:
  TVantoSecurityModule &fModule;
  TVantoWidgetLoginPrompt fLoginPrompt;
};
