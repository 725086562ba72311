#include "Accounting/Widgets/VantoAccountingWidgets.h"

#include "Accounting/VantoAccounting.h"

namespace {
const QString ManageRcCoasScreen = QStringLiteral("Accounting.ManageRcCoas");
}

TVantoAccountingWidgets::TVantoAccountingWidgets(TVantoAccountingModule &module) : fModule(module)
{
  fModule.SetScreenOpener(ManageRcCoasScreen, [this] { ShowOrCreateMdiChild(fManageRcCoa, fModule.Connection()); });
}

TVantoAccountingWidgets::~TVantoAccountingWidgets()
{
  fModule.SetScreenOpener(ManageRcCoasScreen, [] {});
  delete fManageRcCoa.data();
}
