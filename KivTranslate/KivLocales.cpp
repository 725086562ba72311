/*
 * Answers locale lookups from one fixed table of Windows locales. Each lookup scans LocaleRows in
 * order: by locale id, or by a POSIX name split into language and territory, or by the first
 * locale variable set in the environment. Table order matters in two ways. The first row of a
 * language is the fallback for its unlisted territories, and the very first row (en_US) is the
 * fallback for everything unknown.
 */
#include "KivTranslate/KivLocales.h"

#include <QtGlobal>

namespace {

// One table row; CodePage 0 marks a language without an ANSI code page, as in the hi_IN row.
struct TLocaleRow {
  const char *PosixName;
  quint16 Lcid;
  const char *Abbreviation;
  const char *EnglishName;
  quint16 CodePage;
};

// The first row of a language is its primary locale.
constexpr TLocaleRow LocaleRows[] = {
    {"en_US", 0x0409, "ENU", "English", 1252},    {"en_GB", 0x0809, "ENG", "English", 1252},
    {"en_AU", 0x0C09, "ENA", "English", 1252},    {"en_CA", 0x1009, "ENC", "English", 1252},
    {"en_NZ", 0x1409, "ENZ", "English", 1252},    {"en_IE", 0x1809, "ENI", "English", 1252},
    {"de_DE", 0x0407, "DEU", "German", 1252},     {"de_CH", 0x0807, "DES", "German", 1252},
    {"de_AT", 0x0C07, "DEA", "German", 1252},     {"de_LU", 0x1007, "DEL", "German", 1252},
    {"fr_FR", 0x040C, "FRA", "French", 1252},     {"fr_BE", 0x080C, "FRB", "French", 1252},
    {"fr_CA", 0x0C0C, "FRC", "French", 1252},     {"fr_CH", 0x100C, "FRS", "French", 1252},
    {"it_IT", 0x0410, "ITA", "Italian", 1252},    {"it_CH", 0x0810, "ITS", "Italian", 1252},
    {"es_ES", 0x0C0A, "ESN", "Spanish", 1252},    {"es_MX", 0x080A, "ESM", "Spanish", 1252},
    {"pt_BR", 0x0416, "PTB", "Portuguese", 1252}, {"pt_PT", 0x0816, "PTG", "Portuguese", 1252},
    {"nl_NL", 0x0413, "NLD", "Dutch", 1252},      {"nl_BE", 0x0813, "NLB", "Dutch", 1252},
    {"da_DK", 0x0406, "DAN", "Danish", 1252},     {"sv_SE", 0x041D, "SVE", "Swedish", 1252},
    {"nb_NO", 0x0414, "NOR", "Norwegian", 1252},  {"no_NO", 0x0414, "NOR", "Norwegian", 1252},
    {"nn_NO", 0x0814, "NON", "Norwegian", 1252},  {"fi_FI", 0x040B, "FIN", "Finnish", 1252},
    {"is_IS", 0x040F, "ISL", "Icelandic", 1252},  {"ca_ES", 0x0403, "CAT", "Catalan", 1252},
    {"pl_PL", 0x0415, "PLK", "Polish", 1250},     {"cs_CZ", 0x0405, "CSY", "Czech", 1250},
    {"sk_SK", 0x041B, "SKY", "Slovak", 1250},     {"hu_HU", 0x040E, "HUN", "Hungarian", 1250},
    {"sl_SI", 0x0424, "SLV", "Slovenian", 1250},  {"hr_HR", 0x041A, "HRV", "Croatian", 1250},
    {"ro_RO", 0x0418, "ROM", "Romanian", 1250},   {"ru_RU", 0x0419, "RUS", "Russian", 1251},
    {"uk_UA", 0x0422, "UKR", "Ukrainian", 1251},  {"bg_BG", 0x0402, "BGR", "Bulgarian", 1251},
    {"el_GR", 0x0408, "ELL", "Greek", 1253},      {"tr_TR", 0x041F, "TRK", "Turkish", 1254},
    {"he_IL", 0x040D, "HEB", "Hebrew", 1255},     {"ar_SA", 0x0401, "ARA", "Arabic", 1256},
    {"et_EE", 0x0425, "ETI", "Estonian", 1257},   {"lv_LV", 0x0426, "LVI", "Latvian", 1257},
    {"lt_LT", 0x0427, "LTH", "Lithuanian", 1257}, {"vi_VN", 0x042A, "VIT", "Vietnamese", 1258},
    {"th_TH", 0x041E, "THA", "Thai", 874},        {"ja_JP", 0x0411, "JPN", "Japanese", 932},
    {"zh_CN", 0x0804, "CHS", "Chinese", 936},     {"zh_TW", 0x0404, "CHT", "Chinese", 950},
    {"zh_HK", 0x0C04, "ZHH", "Chinese", 950},     {"ko_KR", 0x0412, "KOR", "Korean", 949},
    {"id_ID", 0x0421, "IND", "Indonesian", 1252}, {"ms_MY", 0x043E, "MSL", "Malay", 1252},
    {"hi_IN", 0x0439, "HIN", "Hindi", 0},
};

// The row's strings are plain ASCII, so reading them as Latin-1 gives the same text.
TKivLocaleInfo Info(const TLocaleRow &row)
{
  return {row.Lcid, QString::fromLatin1(row.Abbreviation), QString::fromLatin1(row.EnglishName), row.CodePage};
}

// The fallback relies on en_US staying the table's first row.
const TLocaleRow &UnitedStates() { return LocaleRows[0]; }

} // namespace

TKivLocaleInfo LocaleForPosixName(const QString &name)
{
  // language[_TERRITORY][.codeset][@modifier]
  const QString base = name.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
  // The language is lowered and the territory raised to match the table's spelling. For example,
  // "DE_de.UTF-8@euro" gives base "DE_de" and then "de_DE".
  const QString language = base.section(QLatin1Char('_'), 0, 0).toLower();
  const QString territory = base.section(QLatin1Char('_'), 1, 1).toUpper();
  // Without a territory the wanted name ends in "_", such as "de_", and matches no row, so only
  // the primary-locale fallback can apply.
  const QString wanted = language + QLatin1Char('_') + territory;
  const TLocaleRow *primary = nullptr;
  // An exact match wins even after a primary has been noted: "en_GB" returns its own row although
  // "en_US" was seen first.
  for (const TLocaleRow &row : LocaleRows) {
    const QString rowName = QString::fromLatin1(row.PosixName);
    if (rowName == wanted)
      return Info(row);
    // The first row whose language part matches becomes the primary. "C" and "POSIX" lower to
    // languages no row has, and an empty language never picks one, so these fall to United States.
    if (!primary && !language.isEmpty() && rowName.section(QLatin1Char('_'), 0, 0) == language)
      primary = &row;
  }
  return Info(primary ? *primary : UnitedStates());
}

std::optional<TKivLocaleInfo> LocaleForLcid(quint16 lcid)
{
  // Where two rows share an id (0x0414 for nb_NO and no_NO), the first in the table is answered;
  // both rows carry the same data.
  for (const TLocaleRow &row : LocaleRows)
    if (row.Lcid == lcid)
      return Info(row);
  return std::nullopt;
}

TKivLocaleInfo CurrentLocale()
{
  // The first non-empty variable decides even when its value is unknown: LC_ALL="C" gives English
  // (United States) although LANG may name German.
  for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty())
      return LocaleForPosixName(value);
  }
  return Info(UnitedStates());
}
