#pragma once

#include "KivGCM/KivGCMBoundField.h"

#include <array>

class IContactTable;
class ICountryTable;
struct TNameRec;

// The name columns of a contact table and their recomputation on save: whether the contact
// is an organisation, the spouse's family name, the four derived names with their IsCustom
// flags, and the journal name.
class TNameInfoHelper
{
public:
  enum Field {
    OrganizationName, Title, GivenName, MiddleName, FamilyName, Suffix,
    SpouseTitle, SpouseGivenName, SpouseMiddleName, SpouseFamilyName,
    FileAs, ShortName, Greeting, FullName, IsOrganization,
    FileAsIsCustom, ShortNameIsCustom, GreetingIsCustom, FullNameIsCustom,
    FieldCount
  };
  static QString FieldName(int field);
  static QString DisplayLabel(int field);

  explicit TNameInfoHelper(IContactTable &table);

  const TGCMBoundField &Field(int field) const { return fFields.at(field); }
  // The row's name parts with CountryID as the country.
  TNameRec NameRec(int countryID) const;
  // Recomputes the organisation flag, the spouse's family name and the derived names.
  void Recompute(ICountryTable &countries, int mainAddressCountryID);
  // Sets JournalName when it is empty (when the table has the column).
  void FillJournalName();

private:
  std::array<TGCMBoundField, FieldCount> fFields;
  TGCMBoundField fJournalName;
};
