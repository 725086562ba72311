/*
 * Ties the Accounting module to its windows. The constructor installs the settings page, one
 * opener for each screen name and the period picker, and the destructor undoes each of these, so
 * the module keeps no opener or picker that points into a destroyed object.
 */
#include "Accounting/Widgets/VantoAccountingWidgets.h"

#include "Accounting/VantoAccounting.h"
#include "Accounting/VantoAccountingScreens.h"
#include "Accounting/Widgets/VantoAccountingModulePropFrm.h"
#include "Accounting/Widgets/VantoPickPeriodFrm.h"

TVantoAccountingWidgets::TVantoAccountingWidgets(TVantoAccountingModule &module) : fModule(module)
{
  fModule.SetPropForm(std::make_unique<TVantoAccountingModulePropForm>(&fModule));
  // Each screen keeps its window in a QPointer member, which Qt sets to null once that window is
  // destroyed.
  fModule.SetScreenOpener(VantoAccountingScreens::ManageRcCoas, [this] { ShowOrCreateMdiChild(fManageRcCoa, fModule.Connection()); });
  fModule.SetScreenOpener(VantoAccountingScreens::ManagePeriods, [this] { ShowOrCreateMdiChild(fManagePeriods, &fModule); });
  fModule.SetScreenOpener(VantoAccountingScreens::TempOpenPeriod, [this] { fModule.PromptToSelectTempVANTOOpenPeriod(); });
  fModule.SetScreenOpener(VantoAccountingScreens::ManageAssessments,
                          [this] { ShowOrCreateMdiChild(fManageAssessments, fModule.Connection()); });
  fModule.SetScreenOpener(VantoAccountingScreens::ManageCurrencies,
                          [this] { ShowOrCreateMdiChild(fManageCurrencies, fModule.Connection()); });
  fModule.SetScreenOpener(VantoAccountingScreens::ManagePaymentTypes,
                          [this] { ShowOrCreateMdiChild(fManagePaymentTypes, fModule.Connection()); });
  fModule.PickPeriod = PickPeriod;
}

TVantoAccountingWidgets::~TVantoAccountingWidgets()
{
  fModule.PickPeriod = nullptr;
  // The openers capture this, so they are replaced with empty lambdas before the object goes away.
  for (QLatin1StringView screen :
       {VantoAccountingScreens::ManageRcCoas, VantoAccountingScreens::ManagePeriods, VantoAccountingScreens::TempOpenPeriod,
        VantoAccountingScreens::ManageAssessments, VantoAccountingScreens::ManageCurrencies, VantoAccountingScreens::ManagePaymentTypes})
    fModule.SetScreenOpener(screen, [] {});
  // Deleting the null pointer of a window never opened or already closed does nothing.
  delete fManageRcCoa.data();
  delete fManagePeriods.data();
  delete fManageAssessments.data();
  delete fManageCurrencies.data();
  delete fManagePaymentTypes.data();
  fModule.SetPropForm(nullptr);
}
