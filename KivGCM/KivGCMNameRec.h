#pragma once

#include <QString>

// The name parts of a contact as the name formatters take them.
struct TNameRec {
  int CountryID = 0; // the country of the mailing address
  bool IsOrganization = false;
  QString OrganizationName;
  QString Title;
  QString GivenName;
  QString MiddleName;
  QString FamilyName;
  QString Suffix;
  QString SpouseTitle;
  QString SpouseGivenName;
  QString SpouseMiddleName;
  QString SpouseFamilyName;

  // The same record with every part trimmed.
  TNameRec Trimmed() const;
};
