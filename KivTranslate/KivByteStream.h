#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Little-endian reading and writing of the binary resource formats. The reader checks every
// read against the end of its bytes and throws EKivByteStreamEnd when it would pass it; the
// format's reader turns that into its own message naming the file.

class EKivByteStreamEnd : public std::exception
{
public:
  const char *what() const noexcept override { return "Byte stream ends early"; }
};

class TKivByteReader
{
public:
  explicit TKivByteReader(const QByteArray &bytes, qsizetype start = 0) : fBytes(bytes), fPos(start) {}

  quint16 U16();
  quint32 U32();
  quint64 U64();
  QByteArray Bytes(quint64 count);
  // Count UTF-16 code units.
  QString Utf16(quint64 count);
  void Skip(quint64 count);

  qsizetype Pos() const { return fPos; }
  qsizetype Remaining() const { return fBytes.size() - fPos; }
  bool AtEnd() const { return fPos >= fBytes.size(); }

private:
  const char *Take(quint64 count);

  const QByteArray &fBytes;
  qsizetype fPos;
};

class TKivByteWriter
{
public:
  void U16(quint16 value);
  void U32(quint32 value);
  void Bytes(const QByteArray &bytes) { fBytes += bytes; }
  // The code units of Text, without count or terminator.
  void Utf16(const QString &text);

  const QByteArray &Result() const { return fBytes; }

private:
  QByteArray fBytes;
};
