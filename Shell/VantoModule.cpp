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
  Check(fRegistry != nullptr, QStringLiteral("Internal Error: Module (%1) is not registered.").arg(GetModuleName()));
  return fRegistry->FindDependentModule(GetModuleName(), name);
}

void TVantoModule::RunUpgradeSteps(TVantoConnection &connection, int &version, IKivFlashWindow *flash, const QList<UpgradeStep> &steps)
{
  for (int from = qMax(version, 0); from < steps.size(); ++from) {
    if (steps.at(from))
      steps.at(from)(connection, flash);
    version = from + 1;
  }
}
