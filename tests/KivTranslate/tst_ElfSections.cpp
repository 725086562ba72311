/*
 * Checks reading resource containers from ELF program files and the refusal to update them.
 * ResourceFiles makes the programs by copying /bin/true and adding the container as section
 * ".kivres" with objcopy. A two-entry sample container is read back byte for byte, and the changed
 * program still runs. Updates are refused and leave the file unchanged. Damaged files are made by
 * cutting the bytes short or writing over ELF64 header fields, and each must give one fixed
 * message.
 */
#include "KivTranslate/KivResourceContainer.h"
#include "tests/KivTranslate/ResourceFiles.h"
#include "tests/support/ErrorOf.h"

#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Built fresh on each call; the tests compare two separately built copies with ==, so ToBytes must
// give the same bytes for the same entries.
QByteArray SampleContainer()
{
  return TKivResourceContainer({{rtRcData, TKivResId("KIV.GUID"), 0, QByteArray("{guid}")}, {rtVersion, 1, 0x0409, QByteArray("v")}})
      .ToBytes();
}

using ProgramFiles = ResourceFiles;

// Writes 8 bytes little-endian at byte offset at, without a bounds check; callers keep at + 8
// within the array.
void PutU64(QByteArray &bytes, qsizetype at, quint64 value) { qToLittleEndian(value, bytes.data() + at); }

// Reads back what PutU64 writes, as ELF64 little-endian stores it; the same bounds rule holds.
quint64 U64At(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint64>(bytes.constData() + at); }

} // namespace

// The bytes read back must equal the bytes put into the section, and the named entry must be found
// by type and string ID.
TEST_F(ProgramFiles, ReadsTheResourceSectionOfAProgramFile)
{
  const QString program = ProgramWithResources(QStringLiteral("Vanto"), SampleContainer());
  const TKivResourceContainer read = TKivResourceContainer::ReadFile(program);
  EXPECT_EQ(read.ToBytes(), SampleContainer());
  EXPECT_EQ(read.Data(rtRcData, TKivResId("KIV.GUID")), QByteArray("{guid}"));
  QProcess run;
  run.start(program, {});
  ASSERT_TRUE(run.waitForFinished());
  EXPECT_EQ(run.exitCode(), 0) << "the program still runs";
}

// Both values of the second argument are refused with the same message. The file's bytes are
// compared to show nothing was written before the refusal.
TEST_F(ProgramFiles, ProgramFilesAreNotUpdated)
{
  const QString program = ProgramWithResources(QStringLiteral("Vanto"), SampleContainer());
  const QByteArray before = Bytes(program);
  const QString refusal = QStringLiteral("%1 is a program file; its resources are put there when it is built.").arg(program);
  EXPECT_EQ(ErrorOf([&] { TKivResourceUpdate(program, false); }), refusal);
  EXPECT_EQ(ErrorOf([&] { TKivResourceUpdate(program, true); }), refusal);
  EXPECT_EQ(Bytes(program), before);
}

// Program files without the section, cut short, or with offsets that point outside the file.
TEST_F(ProgramFiles, DamagedOrForeignProgramFilesGiveAClearMessage)
{
  const QByteArray withSection = Bytes(ProgramWithResources(QStringLiteral("Vanto"), SampleContainer()));
  // In the ELF64 header, offset 0x28 holds the section header table's file offset and 0x3C the
  // number of entries, each 64 bytes long.
  const qsizetype tableOffset = qsizetype(U64At(withSection, 0x28));
  QByteArray tableOutside = withSection;
  // The table then starts ten bytes before the end, too close for a single 64-byte entry.
  PutU64(tableOutside, 0x28, quint64(withSection.size()) - 10);
  QByteArray hugeTable = withSection;
  // Close enough to 2^64 that adding the table size to the offset would wrap a 64-bit sum.
  PutU64(hugeTable, 0x28, ~quint64(0) - 100);
  QByteArray sectionOutside = withSection; // every section's offset far beyond the end
  const quint16 count = qFromLittleEndian<quint16>(withSection.constData() + 0x3C);
  for (quint16 i = 1; i < count; ++i)
    PutU64(sectionOutside, tableOffset + i * 64 + 24, ~quint64(0) - 8);
  QByteArray elf32 = withSection;
  // Byte 4 is the ELF class; 1 marks a 32-bit file, which gets its own message, not the damaged
  // one.
  elf32[4] = 1;
  const QString damaged = QStringLiteral("%1 is a damaged program file.");
  struct Case {
    const char *Name;
    QByteArray Bytes;
    QString Message; // %1: the file
  } cases[] = {
      {"no resource section", Bytes(CopyOfProgram(QStringLiteral("true"))), QStringLiteral("%1 is a program file without resources.")},
      {"only the magic", withSection.left(4), damaged},
      {"cut in the ELF header", withSection.left(40), damaged},
      {"cut before the section table", withSection.left(tableOffset), damaged},
      {"cut in the section table", withSection.left(withSection.size() - 30), damaged},
      {"section table beyond the end", tableOutside, damaged},
      {"section table offset near 2^64", hugeTable, damaged},
      {"sections beyond the end", sectionOutside, damaged},
      {"a 32-bit program file", elf32, QStringLiteral("%1 is not a 64-bit little-endian program file; its resources cannot be read.")},
  };
  // Every case overwrites the same file, and %1 in the expected message is filled with its path.
  for (const Case &c : cases) {
    const QString path = Write(QStringLiteral("Vanto.bin"), c.Bytes);
    EXPECT_EQ(ErrorOf([&] { TKivResourceContainer::ReadFile(path); }), c.Message.arg(path)) << c.Name;
  }
}
