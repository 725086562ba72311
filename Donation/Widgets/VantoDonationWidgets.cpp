/*
 * Wires the Donation module to its Qt windows for as long as this object lives. The constructor
 * installs the property form, the Yes/No/Cancel prompt and the new-batch screen opener, and the
 * destructor undoes each.
 */
#include "Donation/Widgets/VantoDonationWidgets.h"

#include "Donation/VantoDonation.h"
#include "Donation/VantoDonationScreens.h"
#include "Donation/Widgets/VantoDonationModulePropFrm.h"
#include "Donation/Widgets/VantoNewBatchFrm.h"
#include "KivVCL/Widgets/KivPrompter.h"

#include <QApplication>

namespace {


// Only Yes answers true; No and Cancel both answer false.
bool AskYesNoCancel(const QString &question)
{
  return KivPrompter().Question(QApplication::activeWindow(), question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
         == QMessageBox::Yes;
}

} // namespace

TVantoDonationWidgets::TVantoDonationWidgets(TVantoDonationModule &module) : fModule(module)
{
  fModule.SetPropForm(std::make_unique<TVantoDonationModulePropForm>(&fModule));
  fModule.SetConfirm(AskYesNoCancel);
  fModule.SetScreenOpener(VantoDonationScreens::NewBatch, [this] { NewBatch(*fModule.Connection(), fModule.AccountingModule()); });
}

TVantoDonationWidgets::~TVantoDonationWidgets()
{
  // The installed opener captures this, so it is replaced by a no-op instead of being left to call
  // into a destroyed object.
  fModule.SetScreenOpener(VantoDonationScreens::NewBatch, [] {});
  fModule.SetConfirm(nullptr);
  fModule.SetPropForm(nullptr);
}
