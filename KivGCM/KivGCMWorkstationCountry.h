#pragma once

#include "KivGCM/KivGCMCountryRow.h"

#include <QLocale>

// The workstation's default country, used before a database exists: the CountryID setting
// when it is set and not 0; else the country whose alpha-2 code is the locale's territory
// ("US" when the locale names none); else 840.
int GetWorkstationDefaultCountryID(int settingCountryID, const QLocale &locale, const QList<TGCMCountryRow> &countries);

// The same from the "CountryID" workstation setting, Locale and the shipped data.
int GetWorkstationDefaultCountryID(const QLocale &locale);
// The same with the system locale.
int GetWorkstationDefaultCountryID();
