#pragma once

#include <QString>
#include <optional>

// The Windows locales of the languages a translation can be made for: a POSIX locale name
// (language_TERRITORY) maps to its locale id, the three-letter abbreviation that names
// language files ("Vanto.DEU"), the language's English name and its ANSI code page.

struct TKivLocaleInfo {
  quint16 Lcid = 0;
  QString Abbreviation; // three letters, "DEU"
  QString EnglishName;  // the language's, "German"
  quint16 CodePage = 0; // 0: the language has no ANSI code page
};

// "de_DE.UTF-8" -> 0x0407 DEU; the codeset and modifier are ignored. A language whose
// territory is not listed gets its primary locale ("de_LI" and "de" -> 0x0407); "C",
// "POSIX", an empty name and an unknown language get English (United States), 0x0409.
TKivLocaleInfo LocaleForPosixName(const QString &name);
std::optional<TKivLocaleInfo> LocaleForLcid(quint16 lcid);
// The locale of the messages: the environment's LC_ALL, else LC_MESSAGES, else LANG.
TKivLocaleInfo CurrentLocale();
