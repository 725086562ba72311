#include "Shell/VantoInternet.h"

#include <QSettings>

bool InternetAllowed()
{
  const QSettings settings(QStringLiteral("Kiv"), QStringLiteral("VANTO"));
  return settings.value(QStringLiteral("AllowInternet"), true).toBool();
}
