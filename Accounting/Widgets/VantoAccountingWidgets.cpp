#include "Accounting/Widgets/VantoAccountingWidgets.h"

#include "Accounting/VantoAccounting.h"
#include "Accounting/Widgets/VantoAccountingModulePropFrm.h"
#include "Accounting/Widgets/VantoPickPeriodFrm.h"

namespace {
const QString ManageRcCoasScreen = QStringLiteral("Accounting.ManageRcCoas");
const QString ManagePeriodsScreen = QStringLiteral("Accounting.ManagePeriods");
const QString TempOpenPeriodScreen = QStringLiteral("Accounting.TempOpenPeriod");
const QString ManageAssessmentsScreen = QStringLiteral("Accounting.ManageAssessments");
const QString ManageCurrenciesScreen = QStringLiteral("Accounting.ManageCurrencies");
const QString ManagePaymentTypesScreen = QStringLiteral("Accounting.ManagePaymentTypes");
} // namespace

TVantoAccountingWidgets::TVantoAccountingWidgets(TVantoAccountingModule &module) : fModule(module)
{
  fModule.SetPropForm(std::make_unique<TVantoAccountingModulePropForm>(&fModule));
  fModule.SetScreenOpener(ManageRcCoasScreen, [this] { ShowOrCreateMdiChild(fManageRcCoa, fModule.Connection()); });
  fModule.SetScreenOpener(ManagePeriodsScreen, [this] { ShowOrCreateMdiChild(fManagePeriods, &fModule); });
  fModule.SetScreenOpener(TempOpenPeriodScreen, [this] { fModule.PromptToSelectTempVANTOOpenPeriod(); });
  fModule.SetScreenOpener(ManageAssessmentsScreen, [this] { ShowOrCreateMdiChild(fManageAssessments, fModule.Connection()); });
  fModule.SetScreenOpener(ManageCurrenciesScreen, [this] { ShowOrCreateMdiChild(fManageCurrencies, fModule.Connection()); });
  fModule.SetScreenOpener(ManagePaymentTypesScreen, [this] { ShowOrCreateMdiChild(fManagePaymentTypes, fModule.Connection()); });
  fModule.PickPeriod = PickPeriod;
}

TVantoAccountingWidgets::~TVantoAccountingWidgets()
{
  fModule.PickPeriod = nullptr;
  for (const QString &screen : {ManageRcCoasScreen, ManagePeriodsScreen, TempOpenPeriodScreen, ManageAssessmentsScreen,
                                ManageCurrenciesScreen, ManagePaymentTypesScreen})
    fModule.SetScreenOpener(screen, [] {});
  delete fManageRcCoa.data();
  delete fManagePeriods.data();
  delete fManageAssessments.data();
  delete fManageCurrencies.data();
  delete fManagePaymentTypes.data();
  fModule.SetPropForm(nullptr);
}
