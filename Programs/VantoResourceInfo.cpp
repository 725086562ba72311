/*
 * Fills the program resource record with the build's four-part version number and the product
 * name. The file description comes from the caller.
 */
#include "Programs/VantoResourceInfo.h"

#include "VantoVersion.h"

TKivProgramResources VantoProgramResources(const QString &fileDescription)
{
  TKivProgramResources resources;
  resources.FileVersion = {VANTO_VERSION_MAJOR, VANTO_VERSION_MINOR, VANTO_VERSION_RELEASE, VANTO_VERSION_BUILD};
  resources.ProductName = QStringLiteral("Vanto");
  resources.FileDescription = fileDescription;
  return resources;
}
