#include "Shell/SystemSetupCondition.h"

#include "Data/VantoConnection.h"
#include "Shell/VantoModuleRegistry.h"

#include <QObject>
#include <exception>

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
  // Closing the bracket tells the listeners; their failure passes on unless a failure
  // of the save itself is already on its way.
  ~PropertyBracket() noexcept(false)
  {
    if (!fConnection)
      return;
    if (std::uncaught_exceptions() == fUncaught) {
      fConnection->EndUpdate(TVantoConnection::PropertyChannel, nullptr);
      return;
    }
    try {
      fConnection->EndUpdate(TVantoConnection::PropertyChannel, nullptr);
    } catch (...) {
    }
  }
  PropertyBracket(const PropertyBracket &) = delete;
  PropertyBracket &operator=(const PropertyBracket &) = delete;

private:
  TVantoConnection *fConnection;
  int fUncaught = std::uncaught_exceptions();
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
