#pragma once

#include "KivGCM/KivGCMBoundField.h"

class IContactTable;

// The columns of one postal address of a contact (Home, Business or Other).
class TSingleAddressInfo
{
public:
  enum Part { StreetAddress, City, StateProvince, PostalCode, Country, AddressBlock, CountryID,
              AddressIsDeliverable, AddressBlockIsCustom, PartCount };

  // Type 1 Home, 2 Business, 3 Other; else "Internal Error: Unexpected Address Type.".
  static QString Prefix(int addressType);
  static QString PartColumn(int part);
  static QString DisplayLabel(int addressType, int part);

  TSingleAddressInfo(IContactTable &table, int addressType);

  int AddressType() const { return fType; }
  const TGCMBoundField &Field(int part) const { return fFields[part]; }
  // Street, city, state/province and postal code all empty after trimming.
  bool IsEmpty() const;

private:
  int fType;
  TGCMBoundField fFields[PartCount];
};
