/*
 * Creates the Country table and fills it with the shipped country rows. The DDL gives the flag
 * columns the values of an unchanged shipped row: no IsCustom flag set, FormatApplied true, not
 * obsolete, not custom. FillCountriesFromResource wraps each shipped row in a record and inserts
 * all of them in one bulk statement through the table component. The insert and its commit run
 * under a TVantoCountryUpdate.
 */
#include "Contact/VantoCountrySchema.h"

#include "Contact/VantoCountryUpdate.h"
#include "KivGCM/KivGCMShippedCountries.h"
#include "KivVCL/KivADOConnection.h"

namespace VantoCountrySchema {

void CreateCountryTable(TKivADOConnection &connection)
{
  // The column names are unquoted, so the catalog stores them in lower case;
  // TVantoCountryTable::InsertRecords depends on this for its JSON keys. Code, ISO3166Alpha2Code
  // and Description are citext, so they compare without regard to case, and their lengths are
  // limited by CHECK constraints instead of a varchar size.
  connection.ExecuteCommand(QStringLiteral(
      "CREATE TABLE Country (\n"
      "  CountryID                integer      NOT NULL CONSTRAINT PK_Country PRIMARY KEY,\n"
      "  Code                     citext       NOT NULL CHECK (char_length(Code) <= 3),\n"
      "  ISO3166Alpha2Code        citext       NOT NULL CHECK (char_length(ISO3166Alpha2Code) <= 2),\n"
      "  AOA                      varchar(3)   NOT NULL,\n"
      "  AltName                  varchar(50)  NOT NULL DEFAULT '',\n"
      "  Description              citext       NOT NULL CHECK (char_length(Description) <= 50),\n"
      "  PhoneCountryCode         integer      NOT NULL,\n"
      "  AndWord                  varchar(15)  NOT NULL,\n"
      "  GreetingFormat           text         NOT NULL,\n"
      "  FullNameFormat           text         NOT NULL,\n"
      "  AddressFormat            text         NOT NULL,\n"
      "  DescriptionIsCustom      boolean      NOT NULL DEFAULT false,\n"
      "  PhoneCountryCodeIsCustom boolean      NOT NULL DEFAULT false,\n"
      "  AndWordIsCustom          boolean      NOT NULL DEFAULT false,\n"
      "  GreetingFormatIsCustom   boolean      NOT NULL DEFAULT false,\n"
      "  FullNameFormatIsCustom   boolean      NOT NULL DEFAULT false,\n"
      "  AddressFormatIsCustom    boolean      NOT NULL DEFAULT false,\n"
      "  FormatApplied            boolean      NOT NULL DEFAULT true,\n"
      "  Obsolete                 boolean      NOT NULL DEFAULT false,\n"
      "  Custom                   boolean      NOT NULL DEFAULT false\n"
      ")"));
}

void FillCountriesFromResource(TVantoConnection &connection)
{
  TVantoCountryTable table(connection);
  TVantoCountryUpdate fill(table);
  QList<TGCMCountryRecord> records;
  for (const TGCMCountryRow &row : KivGCMShippedCountries::Rows())
    records.append(TGCMCountryRecord{row});
  table.InsertRecords(records);
  fill.Commit();
}

} // namespace VantoCountrySchema
