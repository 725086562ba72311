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

namespace {
// An update bracket on the property channel of a module's connection (none without one).
class PropertyBracket
{
public:
  explicit PropertyBracket(TVantoConnection *connection) : fConnection(connection)
  {
    if (fConnection)
      fConnection->BeginUpdate(TVantoConnection::PropertyChannel);
  }
  ~PropertyBracket()
  {
    if (fConnection)
      fConnection->EndUpdate(TVantoConnection::PropertyChannel, nullptr);
  }
  PropertyBracket(const PropertyBracket &) = delete;
  PropertyBracket &operator=(const PropertyBracket &) = delete;

private:
  TVantoConnection *fConnection;
};
} // namespace

void ApplySystemSetup(const QList<TVantoModule *> &modules, bool reload)
{
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
    if (TVantoModulePropForm *form = (*it)->PropForm()) {
      PropertyBracket bracket((*it)->Connection());
      form->SaveSettings();
    }
  }
  if (reload)
    for (TVantoModule *module : modules)
      if (TVantoModulePropForm *form = module->PropForm())
        form->LoadSettings();
}
