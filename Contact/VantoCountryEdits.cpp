#include "Contact/VantoCountryEdits.h"

#include "Contact/VantoCountryRows.h"
#include "KivGCM/KivGCMCountryInfoExHelper.h"
#include "KivVCL/KivError.h"

#include <QObject>

namespace VantoCountryEdits {

TGCMCountryRecord SaveCountry(TKivADOConnection &connection, const TGCMCountryRecord &original, const TGCMCountryRow &changed)
{
  Check(changed.CountryID == original.Row.CountryID, QStringLiteral("Internal Error: CountryID changed while editing."));
  TCountryInfoExHelper helper;
  TGCMCountryRecord record = original;
  helper.AfterEdit(record);
  record.Row = changed;
  helper.BeforePost(record, false);
  VantoCountryRows::UpdateRecord(connection, record);
  return record;
}

TGCMCountryRecord AddCountry(TKivADOConnection &connection, const TGCMCountryRow &row)
{
  const std::optional<QString> usedBy = VantoCountryRows::DescriptionOf(connection, row.CountryID);
  Check(!usedBy, QObject::tr("Country ID (%1) is already used by %2.").arg(row.CountryID).arg(usedBy.value_or(QString())));
  TCountryInfoExHelper helper;
  TGCMCountryRecord record;
  helper.AfterInsert(record);
  record.Row = row;
  helper.BeforePost(record, true);
  VantoCountryRows::InsertRecord(connection, record);
  return record;
}

void DeleteCountry(TKivADOConnection &connection, int countryID) { VantoCountryRows::DeleteRow(connection, countryID); }

} // namespace VantoCountryEdits
