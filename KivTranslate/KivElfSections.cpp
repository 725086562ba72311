/*
 * Reads one named section out of a 64-bit little-endian ELF file without mapping it. TElfReader
 * wraps the device with reads that are checked against the file size, and it decodes 64-byte
 * section headers. ReadElfSection reads the ELF header and finds the section table. It takes the
 * section count and the name-table index from section 0 when the header escapes them, then scans
 * the entries by name. Any offset, size or name that does not fit the file ends in an EKivError.
 */
#include "KivTranslate/KivElfSections.h"

#include "KivTranslate/KivByteStream.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QCoreApplication>

namespace {

constexpr int ElfHeaderSize = 64;
constexpr int SectionHeaderSize = 64;
constexpr quint16 SectionIndexEscape = 0xFFFF; // SHN_XINDEX: the real index stands in section 0
constexpr quint32 SectionWithoutBytes = 8;     // SHT_NOBITS

struct TSectionHeader {
  quint32 NameOffset = 0;
  quint32 Type = 0;
  quint64 Offset = 0;
  quint64 Size = 0;
  quint32 Link = 0;
};

class TElfReader
{
public:
  // Only a reference to What is kept, so the caller's string must outlive the reader;
  // ReadElfSection's parameter does.
  TElfReader(QIODevice &file, const QString &what) : fFile(file), fWhat(what), fFileSize(quint64(file.size())) {}

  [[noreturn]] void Damaged() const
  {
    throw EKivError(KivFormat(QCoreApplication::translate("KivElfSections", "%s is a damaged program file."), {fWhat}));
  }

  // Size bytes at Offset, which must lie inside the file.
  QByteArray Read(quint64 offset, quint64 size) const
  {
    // The check is written as a subtraction so that offset plus size cannot wrap around: an offset
    // of 100 with a size near 2^64 is refused instead of passing as a small sum.
    if (offset > fFileSize || size > fFileSize - offset)
      Damaged();
    if (!fFile.seek(qint64(offset)))
      Damaged();
    const QByteArray bytes = fFile.read(qint64(size));
    // A short read here comes from the device rather than from the file's layout, so it is
    // reported with the device's error text instead of as damage.
    if (quint64(bytes.size()) != size)
      throw EKivError(KivFormat(QCoreApplication::translate("KivElfSections", "%s cannot be read: %s"), {fWhat, fFile.errorString()}));
    return bytes;
  }

  TSectionHeader Section(quint64 tableOffset, quint64 index) const
  {
    const QByteArray bytes = Read(tableOffset + index * SectionHeaderSize, SectionHeaderSize);
    TKivByteReader reader(bytes);
    TSectionHeader header;
    header.NameOffset = reader.U32();
    header.Type = reader.U32();
    // Skips the 8-byte flags and the 8-byte address, which sit between the type and the file
    // offset.
    reader.Skip(16); // flags, address
    header.Offset = reader.U64();
    header.Size = reader.U64();
    header.Link = reader.U32();
    return header;
  }

  quint64 FileSize() const { return fFileSize; }

private:
  QIODevice &fFile;
  const QString &fWhat;
  quint64 fFileSize;
};

// The name at Offset in the string table, up to its terminating zero.
std::optional<QByteArray> NameAt(const QByteArray &names, quint32 offset)
{
  // An offset past the table, or a name with no terminating zero, gives nullopt, and the caller
  // treats that as damage.
  if (offset >= quint64(names.size()))
    return std::nullopt;
  const qsizetype end = names.indexOf('\0', qsizetype(offset));
  if (end < 0)
    return std::nullopt;
  return names.mid(qsizetype(offset), end - qsizetype(offset));
}

} // namespace

bool IsElfFile(const QByteArray &head)
{
  return head.startsWith("\x7f"
                         "ELF");
}

std::optional<QByteArray> ReadElfSection(QIODevice &file, const QByteArray &name, const QString &whatForErrors)
{
  const TElfReader elf(file, whatForErrors);
  const QByteArray header = elf.Read(0, ElfHeaderSize);
  if (!IsElfFile(header))
    elf.Damaged();
  // Bytes 4 and 5 of the ELF identification hold the class and the data encoding.
  if (header.at(4) != 2 || header.at(5) != 1) // ELFCLASS64, ELFDATA2LSB
    throw EKivError(
        KivFormat(QCoreApplication::translate("KivElfSections", "%s is not a 64-bit little-endian program file; its resources cannot be read."), {whatForErrors}));

  // In the 64-bit header the section table's offset sits at byte 0x28. It is followed by 10 bytes
  // (4 for flags and 2 each for header size, program entry size and program entry count), then the
  // section entry size, the count and the name-table index.
  TKivByteReader reader(header, 0x28);
  const quint64 tableOffset = reader.U64();
  reader.Skip(10); // flags, header size, program header entry size and count
  const quint16 entrySize = reader.U16();
  quint64 count = reader.U16();
  quint64 namesIndex = reader.U16();
  if (tableOffset == 0)
    return std::nullopt; // no section table at all
  if (entrySize != SectionHeaderSize)
    elf.Damaged();
  if (count == 0 || namesIndex == SectionIndexEscape) {
    // Files with many sections keep the count and the name table's index in section 0.
    const TSectionHeader first = elf.Section(tableOffset, 0);
    if (count == 0)
      count = first.Size;
    if (namesIndex == SectionIndexEscape)
      namesIndex = first.Link;
  }
  // A table of N entries needs 64·N bytes, so a count above fileSize/64 cannot fit. Capping it
  // also bounds the loop below and keeps index·64 from overflowing in Section.
  if (count > elf.FileSize() / SectionHeaderSize || namesIndex >= count)
    elf.Damaged();

  const TSectionHeader namesSection = elf.Section(tableOffset, namesIndex);
  // A section without bytes has no contents in the file, so its offset and size cannot be read as
  // a name table.
  if (namesSection.Type == SectionWithoutBytes)
    elf.Damaged();
  const QByteArray names = elf.Read(namesSection.Offset, namesSection.Size);
  // Starts at 1 because ELF keeps entry 0 as the null section.
  for (quint64 i = 1; i < count; ++i) {
    const TSectionHeader section = elf.Section(tableOffset, i);
    const std::optional<QByteArray> sectionName = NameAt(names, section.NameOffset);
    if (!sectionName)
      elf.Damaged();
    if (*sectionName != name)
      continue;
    // A matching section without bytes in the file is answered like a missing one.
    if (section.Type == SectionWithoutBytes)
      return std::nullopt;
    return elf.Read(section.Offset, section.Size);
  }
  return std::nullopt;
}
