/*
 * Applies a user's country edits through the open TVantoCountryTable. SaveCountry first checks
 * that the table still holds the row exactly as the user read it. It then runs the record through
 * TCountryInfoExHelper: AfterEdit on the original, then BeforePost with the changed row, then
 * UpdateRecord. AddCountry rejects a CountryID already in use, then runs AfterInsert and
 * BeforePost before InsertRecord. Both return the row as the table holds it afterwards.
 */
#include "Contact/VantoCountryEdits.h"

#include "Contact/VantoCountryTable.h"
#include "KivGCM/KivGCMCountryInfoExHelper.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QObject>

namespace VantoCountryEdits {

TGCMCountryRecord SaveCountry(TVantoCountryTable &table, const TGCMCountryRecord &original, const TGCMCountryRow &changed)
{
  Check(changed.CountryID == original.Row.CountryID, QStringLiteral("Internal Error: CountryID changed while editing."));
  // The post checks against the row the table holds, which must be the row the user saw.
  if (!table.LocateCountryID(original.Row.CountryID) || table.Record() != original)
    throw EKivError(TKivADODataSet::RowChangedMessage());
  TCountryInfoExHelper helper;
  TGCMCountryRecord record = original;
  // AfterEdit sees the record as it was read, before Changed replaces its Row.
  helper.AfterEdit(record);
  record.Row = changed;
  helper.BeforePost(record, false);
  table.UpdateRecord(record);
  return table.Record();
}

TGCMCountryRecord AddCountry(TVantoCountryTable &table, const TGCMCountryRow &row)
{
  if (table.LocateCountryID(row.CountryID))
    throw EKivError(KivFormat(QObject::tr("Country ID (%0:d) is already used by %1:s."), {row.CountryID, table.Record().Row.Description}));
  TCountryInfoExHelper helper;
  TGCMCountryRecord record;
  helper.AfterInsert(record);
  record.Row = row;
  helper.BeforePost(record, true);
  table.InsertRecord(record);
  return table.Record();
}

void DeleteCountry(TVantoCountryTable &table, int countryID)
{
  // FindIDOrFail puts the table on the row so that Delete removes that row.
  table.FindIDOrFail(countryID);
  table.Delete();
}

} // namespace VantoCountryEdits
