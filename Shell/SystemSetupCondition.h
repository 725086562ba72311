#pragma once

#include "Shell/VantoModule.h"

class TVantoModuleRegistry;

// "System Setup...": satisfied when the settings pages of every used module are complete.
class TSystemSetupCondition : public TSetupWizardCondition
{
public:
  explicit TSystemSetupCondition(TVantoModuleRegistry &registry) : fRegistry(registry) {}
  QString GetCaption() override;
  bool IsSatisfied() override;
  void Execute() override;

private:
  TVantoModuleRegistry &fRegistry;
};

// Saves the settings pages of Modules (given in load order), the last first, each inside an
// update bracket on the property channel so that listeners hear one change per module.
// A page that fails stops the pass. With Reload the pages are loaded again afterwards.
void ApplySystemSetup(const QList<TVantoModule *> &modules, bool reload);
