#include "KivGCM/KivGCMSingleAddressInfo.h"

#include "KivGCM/KivGCMAddressBlock.h"
#include "KivVCL/KivError.h"

#include <QObject>

// This gives the untranslated column prefix, so address type 2 with part City binds
// "BusinessCity". Only types 1 to 3 are accepted.
QString TSingleAddressInfo::Prefix(int addressType)
{
  switch (addressType) {
  case 1: return QStringLiteral("Home");
  case 2: return QStringLiteral("Business");
  case 3: return QStringLiteral("Other");
  default: throw EKivError(QStringLiteral("Internal Error: Unexpected Address Type."));
  }
}

QString TSingleAddressInfo::PartColumn(int part)
{
  // Indexed by the part enum, so the order must match it; no range check is made.
  static const char *const columns[PartCount] = {"StreetAddress", "City", "StateProvince", "PostalCode", "Country",
                                                 "AddressBlock", "CountryID", "AddressIsDeliverable", "AddressBlockIsCustom"};
  return QLatin1String(columns[part]);
}

QString TSingleAddressInfo::DisplayLabel(int addressType, int part)
{
  QString prefix;
  switch (addressType) {
  case 1: prefix = QObject::tr("Home"); break;
  case 2: prefix = QObject::tr("Business"); break;
  case 3: prefix = QObject::tr("Other"); break;
  // Any other type reaches Prefix only so that it throws the address-type error.
  default: Prefix(addressType);
  }
  switch (part) {
  case StreetAddress: return prefix + QLatin1Char(' ') + QObject::tr("Street Address");
  case City: return prefix + QLatin1Char(' ') + QObject::tr("City");
  case StateProvince: return prefix + QLatin1Char(' ') + QObject::tr("State/Province");
  case PostalCode: return prefix + QLatin1Char(' ') + QObject::tr("ZIP/Postal Code");
  case Country: return prefix + QLatin1Char(' ') + QObject::tr("Country/Region");
  case AddressBlock: return prefix + QLatin1Char(' ') + QObject::tr("Address Block");
  case CountryID: return prefix + QLatin1Char(' ') + QObject::tr("Country ID");
  case AddressIsDeliverable: return prefix + QLatin1Char(' ') + QObject::tr("Address Is Deliverable");
  // The default branch answers AddressBlockIsCustom and any other part value.
  default: return prefix + QLatin1Char(' ') + QObject::tr("Address Block Is Custom");
  }
}

// Every part is bound to prefix plus part column, so the fields hold all PartCount columns of one
// address type.
TSingleAddressInfo::TSingleAddressInfo(IContactTable &table, int addressType) : fType(addressType)
{
  const QString prefix = Prefix(addressType);
  for (int part = 0; part < PartCount; ++part)
    fFields[part] = TGCMBoundField(table, prefix + PartColumn(part));
}

bool TSingleAddressInfo::IsEmpty() const
{
  // Only street, city, state and postal code decide emptiness, so an address with just a country
  // or an address block still counts as empty.
  return KivGCMAddressBlock::IsAddressEmpty(fFields[StreetAddress].Text(), fFields[City].Text(), fFields[StateProvince].Text(),
                                            fFields[PostalCode].Text());
}
