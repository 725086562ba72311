#include "Donation/Widgets/VantoDonationWidgets.h"

#include "Donation/VantoDonation.h"
#include "Donation/VantoDonationScreens.h"
#include "Donation/Widgets/VantoDonationModulePropFrm.h"
#include "Donation/Widgets/VantoNewBatchFrm.h"
#include "KivVCL/Widgets/KivPrompter.h"
#include "Security/VantoSecurity.h"

#include <QApplication>

namespace {

// The session's right to a screen; none while logged out.
bool SessionAllowsScreen(const QString &screen)
{
  auto *manager = dynamic_cast<TVantoSecurityManager *>(SecurityManager());
  return manager && manager->IsLoggedIn() && manager->IsScreenAllowed(screen);
}

bool AskYesNoCancel(const QString &question)
{
  return KivPrompter().Question(QApplication::activeWindow(), question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
         == QMessageBox::Yes;
}

} // namespace

TVantoDonationWidgets::TVantoDonationWidgets(TVantoDonationModule &module) : fModule(module)
{
  fModule.SetPropForm(std::make_unique<TVantoDonationModulePropForm>(&fModule));
  fModule.SetScreenAllowed(SessionAllowsScreen);
  fModule.SetConfirm(AskYesNoCancel);
  fModule.SetScreenOpener(VantoDonationScreens::NewBatch, [this] { NewBatch(*fModule.Connection(), fModule.AccountingModule()); });
}

TVantoDonationWidgets::~TVantoDonationWidgets()
{
  fModule.SetScreenOpener(VantoDonationScreens::NewBatch, [] {});
  fModule.SetConfirm(nullptr);
  fModule.SetScreenAllowed(nullptr);
  fModule.SetPropForm(nullptr);
}
