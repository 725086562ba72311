#pragma once

#include "Accounting/Widgets/VantoManageAssessmentsFrm.h"
#include "Accounting/Widgets/VantoManageCurrencyFrm.h"
#include "Accounting/Widgets/VantoManagePeriodFrm.h"
#include "Accounting/Widgets/VantoManageRcCoaFrm.h"
#include "Shell/Widgets/VantoModuleWidgets.h"

#include <QPointer>

class TVantoAccountingModule;

// The Accounting module's windows: its settings page, "Manage RCs and COAs", "Manage
// Periods", "Manage Assessments", "Manage Currencies" and "Manage Payment Types" as
// single-instance screens, the temporary opening of a period and the period picker.
class TVantoAccountingWidgets : public TVantoModuleWidgets
{
public:
  explicit TVantoAccountingWidgets(TVantoAccountingModule &module);
  ~TVantoAccountingWidgets() override;

private:
  TVantoAccountingModule &fModule;
  QPointer<TVantoManageRcCoaForm> fManageRcCoa;
  QPointer<TVantoPeriodManageForm> fManagePeriods;
  QPointer<TVantoManageAssessmentsForm> fManageAssessments;
  QPointer<TVantoManageCurrencyForm> fManageCurrencies;
  QPointer<TVantoManagePaymentTypeForm> fManagePaymentTypes;
};
