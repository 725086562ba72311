#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The resource container: the resources of a program (string tables, version, form texts,
// translation bookkeeping, files) as a list of entries, each with a type, a name, a
// language and its bytes. A program carries its container in the ELF section ".kivres" of
// its own file (put there when it is built); a language file beside it ("Vanto.DEU") is a
// plain container file. Containers are only ever read as data.
//
// File format, version 1, every number little-endian:
//   magic        4 bytes "KVRC"
//   version      u16 (1)
//   reserved     u16 (0)
//   count        u32, the number of entries
//   count times:
//     type       id
//     name       id
//     language   u16, a Windows locale id (0 = neutral)
//     size       u32, the number of data bytes
//     data       size bytes
// An id is u16 0xFFFF followed by a u16 number, or a u16 length of 1 to 0xFFFE followed by
// that many UTF-16 code units of an upper-case name. Entries stand in the order of type,
// name and language (numbers before names); no two share all three. Nothing follows the
// last entry.

enum TKivResourceType : quint16 { rtString = 6, rtRcData = 10, rtVersion = 16 };

// A type or a name: a 16-bit number or an upper-case name.
class TKivResId
{
public:
  TKivResId(quint16 number) : fNumber(number) {}
  // Stored upper-case; an empty name is a programming error.
  TKivResId(const QString &name);
  TKivResId(const char *name) : TKivResId(QString::fromLatin1(name)) {}

  bool IsNumber() const { return fName.isEmpty(); }
  quint16 Number() const { return fNumber; }
  QString Name() const { return fName; }
  // "10" or "KIV.GUID".
  QString ToString() const { return IsNumber() ? QString::number(fNumber) : fName; }

  friend bool operator==(const TKivResId &a, const TKivResId &b) { return a.fNumber == b.fNumber && a.fName == b.fName; }
  // Numbers first, by value, then names.
  friend bool operator<(const TKivResId &a, const TKivResId &b);

private:
  quint16 fNumber = 0;
  QString fName;
};

struct TKivResourceEntry {
  TKivResId Type;
  TKivResId Name;
  quint16 Language = 0;
  QByteArray Data;
};

// The order of entries in a container: type, name, language.
bool ResourceEntryBefore(const TKivResourceEntry &a, const TKivResourceEntry &b);

// A read-only set of resources.
class TKivResourceContainer
{
public:
  TKivResourceContainer() = default;
  // The entries in container order; two entries with one type, name and language are a
  // programming error.
  explicit TKivResourceContainer(QList<TKivResourceEntry> entries);

  // A plain container file, or the section ".kivres" of an ELF program file. A missing,
  // empty, truncated or foreign file, and a program file without resources, fail with a
  // message that names the file.
  static TKivResourceContainer ReadFile(const QString &path);
  // Bytes in the container format; WhatForErrors names them in the messages.
  static TKivResourceContainer FromBytes(const QByteArray &bytes, const QString &whatForErrors);
  QByteArray ToBytes() const;

  const QList<TKivResourceEntry> &Entries() const { return fEntries; }
  // The first entry of the type and name in any language; nullptr when there is none.
  const TKivResourceEntry *Find(const TKivResId &type, const TKivResId &name) const;
  // The entry of the type, name and language; nullptr when there is none.
  const TKivResourceEntry *Find(const TKivResId &type, const TKivResId &name, quint16 language) const;
  // The bytes of Find(type, name); empty when absent.
  QByteArray Data(const TKivResId &type, const TKivResId &name) const;

private:
  QList<TKivResourceEntry> fEntries;
};

// Changes a container file: begin (the constructor), Update calls, End. Nothing reaches the
// file before End, which writes the new contents to a temporary file in the file's folder
// and renames it into place; a failure or a discard leaves the old file as it was. Program
// files are refused: they get their resources when they are built.
class TKivResourceUpdate
{
public:
  // Reads the file's resources unless DeleteExistingResources; a missing file starts empty.
  TKivResourceUpdate(const QString &path, bool deleteExistingResources);
  TKivResourceUpdate(const TKivResourceUpdate &) = delete;
  TKivResourceUpdate &operator=(const TKivResourceUpdate &) = delete;

  // Sets the entry's bytes; empty data deletes the entry.
  void Update(const TKivResId &type, const TKivResId &name, quint16 language, const QByteArray &data);
  // The resources as they stand now, with the updates so far.
  const QList<TKivResourceEntry> &Entries() const { return fEntries; }
  // Writes the file, or with Discard forgets the updates. An update not ended is discarded.
  void End(bool discard = false);

private:
  QString fPath;
  QList<TKivResourceEntry> fEntries;
  bool fEnded = false;
};
