#pragma once

#include "KivGCM/KivGCMCountryRow.h"

// Country data a user picked as a file, in the form of the shipped data.
namespace KivGCMCountryUpdateTable {

// The rows of the file; fails when it cannot be read or is not country data.
QList<TGCMCountryRow> FromFile(const QString &path);

} // namespace KivGCMCountryUpdateTable
