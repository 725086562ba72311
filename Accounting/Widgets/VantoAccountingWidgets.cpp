#include "Accounting/Widgets/VantoAccountingWidgets.h"

#include "Accounting/VantoAccounting.h"
#include "Accounting/Widgets/VantoAccountingModulePropFrm.h"

namespace {
const QString ManageRcCoasScreen = QStringLiteral("Accounting.ManageRcCoas");
}

TVantoAccountingWidgets::TVantoAccountingWidgets(TVantoAccountingModule &module) : fModule(module)
{
  fModule.SetPropForm(std::make_unique<TVantoAccountingModulePropForm>(&fModule));
  fModule.SetScreenOpener(ManageRcCoasScreen, [this] { ShowOrCreateMdiChild(fManageRcCoa, fModule.Connection()); });
}

TVantoAccountingWidgets::~TVantoAccountingWidgets()
{
  fModule.SetPropForm(std::make_unique<TVantoAccountingModulePropForm>(&fModule));
  fModule.SetScreenOpener(ManageRcCoasScreen, [] {});
  delete fManageRcCoa.data();
  fModule.SetPropForm(nullptr);
}
