/*
 * Derives a contact's display names from a TNameRec: file-as, short name, the country-driven
 * greeting and full name, and a journal key. Every public formatter first trims the record and
 * returns OrganizationName unchanged for an organisation. Greeting and FullName share
 * CountryNameFormat, which looks up the record's country and fills that country's format string
 * with the name parts and the country's and-word.
 */
#include "KivGCM/KivGCMNameFormat.h"

#include "KivGCM/ICountryInfo.h"
#include "KivGCM/KivGCMCountryLookup.h"
#include "KivGCM/KivGCMFormatLang.h"
#include "KivGCM/KivGCMText.h"

using KivGCMText::AppendWithSeparator;
using KivGCMText::Join;

namespace KivGCMNameFormat {

namespace {

const QString And = QStringLiteral(" and ");
const QString Blank = QStringLiteral(" ");

// Exposes each individual name part under its field name, so a country format string can refer to
// it by that name.
TGCMFormatVariables NameVariables(const TNameRec &r)
{
  TGCMFormatVariables variables;
  variables.Set(QStringLiteral("Title"), r.Title);
  variables.Set(QStringLiteral("GivenName"), r.GivenName);
  variables.Set(QStringLiteral("MiddleName"), r.MiddleName);
  variables.Set(QStringLiteral("FamilyName"), r.FamilyName);
  variables.Set(QStringLiteral("Suffix"), r.Suffix);
  variables.Set(QStringLiteral("SpouseTitle"), r.SpouseTitle);
  variables.Set(QStringLiteral("SpouseGivenName"), r.SpouseGivenName);
  variables.Set(QStringLiteral("SpouseMiddleName"), r.SpouseMiddleName);
  variables.Set(QStringLiteral("SpouseFamilyName"), r.SpouseFamilyName);
  return variables;
}

enum class NameFormat { Greeting, FullName };

// The organisation check comes before the country lookup, so an organisation never touches the
// country table. Greeting and FullName differ only in which of the country's two format strings is
// chosen.
QString CountryNameFormat(const TNameRec &name, ICountryTable &countries, NameFormat which)
{
  const TNameRec r = name.Trimmed();
  if (r.IsOrganization)
    return r.OrganizationName;
  const ICountryInfo &country = KivGCMCountryLookup::LocateCountry(countries, r.CountryID);
  const QString format = which == NameFormat::Greeting ? country.GetGreetingFormat() : country.GetFullNameFormat();
  return EvaluateFormat(format, NameVariables(r), country.GetAndWord());
}

} // namespace

QString FileAs(const TNameRec &name)
{
  const TNameRec r = name.Trimmed();
  if (r.IsOrganization)
    return r.OrganizationName;
  QString text = r.FamilyName;
  AppendWithSeparator(text, QStringLiteral(", "), Join(r.GivenName, r.SpouseGivenName, And));
  // The spouse's family name is shown only when it is non-empty and differs from FamilyName. For
  // example, "Smith" with spouse "Smith" adds nothing, while spouse "Jones" adds " (Jones)".
  if (!r.SpouseFamilyName.isEmpty() && r.SpouseFamilyName != r.FamilyName)
    AppendWithSeparator(text, Blank, QLatin1Char('(') + r.SpouseFamilyName + QLatin1Char(')'));
  return text;
}

QString ShortName(const TNameRec &name)
{
  const TNameRec r = name.Trimmed();
  if (r.IsOrganization)
    return r.OrganizationName;
  // With one shared family name, the given names are joined and the family name follows once. With
  // two family names, each given name is paired with its own family name before the two are joined
  // with " and ".
  if (r.SpouseFamilyName.isEmpty() || r.SpouseFamilyName == r.FamilyName) {
    QString text = Join(r.GivenName, r.SpouseGivenName, And);
    AppendWithSeparator(text, Blank, r.FamilyName);
    return text;
  }
  QString first = r.GivenName, second = r.SpouseGivenName;
  AppendWithSeparator(first, Blank, r.FamilyName);
  AppendWithSeparator(second, Blank, r.SpouseFamilyName);
  return Join(first, second, And);
}

QString Greeting(const TNameRec &name, ICountryTable &countries)
{
  return CountryNameFormat(name, countries, NameFormat::Greeting);
}

QString FullName(const TNameRec &name, ICountryTable &countries)
{
  return CountryNameFormat(name, countries, NameFormat::FullName);
}

QString JournalName(const TNameRec &name)
{
  const TNameRec r = name.Trimmed();
  // An individual without a GivenName gets "_" and the FamilyName, because left(1) of an empty
  // string is empty. The result is then cut to JournalNameWidth.
  const QString text = r.IsOrganization ? r.OrganizationName : r.GivenName.left(1) + QLatin1Char('_') + r.FamilyName;
  return KivGCMText::CutToWidth(text, JournalNameWidth);
}

} // namespace KivGCMNameFormat
