/*
 * Checks that version resources are encoded and decoded correctly and that their language can be
 * changed in place. SampleVersion builds the info, and Utf16 widens ASCII text so the block name
 * can be found in the encoded bytes.
 */
#include "KivTranslate/KivVersionResource.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

TKivVersionInfo SampleVersion()
{
  TKivVersionInfo info;
  info.FileVersion[0] = 0;
  info.FileVersion[1] = 5;
  info.FileVersion[2] = 3;
  info.FileVersion[3] = 1234;
  info.Language = 0x0409;
  info.CodePage = 1252;
  info.Strings = {{QStringLiteral("FileVersion"), QStringLiteral("0.5.3.1234")}, {QStringLiteral("ProductName"), QStringLiteral("Vanto")}};
  return info;
}

// Puts a zero byte after each byte, which is little-endian UTF-16 for ASCII text.
QByteArray Utf16(const char *latin1)
{
  QByteArray bytes;
  for (const char *c = latin1; *c; ++c)
    bytes += QByteArray(1, *c) + '\0';
  return bytes;
}

} // namespace

TEST(VersionResource, RoundTripAndBlockName)
{
  const QByteArray bytes = EncodeVersionInfo(SampleVersion());
  // The string block is named by the language and the code page as four hex digits each: 0x0409
  // and 1252 = 0x04E4 give 040904E4.
  EXPECT_TRUE(bytes.contains(Utf16("040904E4")));
  const TKivVersionInfo read = DecodeVersionInfo(bytes);
  EXPECT_EQ(read.FileVersionText(), QStringLiteral("0.5.3.1234"));
  EXPECT_EQ(read.Language, 0x0409);
  EXPECT_EQ(read.CodePage, 1252);
  EXPECT_EQ(read.Strings, SampleVersion().Strings);
}

TEST(VersionResource, WithLanguageRewritesTheTranslationAndTheBlockNameOnly)
{
  const QByteArray english = EncodeVersionInfo(SampleVersion());
  const QByteArray swiss = WithLanguage(english, 0x0807, 1252);
  EXPECT_TRUE(swiss.contains(Utf16("080704E4")));
  EXPECT_FALSE(swiss.contains(Utf16("040904E4")));
  const TKivVersionInfo read = DecodeVersionInfo(swiss);
  EXPECT_EQ(read.Language, 0x0807);
  EXPECT_EQ(read.CodePage, 1252);
  EXPECT_EQ(read.FileVersionText(), QStringLiteral("0.5.3.1234"));
  EXPECT_EQ(read.Strings, SampleVersion().Strings);
  // The new block name has as many characters as the old one, so the size stays equal, and
  // changing back gives exactly the same bytes.
  EXPECT_EQ(swiss.size(), english.size());
  EXPECT_EQ(WithLanguage(swiss, 0x0409, 1252), english);
}

TEST(VersionResource, DamagedBytesFail)
{
  const QByteArray good = EncodeVersionInfo(SampleVersion());
  // Empty bytes, a bare tag, one byte short, one byte extra and a prefix before valid bytes all
  // give the same message.
  for (const QByteArray &bytes : QList<QByteArray>{QByteArray(), QByteArray("KVER"), good.chopped(1), good + 'x', QByteArray("MZ") + good})
    EXPECT_EQ(ErrorOf([&] { DecodeVersionInfo(bytes); }), QStringLiteral("The version resource is damaged.")) << bytes.size();
}
