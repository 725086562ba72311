/*
 * Plans a merge in memory. Existing rows are keyed by CountryID; each update row becomes an insert
 * or, when values or flags differ, a rewrite; and the rows the update does not name may be marked
 * obsolete. A TCountryInfoExHelper built with the update as its reference sets the flags, called
 * in the same AfterInsert or AfterEdit, copy, BeforePost order as an edit.
 */
#include "KivGCM/KivGCMCountryMerge.h"

#include "KivGCM/KivGCMCountryInfoExHelper.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QMap>
#include <QObject>
#include <QSet>

namespace {

// Code, alpha-2 code, AOA and AltName always; the customisable values that are not custom.
void CopyFromUpdate(const TGCMCountryRow &update, TGCMCountryRecord &record)
{
  record.Row.Code = update.Code;
  record.Row.ISO3166Alpha2Code = update.ISO3166Alpha2Code;
  record.Row.AOA = update.AOA;
  record.Row.AltName = update.AltName;
  for (int column = 0; column < GCMCustomColumnCount; ++column)
    if (!record.IsCustom[column])
      CopyCustomValue(update, record.Row, column);
  record.Custom = false;
  record.Obsolete = false;
}

// A row is stale when a value that follows the update differs from it. A row marked
// Obsolete or Custom is stale too, so that the copy clears those marks when it returns.
bool IsStale(const TGCMCountryRecord &record, const TGCMCountryRow &update)
{
  const TGCMCountryRow &row = record.Row;
  if (row.Code != update.Code || row.ISO3166Alpha2Code != update.ISO3166Alpha2Code || row.AOA != update.AOA
      || row.AltName != update.AltName || record.Obsolete || record.Custom)
    return true;
  for (int column = 0; column < GCMCustomColumnCount; ++column)
    if (!record.IsCustom[column] && CustomValue(row, column) != CustomValue(update, column))
      return true;
  return false;
}

// Whether a custom value now equals the update's.
bool CustomNowMatches(const TGCMCountryRecord &record, const TGCMCountryRow &update)
{
  for (int column = 0; column < GCMCustomColumnCount; ++column)
    if (record.IsCustom[column] && CustomValue(record.Row, column) == CustomValue(update, column))
      return true;
  return false;
}

void CheckDistinctIDs(const QList<TGCMCountryRow> &update)
{
  QSet<int> seen;
  for (const TGCMCountryRow &row : update) {
    Check(!seen.contains(row.CountryID),
          KivFormat(QObject::tr("Country ID %d appears more than once in the country data."), {row.CountryID}));
    seen.insert(row.CountryID);
  }
}

} // namespace

TGCMCountryMergePlan PlanCountryMerge(const QList<TGCMCountryRecord> &existing, const QList<TGCMCountryRow> &update)
{
  CheckDistinctIDs(update);
  TCountryInfoExHelper helper(update);
  QMap<int, TGCMCountryRecord> rows;
  for (const TGCMCountryRecord &record : existing)
    rows.insert(record.Row.CountryID, record);
  // missing starts as a copy of every existing row, and each update row removes its ID, leaving
  // only the rows the update lacks.
  QMap<int, TGCMCountryRecord> missing = rows;

  TGCMCountryMergePlan plan;
  QMap<int, TGCMCountryRecord> updates;
  for (const TGCMCountryRow &source : update) {
    missing.remove(source.CountryID);
    const auto found = rows.constFind(source.CountryID);
    if (found == rows.cend()) {
      TGCMCountryRecord record;
      // AfterInsert sets Custom, which CopyFromUpdate then clears. With inserting true,
      // FormatApplied stays true whether or not any value was copied.
      helper.AfterInsert(record);
      record.Row.CountryID = source.CountryID;
      CopyFromUpdate(source, record);
      helper.BeforePost(record, true);
      plan.Inserts.append(record);
      continue;
    }
    TGCMCountryRecord record = *found;
    // For a stale row, BeforePost sets FormatApplied false when a customisable value changed, and
    // recomputes IsCustom against the update.
    if (IsStale(record, source)) {
      helper.AfterEdit(record);
      CopyFromUpdate(source, record);
      helper.BeforePost(record, false);
    }
    // A custom column whose value now equals the update's is posted again. With no value changed,
    // BeforePost only recomputes IsCustom, which clears that column's flag and leaves
    // FormatApplied as it was.
    if (CustomNowMatches(record, source)) {
      helper.AfterEdit(record);
      helper.BeforePost(record, false);
    }
    // Only rows whose values or flags differ from the stored ones are kept, and the QMap orders
    // them by CountryID.
    if (record.Row != found->Row || !record.SameFlags(*found))
      updates.insert(record.Row.CountryID, record);
  }
  plan.Updates = updates.values();
  for (const TGCMCountryRecord &record : std::as_const(missing))
    if (!record.Custom && !record.Obsolete)
      plan.MarkObsolete.append(record.Row.CountryID);
  return plan;
}
