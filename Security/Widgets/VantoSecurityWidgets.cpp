/*
 * Installs and removes the Security module's windows around a TVantoSecurityModule. The
 * constructor sets the settings page, the openers for System Setup and Manage Users, the
 * audit-form hook on the security manager and the login prompt. The destructor undoes each of
 * these, so the module and the manager keep no lambda or pointer into this object after it is
 * gone.
 */
#include "Security/Widgets/VantoSecurityWidgets.h"

#include "Data/VantoConnection.h"
#include "Security/SecurityModule.h"
#include "Security/VantoSecurity.h"
#include "Security/VantoSecurityScreens.h"
#include "Security/Widgets/ManageUsersFrm.h"
#include "Security/Widgets/VantoAuditFrm.h"
#include "Security/Widgets/VantoSecurityModulePropFrm.h"
#include "Shell/VantoModuleRegistry.h"

namespace {

// Null when no manager is set or when the manager is not a TVantoSecurityManager.
TVantoSecurityManager *Manager() { return dynamic_cast<TVantoSecurityManager *>(SecurityManager()); }
} // namespace

// Without a registry the login prompt gets empty lists of report views and report objects.
TVantoSecurityWidgets::TVantoSecurityWidgets(TVantoSecurityModule &module)
    : fModule(module), fLoginPrompt(module.Registry() ? module.Registry()->ReportViews() : QStringList(),
                                    module.Registry() ? module.Registry()->ReportObjects() : QStringList())
{
  fModule.SetPropForm(std::make_unique<TVantoSecurityModulePropForm>(&fModule));
  fModule.SetScreenOpener(VantoSecurityScreens::SystemSetup, [this] {
    // System Setup opens only when there is a registry and it has a ShowSystemSetup callback.
    if (fModule.Registry() && fModule.Registry()->ShowSystemSetup)
      fModule.Registry()->ShowSystemSetup();
  });
  fModule.SetScreenOpener(VantoSecurityScreens::ManageUsers, [this] { ShowManageUsers(); });
  if (TVantoSecurityManager *manager = Manager())
    manager->ShowAuditFormOn = [manager](TVantoConnection &) {
      // The session acts as the application role, which may only append to the log: the
      // form works as the auditor login the session was opened with.
      TVantoConnection auditor;
      // The auditor connection lives only for this call; ShowAuditLog shows the form modally, so
      // the form is closed before the connection ends.
      auditor.OpenAsAuditor(manager->ServerName(), manager->DatabaseName());
      ShowAuditLog(auditor, manager->AuditorToolPath());
    };
  SetVantoLoginPrompt(&fLoginPrompt);
}

TVantoSecurityWidgets::~TVantoSecurityWidgets()
{
  SetVantoLoginPrompt(nullptr);
  if (TVantoSecurityManager *manager = Manager())
    manager->ShowAuditFormOn = nullptr;
  // The openers are replaced with empty lambdas because the current ones capture this.
  for (QLatin1StringView screen : {VantoSecurityScreens::SystemSetup, VantoSecurityScreens::ManageUsers})
    fModule.SetScreenOpener(screen, [] {});
  // QPointer gives null once the form has been deleted, and deleting null does nothing.
  delete fManageUsers.data();
  fModule.SetPropForm(nullptr);
}

void TVantoSecurityWidgets::ShowManageUsers()
{
  TVantoSecurityManager *manager = Manager();
  Check(manager != nullptr && fModule.Connection() != nullptr, QStringLiteral("Internal Error: Must be connected to manage users."));
  // The set-up task is marked done only when ShowOrCreateMdiChild answers true.
  if (ShowOrCreateMdiChild(fManageUsers, manager))
    fModule.Connection()->SetBoolProp(vpManageUserScreenShown, true);
}
