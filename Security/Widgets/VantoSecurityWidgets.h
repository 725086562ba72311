#pragma once

#include "Shell/Widgets/VantoModuleWidgets.h"

class TVantoSecurityModule;

// The Security module's windows: its settings form with the security verifier.
class TVantoSecurityWidgets : public TVantoModuleWidgets
{
public:
  explicit TVantoSecurityWidgets(TVantoSecurityModule &module);
  ~TVantoSecurityWidgets() override;

private:
  TVantoSecurityModule &fModule;
};
