#include "Shell/SystemSetupCondition.h"

#include "Data/VantoConnection.h"
#include "Shell/VantoModuleRegistry.h"

#include <QObject>

QString TSystemSetupCondition::GetCaption() { return QObject::tr("System Setup..."); }

bool TSystemSetupCondition::IsSatisfied()
{
  bool complete = true;
  for (TVantoModule *module : fRegistry.GetUsedModules())  // every page is asked
    if (TVantoModulePropForm *form = module->PropForm())
      complete = form->IsSetupComplete() && complete;
  return complete;
}

void TSystemSetupCondition::Execute()
{
  if (fRegistry.ShowSystemSetup)
    fRegistry.ShowSystemSetup();
}

void ApplySystemSetup(const QList<TVantoModule *> &modules, bool reload)
{
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
    TVantoModulePropForm *form = (*it)->PropForm();
    TVantoConnection *connection = (*it)->Connection();
    if (!form)
      continue;
    if (connection)
      connection->BeginUpdate(TVantoConnection::PropertyChannel);
    try {
      form->SaveSettings();
    } catch (...) {
      if (connection)
        connection->EndUpdate(TVantoConnection::PropertyChannel, nullptr);
      throw;
    }
    if (connection)
      connection->EndUpdate(TVantoConnection::PropertyChannel, nullptr);
  }
  if (reload)
    for (TVantoModule *module : modules)
      if (TVantoModulePropForm *form = module->PropForm())
        form->LoadSettings();
}
