/*
 * Encodes and decodes version resources in the KVER format laid out in the header, using the byte
 * writer and reader. Decoding checks the magic, the format version, the block name's length and
 * that no bytes are left over; any short read becomes the same "damaged" error. WithLanguage
 * decodes, changes the language and code page, and encodes again, so the block name follows the
 * new values.
 */
#include "KivTranslate/KivVersionResource.h"

#include "KivTranslate/KivByteStream.h"
#include "KivVCL/KivError.h"

#include <QCoreApplication>

namespace {

const QByteArray VersionMagic("KVER");
constexpr quint16 VersionFormatVersion = 1;

void WriteText(TKivByteWriter &writer, const QString &text)
{
  // Every text carries a u16 length, so no text may have more than 0xFFFF UTF-16 units.
  Check(text.size() <= 0xFFFF, QStringLiteral("Internal Error: a version text is too long."));
  writer.U16(quint16(text.size()));
  writer.Utf16(text);
}

QString ReadText(TKivByteReader &reader) { return reader.Utf16(reader.U16()); }

[[noreturn]] void Damaged() { throw EKivError(QCoreApplication::translate("KivVersionResource", "The version resource is damaged.")); }

} // namespace

QString TKivVersionInfo::FileVersionText() const
{
  return QStringLiteral("%1.%2.%3.%4").arg(FileVersion[0]).arg(FileVersion[1]).arg(FileVersion[2]).arg(FileVersion[3]);
}

// Zero-padded to width 4 in base 16, then upper-cased: 1033 gives "0409".
QString KivHex4(quint16 value) { return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper(); }

QString TKivVersionInfo::StringBlockName() const { return KivHex4(Language) + KivHex4(CodePage); }

QByteArray EncodeVersionInfo(const TKivVersionInfo &info)
{
  TKivByteWriter writer;
  writer.Bytes(VersionMagic);
  writer.U16(VersionFormatVersion);
  for (quint16 part : info.FileVersion)
    writer.U16(part);
  writer.U16(info.Language);
  writer.U16(info.CodePage);
  // The block name is always derived from Language and CodePage, so on decoding only its length is
  // checked.
  WriteText(writer, info.StringBlockName());
  Check(info.Strings.size() <= 0xFFFF, QStringLiteral("Internal Error: too many version texts."));
  writer.U16(quint16(info.Strings.size()));
  for (auto it = info.Strings.begin(); it != info.Strings.end(); ++it) {
    WriteText(writer, it.key());
    WriteText(writer, it.value());
  }
  return writer.Result();
}

TKivVersionInfo DecodeVersionInfo(const QByteArray &bytes)
{
  // The magic is checked before a reader is made; the reader then starts just after it.
  if (!bytes.startsWith(VersionMagic))
    Damaged();
  TKivVersionInfo info;
  try {
    TKivByteReader reader(bytes, VersionMagic.size());
    if (reader.U16() != VersionFormatVersion)
      Damaged();
    for (quint16 &part : info.FileVersion)
      part = reader.U16();
    info.Language = reader.U16();
    info.CodePage = reader.U16();
    // Any 8-unit name is accepted, whatever its digits.
    if (ReadText(reader).size() != 8)
      Damaged();
    const quint16 count = reader.U16();
    for (quint16 i = 0; i < count; ++i) {
      const QString key = ReadText(reader);
      // A repeated key keeps the later value.
      info.Strings.insert(key, ReadText(reader));
    }
    // Trailing bytes also count as damage.
    if (!reader.AtEnd())
      Damaged();
  } catch (const EKivByteStreamEnd &) {
    // A read past the end gets the same message as any other damage.
    Damaged();
  }
  return info;
}

QByteArray WithLanguage(const QByteArray &bytes, quint16 language, quint16 codePage)
{
  TKivVersionInfo info = DecodeVersionInfo(bytes);
  info.Language = language;
  info.CodePage = codePage;
  return EncodeVersionInfo(info);
}

const TKivResourceEntry *FindVersionResource(const TKivResourceContainer &container)
{
  // Returns the first entry of version type, whatever its name or language.
  for (const TKivResourceEntry &entry : container.Entries())
    if (entry.Type == TKivResId(rtVersion))
      return &entry;
  return nullptr;
}
