/*
 * Parses the shipped country CSV into rows. The bytes are decoded as Windows-1252 and split into
 * records by a quote-aware parser. The first record must equal CsvHeader, and every later record
 * must have exactly as many fields, with CountryID and PhoneCountryCode parsed as integers. Every
 * failure goes through Check with a translated message.
 */
#include "KivGCM/KivGCMCountryRow.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QObject>

namespace {

// Windows-1252 bytes as text: Latin-1 but for 0x80 to 0x9F (five codes are unassigned and
// kept as the control characters of the same number).
QString FromWindows1252(const QByteArray &bytes)
{
  static const char16_t high[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // Each byte gives exactly one UTF-16 unit, so the text is allocated at the byte count and filled
  // in place.
  QString text(bytes.size(), Qt::Uninitialized);
  QChar *out = text.data();
  for (const char byte : bytes) {
    const uchar c = uchar(byte);
    *out++ = c >= 0x80 && c < 0xA0 ? QChar(high[c - 0x80]) : QChar(c);
  }
  return text;
}

// Splits CSV text into records of fields; quoted fields may hold commas, quotes ("") and
// line breaks; records end with CR LF or LF.
QList<QStringList> ParseCsv(const QString &text)
{
  QList<QStringList> records;
  QStringList record;
  QString field;
  bool quoted = false, fieldStarted = false;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const QChar c = text.at(i);
    if (quoted) {
      // Inside quotes, a doubled quote adds one quote and skips the second. A single quote ends
      // quoting, but later characters still join the field, so "ab"c gives abc.
      if (c != QLatin1Char('"'))
        field += c;
      else if (i + 1 < size && text.at(i + 1) == QLatin1Char('"'))
        field += text.at(++i);
      else
        quoted = false;
    } else if (c == QLatin1Char('"') && field.isEmpty()) {
      // A quote opens quoting only while the field is empty; a quote inside unquoted text is kept
      // as it is.
      quoted = fieldStarted = true;
    } else if (c == QLatin1Char(',')) {
      record.append(field);
      field.clear();
      fieldStarted = true;
    } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
        ++i;
      // A line with no characters is skipped. A line holding only "" or a comma still makes a
      // record, because fieldStarted is set.
      if (fieldStarted || !field.isEmpty() || !record.isEmpty()) {
        record.append(field);
        records.append(record);
      }
      record.clear();
      field.clear();
      fieldStarted = false;
    } else {
      field += c;
      fieldStarted = true;
    }
  }
  // Text that does not end in a line break still yields its last record.
  if (fieldStarted || !field.isEmpty() || !record.isEmpty()) {
    record.append(field);
    records.append(record);
  }
  return records;
}

int ToInt(const QString &text)
{
  bool ok = false;
  // Surrounding spaces are allowed, but an empty or non-numeric field fails: " 49 " gives 49,
  // while "" fails.
  const int value = text.trimmed().toInt(&ok);
  Check(ok, KivFormat(QObject::tr("Invalid number \"%s\" in country data."), {text}));
  return value;
}

} // namespace

const QStringList &TGCMCountryRow::CsvHeader()
{
  static const QStringList header = {QStringLiteral("CountryID"), QStringLiteral("Description"), QStringLiteral("AltName"),
                                     QStringLiteral("Code"), QStringLiteral("ISO3166Alpha2Code"), QStringLiteral("AOA"),
                                     QStringLiteral("PhoneCountryCode"), QStringLiteral("AndWord"), QStringLiteral("GreetingFormat"),
                                     QStringLiteral("FullNameFormat"), QStringLiteral("AddressFormat")};
  return header;
}

QList<TGCMCountryRow> TGCMCountryRow::FromCsv(const QByteArray &bytes) { return FromCsvText(FromWindows1252(bytes)); }

QList<TGCMCountryRow> TGCMCountryRow::FromCsvText(const QString &text)
{
  const QList<QStringList> records = ParseCsv(text);
  // Empty text fails here too, as does a header with other names or another order.
  Check(!records.isEmpty() && records.first() == CsvHeader(), QObject::tr("The country data does not begin with the expected header."));
  QList<TGCMCountryRow> rows;
  rows.reserve(records.size() - 1);
  for (qsizetype i = 1; i < records.size(); ++i) {
    const QStringList &f = records.at(i);
    // The message counts records, with the header as 1; a quoted field that spans lines makes that
    // count differ from the text's line number.
    Check(f.size() == CsvHeader().size(), KivFormat(QObject::tr("Line %d of the country data has %d fields."), {i + 1, f.size()}));
    rows.append(TGCMCountryRow{ToInt(f[0]), f[1], f[2], f[3], f[4], f[5], ToInt(f[6]), f[7], f[8], f[9], f[10]});
  }
  return rows;
}
