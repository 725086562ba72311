/*
 * Checks how texts and string tables are stored as resources through TKivResourceUpdate and read
 * back from a TKivResourceContainer. SaveRcText stores a text under an upper-case name as RCDATA
 * with language 0. WriteStringTables groups string ids into blocks of sixteen, one string-table
 * resource per block, and ReadStringTables turns the blocks back into a map from id to text.
 */
#include "KivTranslate/KivResourceTexts.h"
#include "tests/KivTranslate/ResourceFiles.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// Takes the text's UTF-16 code units in the host's byte order, without the terminating zero, as
// raw bytes.
QByteArray Utf16(const char16_t *text)
{
  return QByteArray(reinterpret_cast<const char *>(text), qsizetype(std::char_traits<char16_t>::length(text) * 2));
}

// The block as stored: sixteen counts, each followed by its code units.
QByteArray Block(const QMap<int, QString> &positions)
{
  QByteArray bytes;
  for (int position = 0; position < 16; ++position) {
    const QString text = positions.value(position);
    // Counts and code units are written low byte first. An absent position gets a count of 0 and
    // no units.
    bytes += char(text.size() & 0xFF);
    bytes += char(text.size() >> 8);
    for (QChar c : text) {
      bytes += char(c.unicode() & 0xFF);
      bytes += char(c.unicode() >> 8);
    }
  }
  return bytes;
}

} // namespace

TEST_F(ResourceFiles, TextResourcesAreUtf16WithoutMarkOrTerminator)
{
  const QString path = Path(QStringLiteral("Vanto.DEU"));
  TKivResourceUpdate update(path, false);
  SaveRcText(update, QStringLiteral("KIV.DRC"), QStringLiteral("65000=Unit_Größe\r\n"));
  SaveRcText(update, QStringLiteral("KIV.XRC"), QStringLiteral("."));
  // A name with lower-case letters is refused rather than upper-cased, so nothing is stored under
  // it.
  EXPECT_EQ(ErrorOf([&] { SaveRcText(update, QStringLiteral("Kiv.Xrs"), QStringLiteral(".")); }),
            QStringLiteral("Internal Error: SaveRcText.ResName must be upper case."));
  update.End();

  const TKivResourceContainer read = TKivResourceContainer::ReadFile(path);
  const TKivResourceEntry *drc = read.Find(rtRcData, TKivResId("KIV.DRC"));
  ASSERT_NE(drc, nullptr);
  EXPECT_EQ(drc->Language, 0);
  EXPECT_EQ(drc->Data, Utf16(u"65000=Unit_Größe\r\n"));
  EXPECT_EQ(LoadRcText(read, QStringLiteral("KIV.DRC")), QStringLiteral("65000=Unit_Größe\r\n"));
  EXPECT_EQ(LoadRcText(read, QStringLiteral("KIV.XRC")), QStringLiteral("."));
  // An absent text reads as an empty string, not an error.
  EXPECT_EQ(LoadRcText(read, QStringLiteral("KIV.XRS")), QString());
  EXPECT_EQ(read.Find(rtRcData, TKivResId("KIV.XRS")), nullptr);
}

// Block n holds the ids (n - 1) * 16 to (n - 1) * 16 + 15: ids 0 and 15 share block 1, 16
// starts block 2, and the blocks of a gap are not written.
TEST_F(ResourceFiles, StringTableBlocks)
{
  const QMap<int, QString> strings{{0, QStringLiteral("zero")},
                                   {15, QStringLiteral("fifteen")},
                                   {16, QStringLiteral("sixteen")},
                                   {100, QStringLiteral("hundred")},
                                   {65535, QStringLiteral("last")}};
  const QString path = Path(QStringLiteral("Vanto.DEU"));
  TKivResourceUpdate update(path, false);
  // Worked example: id 100 falls in block 100 / 16 + 1 = 7 at position 100 % 16 = 4, and id 65535
  // falls in block 4096 at position 15.
  WriteStringTables(update, strings, 0x0409);
  update.End();

  const TKivResourceContainer read = TKivResourceContainer::ReadFile(path);
  QList<int> blocks;
  for (const TKivResourceEntry &entry : read.Entries()) {
    EXPECT_EQ(entry.Type, TKivResId(rtString));
    EXPECT_EQ(entry.Language, 0x0409);
    blocks << entry.Name.Number();
  }
  // Blocks 3 to 6, which lie between ids 16 and 100, would be empty and are not written.
  EXPECT_EQ(blocks, (QList<int>{1, 2, 7, 4096}));
  EXPECT_EQ(read.Data(rtString, 1), Block({{0, QStringLiteral("zero")}, {15, QStringLiteral("fifteen")}}));
  EXPECT_EQ(read.Data(rtString, 7), Block({{4, QStringLiteral("hundred")}}));
  EXPECT_EQ(ReadStringTables(read), strings);
}

TEST(StringTables, OnlyNonEmptyStringsAreReadAndDamagedBlocksFail)
{
  // Block 3, position 1 is id (3 - 1) * 16 + 1 = 33. The empty string at position 2 gives no
  // entry, and of the two languages of block 3 only the 0x0407 text appears.
  const TKivResourceContainer container({
      {rtString, 3, 0x0407, Block({{1, QStringLiteral("a")}, {2, QString()}})},
      {rtString, 3, 0x0409, Block({{1, QStringLiteral("b")}})}, // the same block in a second language
  });
  EXPECT_EQ(ReadStringTables(container), (QMap<int, QString>{{33, QStringLiteral("a")}}));

  // Dropping the last byte cuts the final code unit of the last string, which must fail rather
  // than give a shorter text.
  const TKivResourceContainer cut({{rtString, 2, 0, Block({{15, QStringLiteral("end")}}).chopped(1)}});
  EXPECT_EQ(ErrorOf([&] { ReadStringTables(cut); }), QStringLiteral("The string table 2 is damaged: it ends early."));

  // Constructing an update for a missing path does not fail, so the error comes from the id: 65536
  // is one past the last id, 65535.
  TKivResourceUpdate update(QStringLiteral("/nonexistent/x"), false);
  EXPECT_EQ(ErrorOf([&] {
              WriteStringTables(update, {{65536, QStringLiteral("x")}}, 0);
            }),
            QStringLiteral("Internal Error: the string id 65536 is out of range."));
}
