/*
 * Decodes a text file's bytes by their leading mark or by UTF-8 validity, and splits CSV text into
 * fields reported through OnField, with line ends reported through OnEndOfLine. Parsing is one
 * pass of a pointer over the text with two flags: inField once a field has begun, and inQuotes
 * while inside its quotes.
 */
#include "KivVCL/KivCSVParser.h"

#include <QStringDecoder>

namespace {

bool IsValidUtf8(const QByteArray &bytes)
{
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(bytes);
  return !decoder.hasError();
}

QString FromUtf16(const QByteArray &bytes, bool bigEndian)
{
  QStringDecoder decoder(bigEndian ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
  return decoder.decode(QByteArrayView(bytes).sliced(2));
}

} // namespace

QString DecodeTextFile(const QByteArray &bytes)
{
  if (bytes.size() > 2) {
    const auto byte = [&](int i) { return quint8(bytes.at(i)); };
    if (byte(0) == 0xFF && byte(1) == 0xFE)
      return FromUtf16(bytes, false);
    if (byte(0) == 0xFE && byte(1) == 0xFF)
      return FromUtf16(bytes, true);
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF)
      return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    // Without a mark, bytes that decode as UTF-8 without error are read as UTF-8; anything else
    // falls back to Latin-1.
    if (IsValidUtf8(bytes))
      return QString::fromUtf8(bytes);
  }
  return QString::fromLatin1(bytes);
}

void TKivCSVParser::Parse(QStringView text, QChar separator)
{
  const QChar cr(u'\r'), lf(u'\n'), quote(u'"');
  const QChar *p = text.data();
  const QChar *const end = p + text.size();
  int row = 0, column = 0;
  bool inField = false, inQuotes = false;
  QString field;
  field.reserve(255);

  const auto emitField = [&] {
    if (OnField)
      OnField(row, column, field);
    ++column;
    field.clear();
    inField = inQuotes = false;
  };

  while (p < end) {
    const QChar c = *p;
    if ((c == cr || c == lf) && !inQuotes) {
      // A CR LF pair counts as one line end; a lone CR or LF also ends the line.
      p += (c == cr && p + 1 < end && p[1] == lf) ? 2 : 1;
      if (inField)
        emitField();
      if (OnEndOfLine)
        OnEndOfLine(row);
      ++row;
      column = 0;
    } else if (inField && inQuotes) {
      if (c == quote) {
        // A doubled quote adds one quote; a single one ends the quoting, and the field then runs
        // on to the next separator or line end.
        if (p + 1 < end && p[1] == quote) {
          field += quote;
          p += 2;
        } else {
          inQuotes = false;
          ++p;
        }
      } else {
        const QChar *start = p;
        while (p < end && *p != quote)
          ++p;
        field.append(start, p - start);
      }
    } else if (inField) {
      if (c == separator) {
        ++p;
        emitField();
      } else {
        const QChar *start = p;
        while (p < end && *p != separator && *p != cr && *p != lf)
          ++p;
        field.append(start, p - start);
      }
    } else if (c == quote) {
      inField = inQuotes = true;
      ++p;
    } else if (c == separator) {
      ++p;
      emitField();
    } else {
      // The character is not consumed; the next pass copies it in the unquoted branch.
      inField = true;
    }
  }
}
