/*
 * Reads and writes the auditor tool file as a resource container of four RCDATA texts. Write draws
 * a random 16-bit key. It enciphers the key's decimal digits with the tool key into DATA1, and the
 * three credentials with the drawn key into DATA2 to DATA4. Read reverses this: it deciphers DATA1
 * first to get the key for the other three. ResourceBytes and ResourceText convert between a
 * QString and its low-byte-first UTF-16 bytes, so the two must stay in step.
 */
#include "Security/VantoAuditorTool.h"

#include "KivTranslate/KivResourceContainer.h"
#include "KivVCL/KivError.h"
#include "Security/VantoCipher.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// Read and Write both rely on this order: entry 0 is the key text, and entries 1 to 3 are user
// name, password and organisation.
const char *const ResourceNames[] = {"DATA1", "DATA2", "DATA3", "DATA4"};

QString ResourceText(const TKivResourceContainer &container, const char *name)
{
  const TKivResourceEntry *entry = container.Find(TKivResId(rtRcData), TKivResId(QString::fromLatin1(name)));
  Check(entry != nullptr, QStringLiteral("Internal Error: Resource (%1) does not exist.").arg(QLatin1String(name)));
  const QByteArray &bytes = entry->Data;
  QString text;
  text.reserve(bytes.size() / 2);
  // Pairs bytes low byte first, so 0x41 0x00 gives 'A'. An odd trailing byte is dropped.
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
    text.append(QChar(quint16(quint8(bytes.at(i)) | (quint8(bytes.at(i + 1)) << 8))));
  return text;
}

QByteArray ResourceBytes(const QString &text)
{
  QByteArray bytes;
  bytes.reserve(text.size() * 2);
  for (QChar c : text) {
    // Low byte first, the order ResourceText reassembles.
    bytes.append(char(c.unicode() & 0xFF));
    bytes.append(char(c.unicode() >> 8));
  }
  return bytes;
}

} // namespace

namespace VantoAuditorTool {

QString FileName() { return QStringLiteral("VANTOAuditor.dll"); }

QString DefaultPath() { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + FileName(); }

std::optional<TVantoAuditorToolInfo> Read(const QString &path)
{
  // A missing path or a directory answers nullopt before any container is opened.
  if (!QFileInfo(path).isFile())
    return std::nullopt;
  TKivResourceContainer container;
  // Only a container that fails to read counts as absent; a missing resource or a bad key below
  // throws instead.
  try {
    container = TKivResourceContainer::ReadFile(path);
  } catch (const EKivError &) {
    return std::nullopt;
  }
  TVantoAuditorToolInfo info;
  bool ok = false;
  const uint key = Decrypt(ResourceText(container, ResourceNames[0]), TVantoCipherKey::Tool).toUInt(&ok);
  // The deciphered DATA1 must be a whole number from 0 to 65535; "70000" or non-digits fail here.
  Check(ok && key <= 0xFFFF, QStringLiteral("Internal Error: The key of the auditor tool file is not a 16-bit number."));
  info.Key = quint16(key);
  info.UserName = Decrypt(ResourceText(container, ResourceNames[1]), info.Key);
  info.Password = Decrypt(ResourceText(container, ResourceNames[2]), info.Key);
  info.Organisation = Decrypt(ResourceText(container, ResourceNames[3]), info.Key);
  return info;
}

void Write(const QString &path, const QString &userName, const QString &password, const QString &organisation)
{
  // bounded(1, 0x10000) picks from 1 to 65535, so the drawn key is never 0.
  const quint16 key = quint16(QRandomGenerator::system()->bounded(1u, 0x10000u));
  TKivResourceUpdate update(path, true);
  const QString texts[] = {Encrypt(QString::number(key), TVantoCipherKey::Tool), Encrypt(userName, key), Encrypt(password, key),
                           Encrypt(organisation, key)};
  for (int i = 0; i < 4; ++i)
    update.Update(TKivResId(rtRcData), TKivResId(QString::fromLatin1(ResourceNames[i])), 0, ResourceBytes(texts[i]));
  // Permissions are set only after End returns for the four updates.
  update.End();
  // The file is the auditor's credential: only its owner reads it.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace VantoAuditorTool
