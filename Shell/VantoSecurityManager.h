#pragma once

#include "Shell/VantoInterfaces.h"

class TSetupWizardCondition;

// What the program asks of the security manager: the session, the screens and permissions
// of its user, and the set-up tasks still to do. Modules ask their rights here (see
// Shell/VantoSessionRights.h).
class IVantoSecurityManager
{
public:
  virtual ~IVantoSecurityManager() = default;

  virtual void Login() = 0;
  virtual void ReconfigureAndLogin() = 0;
  virtual void Logout() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual void ChangePassword() = 0;
  virtual void ShowAuditForm() = 0;
  // The allowed and visible screens in ScreenName order.
  virtual TScreenInfoArray GetAllowedScreens() = 0;
  // Whether the user may use ScreenName, a screen or a permission ("Contact.Delete");
  // false while logged out.
  virtual bool IsScreenAllowed(const QString &screenName) = 0;
  virtual void OpenScreen(const QString &screenName) = 0;

  virtual QString ServerName() = 0;
  virtual QString DatabaseName() = 0;
  virtual QString LastUser() = 0;

  virtual int SetupConditionCount() = 0;
  virtual TSetupWizardCondition *GetSetupCondition(int index) = 0;
};

// The process's security manager (nullptr until one is installed).
IVantoSecurityManager *SecurityManager();
void SetSecurityManager(IVantoSecurityManager *manager);
