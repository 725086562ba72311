/*
 * Tracks one country row through an edit. AfterEdit or AfterInsert remembers the row's values, and
 * BeforePost compares the edited row with them and with the reference row found by CountryID. The
 * reference list is indexed by CountryID once, in the constructor; when IDs repeat, the later
 * row's position replaces the earlier one in the hash.
 */
#include "KivGCM/KivGCMCountryInfoExHelper.h"

#include "KivGCM/KivGCMFormatLang.h"
#include "KivGCM/KivGCMShippedCountries.h"

TCountryInfoExHelper::TCountryInfoExHelper() : TCountryInfoExHelper(KivGCMShippedCountries::Rows()) {}

TCountryInfoExHelper::TCountryInfoExHelper(const QList<TGCMCountryRow> &reference) : fReference(reference)
{
  fIndex.reserve(fReference.size());
  for (qsizetype i = 0; i < fReference.size(); ++i)
    fIndex.insert(fReference.at(i).CountryID, i);
}

void TCountryInfoExHelper::AfterEdit(const TGCMCountryRecord &record) { fRemembered = record.Row; }

void TCountryInfoExHelper::AfterInsert(TGCMCountryRecord &record)
{
  fRemembered = record.Row;
  record.Custom = true;
}

const TGCMCountryRow *TCountryInfoExHelper::ReferenceRow(int countryID) const
{
  const auto it = fIndex.constFind(countryID);
  return it == fIndex.cend() ? nullptr : &fReference.at(*it);
}

bool TCountryInfoExHelper::BeforePost(TGCMCountryRecord &record, bool inserting) const
{
  const TGCMCountryRow &row = record.Row;
  // The format checks run before record is changed, so none of its flags are touched before they
  // have run.
  if (row.GreetingFormat != fRemembered.GreetingFormat)
    CheckFormatBeforeStore(TGCMFormatKind::Greeting, row.GreetingFormat);
  if (row.FullNameFormat != fRemembered.FullNameFormat)
    CheckFormatBeforeStore(TGCMFormatKind::FullName, row.FullNameFormat);
  if (row.AddressFormat != fRemembered.AddressFormat)
    CheckFormatBeforeStore(TGCMFormatKind::Address, row.AddressFormat);

  TGCMCountryRecord updated = record;
  bool anyChanged = false;
  for (int column = 0; column < GCMCustomColumnCount; ++column)
    anyChanged = anyChanged || CustomValue(row, column) != CustomValue(fRemembered, column);
  if (anyChanged)
    updated.FormatApplied = inserting;

  const TGCMCountryRow *reference = ReferenceRow(row.CountryID);
  for (int column = 0; column < GCMCustomColumnCount; ++column)
    updated.IsCustom[column] = reference && CustomValue(row, column) != CustomValue(*reference, column);

  if (updated.SameFlags(record))
    return false;
  record = updated;
  return true;
}
