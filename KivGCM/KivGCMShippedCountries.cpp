/*
 * Loads the country CSV built into the program and parses it into rows on first use.
 */
#include "KivGCM/KivGCMShippedCountries.h"

#include "KivVCL/KivError.h"

#include <QFile>

namespace KivGCMShippedCountries {

QByteArray Csv()
{
  QFile resource(QStringLiteral(":/FILE/KivGCMCountryUpdateTableCSV"));
  Check(resource.open(QIODevice::ReadOnly), QStringLiteral("Developer must include KivGCMCountryUpdateTable.rc in project."));
  return resource.readAll();
}

const QList<TGCMCountryRow> &Rows()
{
  // The rows are parsed on the first call only, and later calls return the same list.
  static const QList<TGCMCountryRow> rows = TGCMCountryRow::FromCsv(Csv());
  return rows;
}

} // namespace KivGCMShippedCountries
