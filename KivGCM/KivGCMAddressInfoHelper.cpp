/*
 * Keeps a contact's addresses consistent with each other and with the country table. StartEditing
 * records each address type's CountryID. On save, ResolveTypedCountries turns typed country names
 * into IDs. Recompute then rewrites each address's country text, deliverable flag and block, and
 * RechooseMainAddress picks the main address. Address types run from 1 to AddressTypeCount and are
 * stored at index type minus 1.
 */
#include "KivGCM/KivGCMAddressInfoHelper.h"

#include "KivGCM/ICountryInfo.h"
#include "KivGCM/IGCMDatabase.h"
#include "KivGCM/KivGCMAddressBlock.h"
#include "KivGCM/KivGCMCountryLookup.h"
#include "KivGCM/KivGCMText.h"
#include "KivVCL/KivError.h"

using KivGCMText::Trim;
using Part = TSingleAddressInfo::Part;

TAddressInfoHelper::TAddressInfoHelper(IContactTable &table)
    : fMainAddressType(table, QStringLiteral("MainAddressType"))
{
  for (int type = 1; type <= AddressTypeCount; ++type)
    fAddresses[type - 1] = std::make_unique<TSingleAddressInfo>(table, type);
}

const TSingleAddressInfo &TAddressInfoHelper::Address(int addressType) const
{
  Check(addressType >= 1 && addressType <= AddressTypeCount, QStringLiteral("Internal Error: Unexpected Address Type."));
  return *fAddresses[addressType - 1];
}

int TAddressInfoHelper::MainAddressType() const
{
  // Unlike MainAddressCountryID, a stored type out of range fails here instead of falling back to
  // 1.
  const int type = fMainAddressType.Int();
  Check(type >= 1 && type <= AddressTypeCount, QStringLiteral("Internal Error: GetQMainAddressType out of bounds."));
  return type;
}

int TAddressInfoHelper::MainAddressCountryID(int defaultCountryID) const
{
  int type = fMainAddressType.Int();
  if (type < 1 || type > AddressTypeCount)
    type = 1;
  // A null CountryID on the main address yields the default country.
  return Address(type).Field(Part::CountryID).NullableInt().value_or(defaultCountryID);
}

void TAddressInfoHelper::StartEditing(int defaultCountryID)
{
  for (int type = 1; type <= AddressTypeCount; ++type) {
    const TGCMBoundField &countryID = Address(type).Field(Part::CountryID);
    // Null CountryIDs get the default, so the recorded IDs and later comparisons see a real ID.
    if (!countryID.NullableInt())
      countryID.SetInt(defaultCountryID);
    fStartCountryIDs[type - 1] = countryID.NullableInt();
  }
  fEditing = true;
}

std::optional<int> TAddressInfoHelper::StartCountryID(int addressType) const
{
  // Without a start of editing, the CountryID as last read stands in.
  return fEditing ? fStartCountryIDs[addressType - 1] : Address(addressType).Field(Part::CountryID).OldNullableInt();
}

void TAddressInfoHelper::ResolveTypedCountries(IGCMDatabase &database)
{
  for (int type = 1; type <= AddressTypeCount; ++type) {
    const TSingleAddressInfo &address = Address(type);
    const TGCMBoundField &countryID = address.Field(Part::CountryID), &country = address.Field(Part::Country);
    // A name is resolved only when the ID is still the one from the start of editing and the
    // Country text has changed, that is, when a name was typed rather than an ID picked.
    if (countryID.NullableInt() != StartCountryID(type) || !country.Changed())
      continue;
    // An empty typed name resolves to the default country, and the user may be asked.
    const int resolved = database.ResolveCountryName(Trim(country.Text()), database.GetDefaultCountryID());
    if (countryID.NullableInt() != resolved)
      countryID.SetInt(resolved);
  }
}

