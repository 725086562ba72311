#pragma once

#include "KivTranslate/KivProgramResources.h"

// The version and names that a Vanto program's build puts into its resources.
TKivProgramResources VantoProgramResources(const QString &fileDescription);
