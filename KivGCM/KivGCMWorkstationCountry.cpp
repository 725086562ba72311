/*
 * Picks the workstation's default country ID: first a saved setting, then the locale's territory
 * matched against a country list, then 840. The overloads supply the setting, the shipped rows and
 * the system locale.
 */
#include "KivGCM/KivGCMWorkstationCountry.h"

#include "KivGCM/KivGCMShippedCountries.h"
#include "KivVCL/KivWorkstationSettings.h"

int GetWorkstationDefaultCountryID(int settingCountryID, const QLocale &locale, const QList<TGCMCountryRow> &countries)
{
  constexpr int UnitedStates = 840;
  // Any nonzero setting wins, even one that matches no listed country.
  if (settingCountryID != 0)
    return settingCountryID;
  QString territory;
  if (locale.territory() != QLocale::AnyTerritory)
    territory = QLocale::territoryToCode(locale.territory());
  if (territory.isEmpty())
    territory = QStringLiteral("US");
  for (const TGCMCountryRow &country : countries)
    if (country.ISO3166Alpha2Code.compare(territory, Qt::CaseInsensitive) == 0)
      return country.CountryID;
  return UnitedStates;
}

int GetWorkstationDefaultCountryID(const QLocale &locale)
{
  const TKivWorkstationSettings settings;
  return GetWorkstationDefaultCountryID(settings->value(QStringLiteral("CountryID"), 0).toInt(), locale, KivGCMShippedCountries::Rows());
}

int GetWorkstationDefaultCountryID() { return GetWorkstationDefaultCountryID(QLocale::system()); }