void TAddressInfoHelper::Recompute(IGCMDatabase &database, const TGCMBoundField &fullName)
{
  ICountryTable &countries = database.CountryTable();
  const int mailingFrom = database.GetMailingFromCountryID();
  for (int type = 1; type <= AddressTypeCount; ++type) {
    const TSingleAddressInfo &address = Address(type);
    const auto field = [&](Part part) -> const TGCMBoundField & { return address.Field(part); };
    const int countryID = field(Part::CountryID).NullableInt().value_or(database.GetDefaultCountryID());
    const QString description = KivGCMCountryLookup::CountryDescription(countries, countryID);
    // An empty address is never deliverable; otherwise the existing flag is kept.
    const bool deliverable = !address.IsEmpty() && field(Part::AddressIsDeliverable).Bool();
    // Both fields are written only when either one differs, so an unchanged row is left untouched.
    if (field(Part::Country).Text() != description || field(Part::AddressIsDeliverable).Bool() != deliverable) {
      field(Part::Country).SetText(description);
      field(Part::AddressIsDeliverable).SetBool(deliverable);
    }

    const TAddressRec rec{countryID, fullName.Text(), field(Part::StreetAddress).Text(), field(Part::City).Text(),
                          field(Part::StateProvince).Text(), field(Part::PostalCode).Text()};
    const QString computed = KivGCMAddressBlock::AddressBlock(rec, countries, mailingFrom);
    QList<KivGCMCustomText::TPartChange> changes;
    // The six old-to-new pairs follow the order DeriveAddressBlock expects: full name, street,
    // city, state/province, postal code, country.
    changes.append({Trim(fullName.OldText()), Trim(fullName.Text())});
    for (Part part : {Part::StreetAddress, Part::City, Part::StateProvince, Part::PostalCode, Part::Country})
      changes.append({Trim(field(part).OldText()), Trim(field(part).Text())});
    const QStringList mustOccur = {rec.StreetAddress, rec.City, rec.StateProvince, rec.PostalCode};
    const KivGCMCustomText::TDerivedText block = KivGCMAddressBlock::DeriveAddressBlock(
        field(Part::AddressBlock).Text(), field(Part::AddressBlock).OldText(), field(Part::AddressBlockIsCustom).Bool(),
        computed, changes, mustOccur);
    field(Part::AddressBlock).SetText(block.value);
    field(Part::AddressBlockIsCustom).SetBool(block.isCustom);
  }
  RechooseMainAddress();
}

void TAddressInfoHelper::RechooseMainAddress()
{
  int stored = fMainAddressType.Int();
  if (stored < 1 || stored > AddressTypeCount)
    stored = 1;
  int chosen = stored;
  if (!Address(stored).Field(Part::AddressIsDeliverable).Bool()) {
    int firstDeliverable = 0, firstNonEmpty = 0;
    // Walking down from the last type leaves the lowest-numbered deliverable and non-empty types.
    // Example: if stored type 1 is not deliverable and types 2 and 3 are, the result is 2; if none
    // is deliverable but type 3 is non-empty, it is 3.
    for (int type = AddressTypeCount; type >= 1; --type) {
      if (Address(type).Field(Part::AddressIsDeliverable).Bool())
        firstDeliverable = type;
      if (!Address(type).IsEmpty())
        firstNonEmpty = type;
    }
    chosen = firstDeliverable ? firstDeliverable : firstNonEmpty ? firstNonEmpty : stored;
  }
  // The type is written every time, so a stored type out of range is replaced by a valid one.
  fMainAddressType.SetInt(chosen);
}

void TAddressInfoHelper::SetAddressPart(int addressType, TSingleAddressInfo::Part part, const QString &value)
{
  Check(part == Part::StreetAddress || part == Part::City || part == Part::StateProvince || part == Part::PostalCode,
        QStringLiteral("Internal Error: Unexpected Address Part."));
  const TSingleAddressInfo &address = Address(addressType);
  address.Field(part).SetText(value);
  // Any change to a text part sets deliverability from emptiness, so a non-empty address becomes
  // deliverable even if it was flagged otherwise.
  address.Field(Part::AddressIsDeliverable).SetBool(!address.IsEmpty());
}
