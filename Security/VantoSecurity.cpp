#include "Security/VantoSecurity.h"

#include "KivTranslate/KivFormat.h"
#include "Security/VantoLogWriter.h"
#include "Security/VantoWorkstationConfigurator.h"
#include "Shell/SecurityManagerLink.h"

#include <QObject>
#include <QSettings>

TVantoSecurityManager::TVantoSecurityManager(TVantoModuleRegistry &registry) : fRegistry(registry), fSystemSetupCondition(registry)
{
  ReadWorkstationSettings();
  for (TScreenInfoRow &row : fRegistry.ScreenTable().Rows())
    row.Allow = false;
}

TVantoSecurityManager::~TVantoSecurityManager() { WriteWorkstationSettings(); }

void TVantoSecurityManager::ReadWorkstationSettings()
{
  const QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  fServerName = settings.value(QStringLiteral("Workstation/ServerName")).toString();
  fDatabaseName = settings.value(QStringLiteral("Workstation/DatabaseName")).toString();
  fLastUser = settings.value(QStringLiteral("Workstation/LastUser")).toString();
}

void TVantoSecurityManager::WriteWorkstationSettings()
{
  QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  settings.setValue(QStringLiteral("Workstation/ServerName"), fServerName);
  settings.setValue(QStringLiteral("Workstation/DatabaseName"), fDatabaseName);
  settings.setValue(QStringLiteral("Workstation/LastUser"), fLastUser);
  TVantoWorkstationConfigurator::RememberServer(fServerName);
}

void TVantoSecurityManager::Login()
{
  fRegistry.OrderModules();
  TSecurityManagerLink::FireLoginChange(this);
}

void TVantoSecurityManager::ReconfigureAndLogin() { Login(); }

void TVantoSecurityManager::Logout()
{
  if (!fLoggedIn)
    return;
  TSecurityManagerLink::FireBeforeLogout(this);
  fRegistry.RemoveSetupCondition(&fSystemSetupCondition);
  fRegistry.DisconnectModules();
  fLoggedIn = false;
  for (TScreenInfoRow &row : fRegistry.ScreenTable().Rows())
    row.Allow = false;
  TSecurityManagerLink::FireLoginChange(this);
}

void TVantoSecurityManager::ChangePassword()
{
  if (!fLoggedIn)
    throw EKivError(QObject::tr("You must first log in."));
}

void TVantoSecurityManager::ShowAuditForm() { Check(fLoggedIn, QStringLiteral("Internal Error: Must be connected to show audit form.")); }

TScreenInfoArray TVantoSecurityManager::GetAllowedScreens()
{
  TScreenInfoArray screens;
  for (const TScreenInfoRow &row : fRegistry.ScreenTable().Rows())
    if (row.Allow && row.Visible)
      screens.append({row.ScreenName, row.ScreenDesc, row.ScreenCat, row.ScreenHint, row.Visible, row.MenuItem});
  return screens;
}

bool TVantoSecurityManager::IsScreenAllowed(const QString &screenName)
{
  const TScreenInfoRow *row = fRegistry.ScreenTable().Find({screenName});
  Check(row != nullptr, QStringLiteral("Internal Error: ScreenName (%1) does not exist.").arg(screenName));
  return row->Allow;
}

void TVantoSecurityManager::CheckScreenAllowed(const QString &screenName)
{
  if (!IsScreenAllowed(screenName))
    throw EKivError(KivFormat(QObject::tr("Screen (%s) not allowed for this user."), {screenName}));
}

void TVantoSecurityManager::OpenScreen(const QString &screenName)
{
  if (!fLoggedIn)
    throw EKivError(QObject::tr("You must first log in."));
  CheckScreenAllowed(screenName);
  fRegistry.OpenScreen(screenName);
}

void TVantoSecurityManager::WriteLogEntry(TVantoConnection &connection, int severity, const QString &description,
                                          const QString &subCategory, const QString &category, const QString &userName)
{
  ::WriteLogEntry(connection, severity, description, subCategory, category, userName);
}
