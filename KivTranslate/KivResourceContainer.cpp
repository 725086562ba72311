/*
 * Reads and writes the KVRC resource container. It holds a magic, a format version, a reserved
 * word, a count, and entries sorted by type, then name, then language. ReadFile accepts a
 * standalone container or an ELF program carrying one in its .kivres section. FromBytes checks the
 * layout, order and names of the entries, and ToBytes writes them back. TKivResourceUpdate loads
 * the existing entries unless told to drop them and keeps them sorted on each Update. End writes
 * the file once, through a save file, and after End no further Update or End is accepted.
 */
#include "KivTranslate/KivResourceContainer.h"

#include "KivTranslate/KivByteStream.h"
#include "KivTranslate/KivElfSections.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

const QByteArray ContainerMagic("KVRC");
constexpr quint16 ContainerFormatVersion = 1;
// An id starts with 0xFFFF for a number; otherwise that word is the name's length. Capping names
// at 0xFFFE keeps a length from ever reading as the marker.
constexpr quint16 NumberMarker = 0xFFFF;
constexpr qsizetype LongestName = 0xFFFE;
const QByteArray SectionName(".kivres");

bool SameKey(const TKivResourceEntry &a, const TKivResourceEntry &b)
{
  return a.Type == b.Type && a.Name == b.Name && a.Language == b.Language;
}

void SortEntries(QList<TKivResourceEntry> &entries)
{
  // A stable sort places equal keys next to each other, so one pass over neighbours finds every
  // duplicate.
  std::stable_sort(entries.begin(), entries.end(), ResourceEntryBefore);
  for (qsizetype i = 1; i < entries.size(); ++i)
    Check(!SameKey(entries.at(i - 1), entries.at(i)), QStringLiteral("Internal Error: the resource %1 %2 (language %3) is listed twice.")
                                                          .arg(entries.at(i).Type.ToString(), entries.at(i).Name.ToString())
                                                          .arg(entries.at(i).Language));
}

TKivResId ReadId(TKivByteReader &reader, const QString &what)
{
  const quint16 head = reader.U16();
  if (head == NumberMarker)
    return TKivResId(reader.U16());
  const QString name = reader.Utf16(head);
  // Names are always upper-cased by the constructor, so a lower-case or empty name in a file can
  // only mean damage.
  if (name.isEmpty() || name != name.toUpper())
    throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "%s is damaged: it holds a resource without a valid name."), {what}));
  return TKivResId(name);
}

void WriteId(TKivByteWriter &writer, const TKivResId &id)
{
  if (id.IsNumber()) {
    writer.U16(NumberMarker);
    writer.U16(id.Number());
  } else {
    // The constructor limits a name to 0xFFFE UTF-16 units, so its length fits the word without
    // colliding with the number marker.
    writer.U16(quint16(id.Name().size()));
    writer.Utf16(id.Name());
  }
}

QByteArray ReadAll(QFile &file, const QString &path)
{
  const QByteArray bytes = file.readAll();
  // readAll can return partial bytes on an error, so the device's error state is checked instead
  // of trusting the result.
  if (file.error() != QFileDevice::NoError)
    throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "%s cannot be read: %s"), {path, file.errorString()}));
  return bytes;
}

} // namespace

// Upper-casing makes name lookups ignore letter case: "kiv.drc" and "KIV.DRC" are the same
// resource.
TKivResId::TKivResId(const QString &name) : fName(name.toUpper())
{
  Check(!fName.isEmpty(), QStringLiteral("Internal Error: a resource name must not be empty."));
  Check(fName.size() <= LongestName, QStringLiteral("Internal Error: the resource name %1... is too long.").arg(fName.left(20)));
}

bool operator<(const TKivResId &a, const TKivResId &b)
{
  // Every number sorts before every name; numbers then compare by value and names by QString
  // order.
  if (a.IsNumber() != b.IsNumber())
    return a.IsNumber();
  return a.IsNumber() ? a.fNumber < b.fNumber : a.fName < b.fName;
}

bool ResourceEntryBefore(const TKivResourceEntry &a, const TKivResourceEntry &b)
{
  if (!(a.Type == b.Type))
    return a.Type < b.Type;
  if (!(a.Name == b.Name))
    return a.Name < b.Name;
  return a.Language < b.Language;
}

TKivResourceContainer::TKivResourceContainer(QList<TKivResourceEntry> entries) : fEntries(std::move(entries)) { SortEntries(fEntries); }

TKivResourceContainer TKivResourceContainer::ReadFile(const QString &path)
{
  const QFileInfo info(path);
  if (!info.exists())
    throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "%s does not exist."), {path}));
  if (!info.isFile())
    throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "%s is not a file."), {path}));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "%s cannot be read: %s"), {path, file.errorString()}));
  // peek does not consume, so ReadAll below still gets the whole file from its start.
  const QByteArray head = file.peek(ContainerMagic.size());
  if (!head.startsWith(ContainerMagic) && !IsElfFile(head))
    return FromBytes(head, path); // fails with the reason, without reading a large foreign file
  if (!IsElfFile(head))
    return FromBytes(ReadAll(file, path), path);
  const std::optional<QByteArray> section = ReadElfSection(file, SectionName, path);
  if (!section)
    throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "%s is a program file without resources."), {path}));
  return FromBytes(*section, path);
}

