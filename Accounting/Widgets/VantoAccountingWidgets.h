#pragma once

#include "Accounting/Widgets/VantoManageRcCoaFrm.h"
#include "Shell/Widgets/VantoModuleWidgets.h"

#include <QPointer>

class TVantoAccountingModule;

// The Accounting module's windows: "Manage RCs and COAs" as a single-instance screen.
class TVantoAccountingWidgets : public TVantoModuleWidgets
{
public:
  explicit TVantoAccountingWidgets(TVantoAccountingModule &module);
  ~TVantoAccountingWidgets() override;

private:
  TVantoAccountingModule &fModule;
  QPointer<TVantoManageRcCoaForm> fManageRcCoa;
};
