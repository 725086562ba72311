/*
 * Reads the workstation setting that permits Internet use, defaulting to allowed.
 */
#include "Shell/VantoInternet.h"

#include "KivVCL/KivWorkstationSettings.h"

bool InternetAllowed()
{
  const TKivWorkstationSettings settings;
  return settings->value(QStringLiteral("AllowInternet"), true).toBool();
}