TKivResourceContainer TKivResourceContainer::FromBytes(const QByteArray &bytes, const QString &whatForErrors)
{
  if (bytes.isEmpty())
    throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "%s is empty."), {whatForErrors}));
  const QString truncated = KivFormat(QCoreApplication::translate("KivResourceContainer", "%s is truncated: its resources end early."), {whatForErrors});
  // A prefix of the magic shorter than it, such as "KV", is reported as truncated rather than as a
  // foreign file.
  if (bytes.size() < ContainerMagic.size() && ContainerMagic.startsWith(bytes))
    throw EKivError(truncated);
  if (!bytes.startsWith(ContainerMagic))
    throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "%s is not a resource file."), {whatForErrors}));

  TKivResourceContainer container;
  try {
    TKivByteReader reader(bytes, ContainerMagic.size());
    const quint16 version = reader.U16();
    if (version != ContainerFormatVersion)
      throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "%s holds resources in a format this program does not know (version %d)."), {whatForErrors, version}));
    // The reserved word is read and ignored; ToBytes always writes 0 there.
    reader.U16();
    const quint32 count = reader.U32();
    for (quint32 i = 0; i < count; ++i) {
      // Braced initialisers evaluate left to right, so the type is read before the name as the
      // file stores them.
      TKivResourceEntry entry{ReadId(reader, whatForErrors), ReadId(reader, whatForErrors), 0, {}};
      entry.Language = reader.U16();
      entry.Data = reader.Bytes(reader.U32());
      // Each entry must sort strictly after the previous one, which rejects both disorder and
      // duplicate keys, so no resort is needed after reading.
      if (!container.fEntries.isEmpty() && !ResourceEntryBefore(container.fEntries.constLast(), entry))
        throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "%s is damaged: its resources are out of order."), {whatForErrors}));
      container.fEntries.append(std::move(entry));
    }
    if (!reader.AtEnd())
      throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "%s is damaged: bytes follow its last resource."), {whatForErrors}));
  } catch (const EKivByteStreamEnd &) {
    throw EKivError(truncated);
  }
  return container;
}

QByteArray TKivResourceContainer::ToBytes() const
{
  TKivByteWriter writer;
  writer.Bytes(ContainerMagic);
  writer.U16(ContainerFormatVersion);
  writer.U16(0);
  writer.U32(quint32(fEntries.size()));
  for (const TKivResourceEntry &entry : fEntries) {
    WriteId(writer, entry.Type);
    WriteId(writer, entry.Name);
    writer.U16(entry.Language);
    Check(quint64(entry.Data.size()) <= 0xFFFFFFFFu,
          QStringLiteral("Internal Error: the resource %1 is larger than 4 GB.").arg(entry.Name.ToString()));
    writer.U32(quint32(entry.Data.size()));
    writer.Bytes(entry.Data);
  }
  return writer.Result();
}

const TKivResourceEntry *TKivResourceContainer::Find(const TKivResId &type, const TKivResId &name) const
{
  // With entries sorted, the match without a language is the one with the lowest language id.
  for (const TKivResourceEntry &entry : fEntries)
    if (entry.Type == type && entry.Name == name)
      return &entry;
  return nullptr;
}

const TKivResourceEntry *TKivResourceContainer::Find(const TKivResId &type, const TKivResId &name, quint16 language) const
{
  for (const TKivResourceEntry &entry : fEntries)
    if (entry.Type == type && entry.Name == name && entry.Language == language)
      return &entry;
  return nullptr;
}

QByteArray TKivResourceContainer::Data(const TKivResId &type, const TKivResId &name) const
{
  const TKivResourceEntry *entry = Find(type, name);
  // A missing resource gives empty bytes.
  return entry ? entry->Data : QByteArray();
}

TKivResourceUpdate::TKivResourceUpdate(const QString &path, bool deleteExistingResources) : fPath(path)
{
  QFile file(path);
  // A missing file starts the update empty, and End creates the file.
  if (!file.exists())
    return;
  // Program files are refused because their resources sit in an ELF section that this update
  // cannot rewrite.
  if (file.open(QIODevice::ReadOnly) && IsElfFile(file.peek(ContainerMagic.size())))
    throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "%s is a program file; its resources are put there when it is built."), {path}));
  if (!deleteExistingResources)
    fEntries = TKivResourceContainer::ReadFile(path).Entries();
}

void TKivResourceUpdate::Update(const TKivResId &type, const TKivResId &name, quint16 language, const QByteArray &data)
{
  Check(!fEnded, QStringLiteral("Internal Error: the update of %1 has ended.").arg(fPath));
  const TKivResourceEntry entry{type, name, language, data};
  // lower_bound needs fEntries sorted; ReadFile's order check and this insertion keep it so.
  const auto at = std::lower_bound(fEntries.begin(), fEntries.end(), entry, ResourceEntryBefore);
  const bool exists = at != fEntries.end() && SameKey(*at, entry);
  // Empty data means removal, and removing an absent resource does nothing.
  if (data.isEmpty()) {
    if (exists)
      fEntries.erase(at);
  } else if (exists) {
    at->Data = data;
  } else {
    fEntries.insert(at, entry);
  }
}

void TKivResourceUpdate::End(bool discard)
{
  Check(!fEnded, QStringLiteral("Internal Error: the update of %1 has ended.").arg(fPath));
  // The update is marked ended before writing, so even a failed write cannot be retried on the
  // same object.
  fEnded = true;
  if (discard)
    return;
  // Building a container sorts and checks the entries for duplicates once more before they are
  // written.
  const QByteArray bytes = TKivResourceContainer(fEntries).ToBytes();
  QSaveFile file(fPath);
  // The save file writes to a temporary file and replaces the target only on commit, so a failure
  // leaves the old file as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EKivError(KivFormat(QCoreApplication::translate("KivResourceContainer", "The resources of %s cannot be written: %s"), {fPath, file.errorString()}));
}
