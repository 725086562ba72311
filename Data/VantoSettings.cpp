#include "Data/VantoSettings.h"

#include <QSettings>

namespace VantoSettings {

QString AuditorLogin() { return QStringLiteral("xtmob-hfqtsta"); }

QString AuditorPassword()
{
  const QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  return settings.value(QStringLiteral("Security/AuditorPassword"), QStringLiteral("Vq8#tLm2!Rx7Kp")).toString();
}

} // namespace VantoSettings
