/*
 * Base behaviour shared by modules: screens dispatched through registered openers, dependencies
 * looked up through the owning registry, and the versioned upgrade-step runner.
 */
#include "Shell/VantoModule.h"

#include "KivVCL/KivError.h"
#include "Shell/VantoModuleRegistry.h"

TVantoModule::~TVantoModule() = default;

void TVantoModule::OpenScreen(const QString &screenName)
{
  const auto opener = fScreenOpeners.constFind(screenName);
  if (opener != fScreenOpeners.constEnd())
    opener.value()();
}

TVantoModule *TVantoModule::GetDependentModule(const QString &name)
{
  // fRegistry is set only by TVantoModuleRegistry::RegisterModule, so an unregistered module fails
  // here.
  Check(fRegistry != nullptr, QStringLiteral("Internal Error: Module (%1) is not registered.").arg(GetModuleName()));
  return fRegistry->FindDependentModule(GetModuleName(), name);
}

void TVantoModule::RunUpgradeSteps(TVantoConnection &connection, int &version, IKivFlashWindow *flash, const QList<TUpgradeStep> &steps,
                                   int programVersion)
{
  // Every step is validated before any work runs, so a bad list fails with the database untouched.
  for (qsizetype i = 0; i < steps.size(); ++i) {
    const int stepVersion = steps.at(i).Version;
    if (i > 0 && stepVersion <= steps.at(i - 1).Version)
      throw EKivError(QStringLiteral("Internal Error: The upgrade steps of the %1 module do not rise in version: %2 follows %3.")
                          .arg(GetModuleName(), ModuleVersionText(stepVersion), ModuleVersionText(steps.at(i - 1).Version)));
    if (stepVersion > programVersion)
      throw EKivError(QStringLiteral("Internal Error: The %1 module has an upgrade step for version %2, above the program's %3.")
                          .arg(GetModuleName(), ModuleVersionText(stepVersion), ModuleVersionText(programVersion)));
  }
  for (const TUpgradeStep &step : steps) {
    if (step.Version > version) {
      step.Work(connection, flash);
      // Version is raised after each step, so a step that throws leaves it at the last completed
      // step.
      version = step.Version;
    }
  }
  // Example: from 1.1 (65537) with steps for 1.2 and 1.3 and a program at 1.4, both steps run and
  // Version ends at 1.4 (65540).
  version = programVersion;
}
