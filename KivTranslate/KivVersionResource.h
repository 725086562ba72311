#pragma once

#include "KivTranslate/KivResourceContainer.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// The version resource (type 16, name 1): the fixed file version, the translation value
// (language and code page) and one block of version texts (FileVersion, ProductName, ...)
// named by language and code page as 8 hexadecimal digits, language first ("040904E4").
//
// Format, version 1, every number little-endian:
//   magic        4 bytes "KVER"
//   version      u16 (1)
//   file version 4 x u16, most significant part first
//   translation  u16 language, u16 code page
//   block name   u16 length, UTF-16LE code units
//   text count   u16
//   text count times: key and value, each a u16 length and UTF-16LE code units

// A 16-bit number as four upper-case hexadecimal digits ("0409").
QString KivHex4(quint16 value);

struct TKivVersionInfo {
  quint16 FileVersion[4] = {0, 0, 0, 0};
  quint16 Language = 0;
  quint16 CodePage = 0;
  QMap<QString, QString> Strings;

  // "0.5.0.12".
  QString FileVersionText() const;
  // "040904E4".
  QString StringBlockName() const;
};

constexpr quint16 VersionResourceName = 1;

// The version resource's bytes; the block is named after Language and CodePage.
QByteArray EncodeVersionInfo(const TKivVersionInfo &info);
// The version resource of Bytes; damaged bytes fail with a message.
TKivVersionInfo DecodeVersionInfo(const QByteArray &bytes);
// Bytes with the translation value and the block name rewritten to Language and CodePage;
// everything else stays as it was.
QByteArray WithLanguage(const QByteArray &bytes, quint16 language, quint16 codePage);

// The container's version resource (the first of type 16); nullptr when it has none.
const TKivResourceEntry *FindVersionResource(const TKivResourceContainer &container);
