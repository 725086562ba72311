#pragma once

#include "Security/Widgets/DatabaseLoginFrm.h"
#include "Security/Widgets/ManageUsersFrm.h"
#include "Shell/Widgets/VantoModuleWidgets.h"

#include <QPointer>

class TVantoSecurityModule;

// The Security module's windows: its settings form with the security verifier, the
// dialogs of logging in, the Manage Users screen and the audit form.
class TVantoSecurityWidgets : public TVantoModuleWidgets
{
public:
  explicit TVantoSecurityWidgets(TVantoSecurityModule &module);
  ~TVantoSecurityWidgets() override;

  // Opens "Manage Users", or brings the open one to the front; opening it counts the
  // "Manage Users" set-up task as done.
  void ShowManageUsers();
  TManageUsersForm *ManageUsersForm() const { return fManageUsers.data(); }

private:
  TVantoSecurityModule &fModule;
  TVantoWidgetLoginPrompt fLoginPrompt;
  QPointer<TManageUsersForm> fManageUsers;
};
