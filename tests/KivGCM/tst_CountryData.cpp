/*
 * Pins the shipped country data in several ways. It checks the raw CSV's encoding, line breaks and
 * header, plus the row count, order and per-column limits. It also checks the counts of distinct
 * formats, the exact text of the most common formats, and that every format passes the store
 * check. The workstation default country rule is tested here too, and a hand-made CSV exercises
 * quoting and single-byte reading. The counts asserted are facts of the shipped file, so editing
 * the data means updating them.
 */
#include "KivGCM/KivGCMFormatLang.h"
#include "KivGCM/KivGCMShippedCountries.h"
#include "KivGCM/KivGCMWorkstationCountry.h"
#include "KivVCL/KivError.h"

#include <gtest/gtest.h>
#include <QSet>

namespace {

const QList<TGCMCountryRow> &Rows() { return KivGCMShippedCountries::Rows(); }

// Linear search by ID. It throws rather than returning a dangling reference, so an unknown ID
// fails the test.
const TGCMCountryRow &Row(int countryID)
{
  for (const TGCMCountryRow &row : Rows())
    if (row.CountryID == countryID)
      return row;
  throw std::logic_error("no such country");
}

TEST(ShippedCountryData, IsWindows1252WithCrLfAndTheHeader)
{
  const QByteArray bytes = KivGCMShippedCountries::Csv();
  // The file must open with exactly this eleven-column header followed by CR LF. A shorter header
  // is refused, as tested below.
  EXPECT_TRUE(bytes.startsWith("CountryID,Description,AltName,Code,ISO3166Alpha2Code,AOA,PhoneCountryCode,AndWord,"
                               "GreetingFormat,FullNameFormat,AddressFormat\r\n"));
  // Every line break is CR LF.
  EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
  // Equal counts of LF, CR and CR LF mean there is no lone CR or LF anywhere in the file.
  EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n"));
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  // Single bytes: the accented letter of Côte d'Ivoire is the one byte 0xF4.
  EXPECT_TRUE(bytes.contains("C\xF4te d'Ivoire"));
  // Together with the check above, this requires the accented letter to be stored as one byte. The
  // parsed description must still come out as the proper text.
  EXPECT_FALSE(bytes.contains("\xC3\xB4"));
  EXPECT_EQ(Row(384).Description, QString::fromUtf8("Côte d'Ivoire"));
}

TEST(ShippedCountryData, HoldsTheRowsInCountryIDOrder)
{
  // 239 rows running from ID 4 to ID 894. The strict less-than in the loop also proves IDs are
  // unique.
  ASSERT_EQ(Rows().size(), 239);
  EXPECT_EQ(Rows().first().CountryID, 4);
  EXPECT_EQ(Rows().last().CountryID, 894);
  for (qsizetype i = 1; i < Rows().size(); ++i)
    EXPECT_LT(Rows().at(i - 1).CountryID, Rows().at(i).CountryID);

  // The trailing underscore is needed because "and" is a C++ alternative token.
  int altNames = 0, and_ = 0, y = 0;
  QSet<QString> greetings, fullNames, addresses, codes, alpha2;
  for (const TGCMCountryRow &row : Rows()) {
    // Each bool adds 0 or 1, so these lines count matching rows.
    altNames += !row.AltName.isEmpty();
    and_ += row.AndWord == "and";
    y += row.AndWord == "y";
    greetings.insert(row.GreetingFormat);
    fullNames.insert(row.FullNameFormat);
    addresses.insert(row.AddressFormat);
    codes.insert(row.Code);
    alpha2.insert(row.ISO3166Alpha2Code);
    // Streaming the CountryID names the failing row in the output.
    EXPECT_EQ(row.Code.size(), 3) << row.CountryID;
    EXPECT_EQ(row.ISO3166Alpha2Code.size(), 2) << row.CountryID;
    EXPECT_LE(row.Description.size(), 50) << row.CountryID;
    EXPECT_LE(row.AltName.size(), 50) << row.CountryID;
    EXPECT_GT(row.PhoneCountryCode, 0) << row.CountryID;
    // AOA must be one of these fourteen codes.
    EXPECT_TRUE(QStringList({"ACC", "AEC", "ASO", "AUS", "EEO", "EWO", "FEO", "FFC", "FWO", "LAC", "MEO", "NEZ", "SOP", "UNK"})
                    .contains(row.AOA)) << row.CountryID;
  }
  // Sixteen rows have an alternate name. The and-word is "and" in 204 rows and "y" in 35, which
  // together cover all 239. Only 3 greeting, 7 full-name and 18 address formats are distinct,
  // while codes and alpha-2 codes are all unique.
  EXPECT_EQ(altNames, 16);
  EXPECT_EQ(and_, 204);
  EXPECT_EQ(y, 35);
  EXPECT_EQ(greetings.size(), 3);
  EXPECT_EQ(fullNames.size(), 7);
  EXPECT_EQ(addresses.size(), 18);
  EXPECT_EQ(codes.size(), 239);
  EXPECT_EQ(alpha2.size(), 239);
}

TEST(ShippedCountryData, TellingRows)
{
  struct Telling {
    int id;
    const char *description, *altName, *code, *alpha2, *aoa;
    int phone;
    const char *andWord;
  };
  // A sample of rows checked field by field. 840 is the one with an alternate name.
  for (const Telling &t : {Telling{4, "Afghanistan", "", "AFG", "AF", "MEO", 93, "and"},
                           Telling{276, "Germany", "", "DEU", "DE", "EWO", 49, "and"},
                           Telling{392, "Japan", "", "JPN", "JP", "AEC", 81, "and"},
                           Telling{484, "Mexico", "", "MEX", "MX", "LAC", 52, "y"},
                           Telling{756, "Switzerland", "", "CHE", "CH", "EWO", 41, "and"},
                           Telling{840, "United States of America", "USA (United States)", "USA", "US", "UNK", 1, "and"}}) {
    const TGCMCountryRow &row = Row(t.id);
    EXPECT_EQ(row.Description, t.description);
    EXPECT_EQ(row.AltName, t.altName);
    EXPECT_EQ(row.Code, t.code);
    EXPECT_EQ(row.ISO3166Alpha2Code, t.alpha2);
    EXPECT_EQ(row.AOA, t.aoa);
    EXPECT_EQ(row.PhoneCountryCode, t.phone);
    EXPECT_EQ(row.AndWord, t.andWord);
  }
  // Row 4's three formats written out: CR LF ends each line and a blank line separates sections.
  const QString greeting = QStringLiteral(
      "[ Missing_a_FirstName ] (((SpouseTitle <> '') and (SpouseGivenName = '')) or (GivenName = '')):\r\n"
      "Title and SpouseTitle + ' ' + FamilyName;\r\n\r\n[ Default ]\r\nGivenName and SpouseGivenName;");
  const QString fullName = QStringLiteral(
      "[ Different_Last_Name ] ((SpouseFamilyName <> '') and (SpouseFamilyName <> FamilyName)):\r\n"
      "(Title + ' ' + GivenName + ' ' + MiddleName + ' ' + FamilyName + ' ' + Suffix) and (SpouseTitle + ' ' + SpouseGivenName + ' ' + SpouseMiddleName + ' ' + SpouseFamilyName);\r\n\r\n"
      "[ Missing_Spouse_Title ] ((SpouseGivenName <> '') and (SpouseTitle = '')):\r\n"
      "(GivenName + ' ' + MiddleName) and (SpouseGivenName + ' ' + SpouseMiddleName) + ' ' + FamilyName;\r\n\r\n"
      "[ Default ]\r\nTitle and SpouseTitle + ' ' + GivenName + ' ' + MiddleName + ' ' + FamilyName + ' ' + Suffix;");
  const QString address = QStringLiteral(
      "[ If_No_City_Or_StateProvince ] (City = '') or (StateProvince = '') :\r\n"
      "FullName + CRLF + StreetAddress + CRLF + City + StateProvince + '  ' + PostalCode + CRLF + Country;\r\n\r\n"
      "[ Default ]\r\nFullName + CRLF + StreetAddress + CRLF + City + ', ' + StateProvince + '  ' + PostalCode + CRLF + Country;");
  EXPECT_EQ(Row(4).GreetingFormat, greeting);
  EXPECT_EQ(Row(4).FullNameFormat, fullName);
  EXPECT_EQ(Row(4).AddressFormat, address);
  EXPECT_EQ(Row(840).GreetingFormat, greeting);
  EXPECT_EQ(Row(840).FullNameFormat, fullName);
  // Row 840 differs from row 4's address format only by the upper-case COUNTRY identifier. In the
  // format language, identifier case sets value case, which is why the US block prints its country
  // in capitals.
  EXPECT_EQ(Row(840).AddressFormat, QString(address).replace("CRLF + Country;", "CRLF + COUNTRY;"));

  int greetingRows = 0, fullNameRows = 0, addressRows = 0;
  for (const TGCMCountryRow &row : Rows()) {
    greetingRows += row.GreetingFormat == greeting;
    fullNameRows += row.FullNameFormat == fullName;
    addressRows += row.AddressFormat == address;
  }
  // 201 rows share this greeting, 190 this full name and 175 this address format. Row 840 is not
  // among the 175 because of its COUNTRY spelling.
  EXPECT_EQ(greetingRows, 201);
  EXPECT_EQ(fullNameRows, 190);
  EXPECT_EQ(addressRows, 175);
}

TEST(ShippedCountryData, EveryFormatPassesTheStoreCheck)
{
  // Each row's three formats go through the same check used before storing a format, so a shipped
  // format with a section or identifier error fails here.
  for (const TGCMCountryRow &row : Rows()) {
    EXPECT_NO_THROW(CheckFormatBeforeStore(TGCMFormatKind::Greeting, row.GreetingFormat)) << row.CountryID;
    EXPECT_NO_THROW(CheckFormatBeforeStore(TGCMFormatKind::FullName, row.FullNameFormat)) << row.CountryID;
    EXPECT_NO_THROW(CheckFormatBeforeStore(TGCMFormatKind::Address, row.AddressFormat)) << row.CountryID;
  }
}

TEST(ShippedCountryData, AWrongHeaderIsRefused)
{
  // A header with only two columns is refused with EKivError instead of being read partly.
  EXPECT_THROW(TGCMCountryRow::FromCsv("CountryID,Description\r\n4,Afghanistan\r\n"), EKivError);
}

TEST(WorkstationDefaultCountry, SettingThenLocaleThen840)
{
  // A non-zero setting wins, so 392 is kept even with a German locale. Otherwise the locale's
  // territory decides, giving 276 for Germany and 756 for Switzerland even in French. Otherwise
  // the result is 840, both for the C locale and for a territory missing from the rows.
  EXPECT_EQ(GetWorkstationDefaultCountryID(0, QLocale::c(), Rows()), 840);
  EXPECT_EQ(GetWorkstationDefaultCountryID(0, QLocale(QLocale::German, QLocale::Germany), Rows()), 276);
  EXPECT_EQ(GetWorkstationDefaultCountryID(0, QLocale(QLocale::French, QLocale::Switzerland), Rows()), 756);
  EXPECT_EQ(GetWorkstationDefaultCountryID(392, QLocale(QLocale::German, QLocale::Germany), Rows()), 392);
  // A territory the data lacks.
  EXPECT_EQ(GetWorkstationDefaultCountryID(0, QLocale(QLocale::Serbian, QLocale::Serbia), Rows()), 840);
}

} // namespace

