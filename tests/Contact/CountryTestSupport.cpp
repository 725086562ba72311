#include "CountryTestSupport.h"

#include "Contact/VantoCountryRows.h"
#include "Contact/VantoCountryEdits.h"

void CountryDatabase::SetUp()
{
  db.Open(connection);
}

TGCMCountryRecord CountryDatabase::Stored(int countryID)
{
  for (const TGCMCountryRecord &record : StoredRows())
    if (record.Row.CountryID == countryID)
      return record;
  ADD_FAILURE() << "no row " << countryID;
  return {};
}

QList<TGCMCountryRecord> CountryDatabase::StoredRows() { return VantoCountryRows::ReadAll(connection); }

void CountryDatabase::EditAsUser(int countryID, const std::function<void(TGCMCountryRow &)> &change)
{
  const TGCMCountryRecord original = Stored(countryID);
  TGCMCountryRow changed = original.Row;
  change(changed);
  VantoCountryEdits::SaveCountry(connection, original, changed);
}

QList<int> RecordingContactRecheck::ContactIDsUsingCountries(const QList<int> &countryIDs)
{
  askedCountries = countryIDs;
  return {10015, 10023};
}

void RecordingContactRecheck::RecomputeContacts(const QList<int> &contactIDs)
{
  if (failRecompute)
    throw EKivError(QStringLiteral("recompute failed"));
  recomputed = contactIDs;
}
