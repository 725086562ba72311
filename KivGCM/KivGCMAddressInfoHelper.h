#pragma once

#include "KivGCM/KivGCMSingleAddressInfo.h"

#include <memory>
#include <optional>

class IContactTable;
class IGCMDatabase;

// The three postal addresses of a contact and the choice of the mailing address: start of
// editing, typed country names, address blocks on save, and the setters of the entry controls.
class TAddressInfoHelper
{
public:
  static constexpr int AddressTypeCount = 3;

  explicit TAddressInfoHelper(IContactTable &table);

  // Address type 1 to 3, else "Internal Error: Unexpected Address Type.".
  const TSingleAddressInfo &Address(int addressType) const;
  // The stored MainAddressType; outside 1 to 3 it is an internal error.
  int MainAddressType() const;
  // The CountryID of the mailing address (an unset type counts as 1), or the default country
  // when that address has none.
  int MainAddressCountryID(int defaultCountryID) const;

  // After edit or insert: addresses without a country get the default; each CountryID is remembered.
  void StartEditing(int defaultCountryID);
  // Save step 1: a Country text typed in this edit over an unchanged CountryID is resolved.
  void ResolveTypedCountries(IGCMDatabase &database);
  // Save step 3: country texts, deliverable flags, address blocks and the mailing address.
  void Recompute(IGCMDatabase &database, const TGCMBoundField &fullName);

  // Entry-control setter: sets street, city, state/province or postal code, and marks the
  // address deliverable exactly when it is not empty.
  void SetAddressPart(int addressType, TSingleAddressInfo::Part part, const QString &value);

private:
  std::optional<int> StartCountryID(int addressType) const;
  void RechooseMainAddress();

  std::unique_ptr<TSingleAddressInfo> fAddresses[AddressTypeCount];
  TGCMBoundField fMainAddressType;
  bool fEditing = false;
  std::optional<int> fStartCountryIDs[AddressTypeCount];
};