namespace {

TEST(CountryCsvReading, QuotedFieldsAndWindows1252)
{
  // The header is built from CsvHeader, so this test follows the real column list.
  QByteArray csv = TGCMCountryRow::CsvHeader().join(',').toLatin1() + "\r\n";
  // One row combines a quoted description containing a comma and doubled quotes, two single high
  // bytes, and quoted formats with CR LF and bare LF inside. The checks below show the bytes read
  // as the accented and euro characters, and each line break kept exactly as written.
  csv += "999,\"Caf\xE9, \"\"Le\"\" \x80uro\",,XXX,XX,UNK,0,and,\"[ Default ]\r\nGivenName\",\"[ Default ]\nFamilyName\",\"[ Default ]\r\nCity\"\r\n";
  const QList<TGCMCountryRow> rows = TGCMCountryRow::FromCsv(csv);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].CountryID, 999);
  EXPECT_EQ(rows[0].Description, QString::fromUtf8("Café, \"Le\" €uro"));
  EXPECT_EQ(rows[0].GreetingFormat, "[ Default ]\r\nGivenName");
  EXPECT_EQ(rows[0].FullNameFormat, "[ Default ]\nFamilyName");
  EXPECT_EQ(rows[0].AddressFormat, "[ Default ]\r\nCity");
}

} // namespace
