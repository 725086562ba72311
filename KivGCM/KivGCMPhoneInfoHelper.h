#pragma once

#include "KivGCM/KivGCMBoundField.h"
#include "KivGCM/KivGCMPhoneTypes.h"

#include <array>

class IContactTable;
class IGCMDatabase;

// The nineteen phones of a contact: their display form, countries and operational marks on
// save, the choice of the main phone, and the setter of the entry controls.
class TPhoneInfoHelper
{
public:
  explicit TPhoneInfoHelper(IContactTable &table);

  const TGCMBoundField &Text(int phoneType) const;
  const TGCMBoundField &IsOperational(int phoneType) const;
  const TGCMBoundField &CountryID(int phoneType) const;
  // The stored MainPhoneType (a null counts as 0); above 18 it is an internal error.
  int MainPhoneType() const;

  // Save step 4.
  void Recompute(IGCMDatabase &database, int mainAddressCountryID);
  // Entry-control setter: a different, non-empty text also marks the phone operational.
  void SetPhoneText(int phoneType, const QString &text);

private:
  struct Phone {
    TGCMBoundField text, isOperational, countryID;
  };
  const Phone &At(int phoneType) const;
  void RecomputePhone(const Phone &phone, IGCMDatabase &database, int mainAddressCountryID);

  std::array<Phone, KivGCMPhoneTypes::PhoneTypeCount> fPhones;
  TGCMBoundField fMainPhoneType;
};
