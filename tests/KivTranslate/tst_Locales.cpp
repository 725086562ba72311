/*
 * Checks how POSIX locale names and the locale environment map to locale records, each holding an
 * LCID, a three-letter abbreviation, an English language name and a code page.
 */
#include "KivTranslate/KivLocales.h"
#include "tests/KivTranslate/LocaleEnvironment.h"

#include <gtest/gtest.h>

TEST(Locales, PosixNames)
{
  struct Case {
    const char *Name;
    quint16 Lcid;
    const char *Abbreviation;
    const char *EnglishName;
    quint16 CodePage;
  } cases[] = {
      {"de_DE.UTF-8", 0x0407, "DEU", "German", 1252},
      {"de_DE@euro", 0x0407, "DEU", "German", 1252},
      {"de_CH", 0x0807, "DES", "German", 1252},
      {"de", 0x0407, "DEU", "German", 1252},
      {"de_LI.UTF-8", 0x0407, "DEU", "German", 1252}, // a territory not listed: the primary locale
      {"en_GB.ISO-8859-1", 0x0809, "ENG", "English", 1252},
      {"en_US", 0x0409, "ENU", "English", 1252},
      {"fr_FR", 0x040C, "FRA", "French", 1252},
      {"pl_PL.UTF-8", 0x0415, "PLK", "Polish", 1250},
      {"ja_JP.eucJP", 0x0411, "JPN", "Japanese", 932},
      {"zh", 0x0804, "CHS", "Chinese", 936},
      {"zh_TW.Big5", 0x0404, "CHT", "Chinese", 950},
      {"C", 0x0409, "ENU", "English", 1252},
      {"C.UTF-8", 0x0409, "ENU", "English", 1252},
      {"POSIX", 0x0409, "ENU", "English", 1252},
      {"", 0x0409, "ENU", "English", 1252},
      {"xx_YY", 0x0409, "ENU", "English", 1252}, // an unknown language
  };
  // The codeset after '.' and the modifier after '@' do not change the result. A listed territory
  // picks its own record, and an unlisted one falls back to the language's primary record. C,
  // POSIX, the empty name and unknown languages all give the 0x0409 record.
  for (const Case &c : cases) {
    const TKivLocaleInfo info = LocaleForPosixName(QString::fromLatin1(c.Name));
    EXPECT_EQ(info.Lcid, c.Lcid) << c.Name;
    EXPECT_EQ(info.Abbreviation, QString::fromLatin1(c.Abbreviation)) << c.Name;
    EXPECT_EQ(info.EnglishName, QString::fromLatin1(c.EnglishName)) << c.Name;
    EXPECT_EQ(info.CodePage, c.CodePage) << c.Name;
  }
  // LocaleForLcid finds a record by its code and gives no value for a code it does not know.
  EXPECT_EQ(LocaleForLcid(0x0807)->Abbreviation, QStringLiteral("DES"));
  EXPECT_FALSE(LocaleForLcid(0x7777).has_value());
}

TEST(Locales, CurrentLocaleFromTheEnvironment)
{
  // Set takes three settings. The steps show that a non-empty earlier setting overrides the later
  // ones, and that all three empty fall back to 0x0409.
  const LocaleEnvironment environment;
  LocaleEnvironment::Set("", "", "");
  EXPECT_EQ(CurrentLocale().Lcid, 0x0409);
  LocaleEnvironment::Set("", "", "fr_FR.UTF-8");
  EXPECT_EQ(CurrentLocale().Lcid, 0x040C);
  LocaleEnvironment::Set("", "de_CH.UTF-8", "fr_FR.UTF-8");
  EXPECT_EQ(CurrentLocale().Lcid, 0x0807);
  LocaleEnvironment::Set("it_IT", "de_CH.UTF-8", "fr_FR.UTF-8");
  EXPECT_EQ(CurrentLocale().Lcid, 0x0410);
}
