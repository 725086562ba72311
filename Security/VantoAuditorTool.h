#pragma once

#include <QString>
#include <optional>

// What the auditor tool file yields: the key of its texts, the auditor's user name,
// password and organisation.
struct TVantoAuditorToolInfo {
  quint16 Key = 0;
  QString UserName;
  QString Password;
  QString Organisation;
};

// The auditor tool file "VANTOAuditor.dll" beside the program: a resource container, read
// as data and never run, with the RCDATA resources DATA1 (the key's decimal digits,
// enciphered with the tool key) and DATA2 to DATA4 (user name, password and organisation,
// enciphered with that key), each UTF-16 text without terminator.
namespace VantoAuditorTool {

QString FileName();
// The tool file beside the running program.
QString DefaultPath();
// The tool's contents; nullopt when Path does not open as a resource container. A container
// without one of the four resources fails with "Internal Error: Resource (%s) does not exist.".
std::optional<TVantoAuditorToolInfo> Read(const QString &path);
// Writes a tool file at Path with a fresh random key.
void Write(const QString &path, const QString &userName, const QString &password, const QString &organisation);

} // namespace VantoAuditorTool
