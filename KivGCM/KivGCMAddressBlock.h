#pragma once

#include "KivGCM/KivGCMCustomText.h"

#include <QString>

class ICountryTable;

// One postal address as the address formatter takes it.
struct TAddressRec {
  int CountryID = 0;
  QString FullName;
  QString StreetAddress;
  QString City;
  QString StateProvince;
  QString PostalCode;
};

namespace KivGCMAddressBlock {

// An address is empty when street, city, state/province and postal code are all empty
// after trimming; its country does not count.
bool IsAddressEmpty(const QString &street, const QString &city, const QString &stateProvince, const QString &postalCode);

// The printable block: "" for an empty address, else the country's AddressFormat with the
// country's and-word. The Country variable is the country's Description, or empty when the
// address is in the mailing-from country.
QString AddressBlock(const TAddressRec &address, ICountryTable &countries, int mailingFromCountryID);

// The line put in front of a custom block that no longer shows a part of its address.
QString InspectionLine();

// The block an address takes on save, from its stored block, the block when editing began,
// the AddressBlockIsCustom flag and the computed block. A custom block is trimmed, its line
// breaks made CR LF and its old inspection line dropped; it is patched with Parts (full
// name, street, city, state/province, postal code, country), and gets the inspection line
// when one of the non-empty texts of MustOccur (street, city, state/province, postal code) no
// longer occurs in it.
KivGCMCustomText::TDerivedText DeriveAddressBlock(const QString &stored, const QString &old, bool isCustom,
                                                  const QString &computed, const QList<KivGCMCustomText::TPartChange> &parts,
                                                  const QStringList &mustOccur);

} // namespace KivGCMAddressBlock
