#pragma once

#include <QList>
#include <QString>

// One row of country data as the shipped CSV carries it.
struct TGCMCountryRow {
  int CountryID = 0;
  QString Description;
  QString AltName;
  QString Code;
  QString ISO3166Alpha2Code;
  QString AOA;
  int PhoneCountryCode = 0;
  QString AndWord;
  QString GreetingFormat;
  QString FullNameFormat;
  QString AddressFormat;

  bool operator==(const TGCMCountryRow &other) const = default;

  // The column names of the country CSV, in their order.
  static const QStringList &CsvHeader();
  // Rows from a country CSV text (Windows-1252, first line the header, fields quoted when
  // they hold commas, quotes or line breaks). Fails when the header is not the expected one.
  static QList<TGCMCountryRow> FromCsv(const QByteArray &bytes);
  // The same from text already decoded.
  static QList<TGCMCountryRow> FromCsvText(const QString &text);
};
