#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>

// The text of a file's bytes. A UTF-16 (little- or big-endian) or UTF-8 byte-order mark
// decides and is dropped; without one, valid UTF-8 is read as UTF-8 and anything else
// byte by byte, each byte the character with the same number. Files of 2 bytes or less
// are read byte by byte.
QString DecodeTextFile(const QByteArray &bytes);

// Reads comma-separated text one character at a time and reports every field and every
// line end. Quoted fields may hold separators, doubled quotes and line breaks. A field or
// row is completed only by a separator or a line end.
class TKivCSVParser
{
public:
  std::function<void(int row, int column, const QString &text)> OnField;
  std::function<void(int row)> OnEndOfLine;

  void Parse(QStringView text, QChar separator);
};
