/*
 * Returns a copy with every name string trimmed, while CountryID and IsOrganization are copied
 * unchanged.
 */
#include "KivGCM/KivGCMNameRec.h"

#include "KivGCM/KivGCMText.h"

TNameRec TNameRec::Trimmed() const
{
  using KivGCMText::Trim;
  TNameRec r = *this;
  for (QString *part : {&r.OrganizationName, &r.Title, &r.GivenName, &r.MiddleName, &r.FamilyName, &r.Suffix, &r.SpouseTitle,
                        &r.SpouseGivenName, &r.SpouseMiddleName, &r.SpouseFamilyName})
    *part = Trim(*part);
  return r;
}
