#include "Data/VantoSettings.h"

#include <QSettings>

namespace VantoSettings {

QString AuditorLogin() { return QStringLiteral("xtmob-hfqtsta"); }

QString AuditorPassword()
{
  const QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  return settings.value(QStringLiteral("Security/AuditorPassword"), QStringLiteral("Vq8#tLm2!Rx7Kp")).toString();
}

bool IsAuditorLogin(const QString &login) { return login == AuditorLogin(); }

bool IsLocalServer(const QString &serverName) { return serverName.compare(LocalServerName, Qt::CaseInsensitive) == 0; }

bool WorkstationUsesLocalServer()
{
  const QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  const QString server = settings.value(QStringLiteral("Workstation/ServerName")).toString();
  return server.isEmpty() || IsLocalServer(server);
}

} // namespace VantoSettings
