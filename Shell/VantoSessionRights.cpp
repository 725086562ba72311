/*
 * Permission checks for modules, with a missing security manager treated as no rights, and a
 * throwing variant to guard operations.
 */
#include "Shell/VantoSessionRights.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"
#include "Shell/VantoSecurityManager.h"

#include <QObject>

bool SessionAllowsScreen(const QString &screenName)
{
  IVantoSecurityManager *manager = SecurityManager();
  return manager && manager->IsScreenAllowed(screenName);
}

void CheckSessionScreen(const QString &screenName)
{
  if (!SessionAllowsScreen(screenName))
    throw EKivError(KivFormat(QObject::tr("Screen (%s) not allowed for this user."), {screenName}));
}
