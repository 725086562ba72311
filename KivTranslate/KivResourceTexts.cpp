/*
 * Encodes and decodes text resources and string tables with the byte reader and writer. A text
 * resource is the whole entry as UTF-16. String tables are read block by block, and written by
 * grouping ids into blocks of sixteen, one Update per block.
 */
#include "KivTranslate/KivResourceTexts.h"

#include "KivTranslate/KivByteStream.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QCoreApplication>
#include <QSet>

namespace {

constexpr int StringsPerBlock = 16;
constexpr int LastStringId = 0xFFFF;
// 0xFFFF / 16 + 1 = 4095 + 1 = 4096, the block holding ids 65520 to 65535.
constexpr int LastBlock = LastStringId / StringsPerBlock + 1;

QByteArray Utf16Bytes(const QString &text)
{
  TKivByteWriter writer;
  writer.Utf16(text);
  return writer.Result();
}

// The sixteen strings of block Number into Strings.
void ReadBlock(const TKivResourceEntry &entry, QMap<int, QString> &strings)
{
  // Blocks count from 1, so block 3 starts at id 32.
  const int firstId = (entry.Name.Number() - 1) * StringsPerBlock;
  try {
    TKivByteReader reader(entry.Data);
    for (int position = 0; position < StringsPerBlock; ++position) {
      // Each slot is a u16 length followed by that many code units. Zero-length slots are not put
      // in the map.
      const QString text = reader.Utf16(reader.U16());
      if (!text.isEmpty())
        strings.insert(firstId + position, text);
    }
  } catch (const EKivByteStreamEnd &) {
    throw EKivError(
        KivFormat(QCoreApplication::translate("KivResourceTexts", "The string table %d is damaged: it ends early."), {entry.Name.Number()}));
  }
}

} // namespace

void SaveRcText(TKivResourceUpdate &update, const QString &name, const QString &text)
{
  Check(name == name.toUpper(), QStringLiteral("Internal Error: SaveRcText.ResName must be upper case."));
  update.Update(rtRcData, TKivResId(name), 0, Utf16Bytes(text));
}

QString TextOfResource(const QByteArray &data)
{
  TKivByteReader reader(data);
  return reader.Utf16(quint64(data.size()) / 2);
}

QString LoadRcText(const TKivResourceContainer &container, const TKivResId &name)
{
  // Only the language-0 entry counts. A text resource in another language is treated as absent.
  const TKivResourceEntry *entry = container.Find(rtRcData, name, 0);
  return entry ? TextOfResource(entry->Data) : QString();
}

QMap<int, QString> ReadStringTables(const TKivResourceContainer &container)
{
  QMap<int, QString> strings;
  QSet<quint16> blocksRead;
  for (const TKivResourceEntry &entry : container.Entries()) {
    // String tables with a named id, block 0 and blocks above 4096 are skipped silently.
    if (!(entry.Type == TKivResId(rtString)) || !entry.Name.IsNumber() || entry.Name.Number() == 0 || entry.Name.Number() > LastBlock)
      continue;
    // Entries come lowest language first, so the first block of each number wins.
    if (blocksRead.contains(entry.Name.Number()))
      continue;
    blocksRead.insert(entry.Name.Number());
    ReadBlock(entry, strings);
  }
  return strings;
}

void WriteStringTables(TKivResourceUpdate &update, const QMap<int, QString> &strings, quint16 language)
{
  QMap<int, QList<QString>> blocks;
  for (auto it = strings.begin(); it != strings.end(); ++it) {
    Check(it.key() >= 0 && it.key() <= LastStringId, QStringLiteral("Internal Error: the string id %1 is out of range.").arg(it.key()));
    Check(it.value().size() <= 0xFFFF, QStringLiteral("Internal Error: the string %1 is too long for a string table.").arg(it.key()));
    // Id 37 goes to block 3, slot 5. The resize matters only for a block's first id and leaves the
    // unused slots as empty strings.
    QList<QString> &block = blocks[it.key() / StringsPerBlock + 1];
    block.resize(StringsPerBlock);
    block[it.key() % StringsPerBlock] = it.value();
  }
  for (auto it = blocks.begin(); it != blocks.end(); ++it) {
    TKivByteWriter writer;
    for (const QString &text : it.value()) {
      writer.U16(quint16(text.size()));
      writer.Utf16(text);
    }
    // Only blocks holding a given id are updated. Other blocks already in the file stay as they
    // were.
    update.Update(rtString, quint16(it.key()), language, writer.Result());
  }
}
