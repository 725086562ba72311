/*
 * Helpers for country tests: an edit made as the user makes it through a table component, and
 * reads of the stored rows through separate components. There is also an IGCMDatabase that records
 * which countries and contacts it is asked about.
 */
#include "CountryTestSupport.h"

#include "Contact/VantoCountryEdits.h"

void EditAsUser(TVantoCountryTable &table, int countryID, const std::function<void(TGCMCountryRow &)> &change)
{
  // Saving gets both the record as read and the changed row, so the save can compare them.
  table.FindIDOrFail(countryID);
  const TGCMCountryRecord original = table.Record();
  TGCMCountryRow changed = original.Row;
  change(changed);
  VantoCountryEdits::SaveCountry(table, original, changed);
}

void CountryDatabase::SetUp()
{
  db.Open(connection);
  countries.SetConnection(&connection);
  countries.Open();
}

TGCMCountryRecord CountryDatabase::Stored(int countryID)
{
  for (const TGCMCountryRecord &record : StoredRows())
    if (record.Row.CountryID == countryID)
      return record;
  // This failure is non-fatal, so the test goes on with an empty record.
  ADD_FAILURE() << "no row " << countryID;
  return {};
}

QList<TGCMCountryRecord> CountryDatabase::StoredRows()
{
  // Uses a table of its own, so the result comes from the database rather than from the fixture's
  // open component.
  TVantoCountryTable table(connection);
  table.Open();
  return table.Records();
}

QList<int> CountryDatabase::StoredFormatNotApplied()
{
  TVantoCountryTable table(connection);
  table.Open();
  return table.FormatNotApplied();
}

QList<int> RecordingContactRecheck::ContactIDsUsingCountries(const QList<int> &countryIDs)
{
  askedCountries = countryIDs;
  // Answers with these two contact IDs whatever countries are asked.
  return {10015, 10023};
}

void RecordingContactRecheck::RecomputeContacts(const QList<int> &contactIDs)
{
  // Throws before recording, so recomputed keeps its earlier value.
  if (failRecompute)
    throw EKivError(QStringLiteral("recompute failed"));
  recomputed = contactIDs;
}
