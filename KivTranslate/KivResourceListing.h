#pragma once

#include "KivTranslate/KivResourceContainer.h"

#include <QStringList>

// One line per resource for people: type, name, language as four hexadecimal digits and the
// size in bytes; for KIV.GUID also the GUID text, for the version resource the four-part
// file version with its language and code page. Characters that do not print are shown as
// "?", so that no resource can send control sequences to a terminal.
QStringList DescribeResources(const TKivResourceContainer &container);
