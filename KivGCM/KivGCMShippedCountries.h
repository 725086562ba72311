#pragma once

#include "KivGCM/KivGCMCountryRow.h"

#include <QByteArray>

// The country data the program carries as the resource "KivGCMCountryUpdateTableCSV".
namespace KivGCMShippedCountries {

// The resource's bytes; fails with "Developer must include KivGCMCountryUpdateTable.rc in
// project." when the program was built without it.
QByteArray Csv();
// Its rows, read once.
const QList<TGCMCountryRow> &Rows();

} // namespace KivGCMShippedCountries
