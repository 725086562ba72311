/*
 * Implements the bounds-checked little-endian reader and the appending writer. Every reader method
 * goes through Take, which throws before the position could move past the end.
 */
#include "KivTranslate/KivByteStream.h"

#include <QtEndian>

const char *TKivByteReader::Take(quint64 count)
{
  // The comparison is done in unsigned 64 bits, so a huge count cannot wrap when it is converted.
  if (count > quint64(Remaining()))
    throw EKivByteStreamEnd();
  const char *data = fBytes.constData() + fPos;
  fPos += qsizetype(count);
  return data;
}

quint16 TKivByteReader::U16() { return qFromLittleEndian<quint16>(Take(2)); }

quint32 TKivByteReader::U32() { return qFromLittleEndian<quint32>(Take(4)); }

quint64 TKivByteReader::U64() { return qFromLittleEndian<quint64>(Take(8)); }

QByteArray TKivByteReader::Bytes(quint64 count)
{
  const char *data = Take(count);
  return QByteArray(data, qsizetype(count));
}

QString TKivByteReader::Utf16(quint64 count)
{
  // The count is checked against half the remaining bytes before count * 2 is formed, so a huge
  // count cannot overflow the multiplication.
  if (count > quint64(Remaining()) / 2)
    throw EKivByteStreamEnd();
  QString text(qsizetype(count), Qt::Uninitialized);
  const char *data = Take(count * 2);
  for (qsizetype i = 0; i < text.size(); ++i)
    text[i] = QChar(qFromLittleEndian<quint16>(data + 2 * i));
  return text;
}

void TKivByteReader::Skip(quint64 count) { Take(count); }

void TKivByteWriter::U16(quint16 value)
{
  char data[2];
  qToLittleEndian(value, data);
  fBytes.append(data, 2);
}

void TKivByteWriter::U32(quint32 value)
{
  char data[4];
  qToLittleEndian(value, data);
  fBytes.append(data, 4);
}

void TKivByteWriter::Utf16(const QString &text)
{
  // The string's UTF-16 units are written as they are, so a surrogate pair becomes two units.
  for (QChar c : text)
    U16(c.unicode());
}
