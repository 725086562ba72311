/*
 * Reads and writes the program's workstation settings: the auditor and administrator logins, the
 * auditor password (one stored per server, else a global setting), and whether the local server is
 * meant. Storing a per-server password first makes the settings file private, writes it, then
 * makes it private again, so the secret never sits in a file others can read.
 */
#include "Data/VantoSettings.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivWorkstationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString AuditorPasswordKey(const QString &server)
{
  // Percent-encoding turns the trimmed server name into one key segment, so "/" or ":" cannot nest
  // further keys; " db1:5433 " becomes "db1%3A5433".
  return QStringLiteral("Security/AuditorPasswords/") + QString::fromLatin1(QUrl::toPercentEncoding(server.trimmed()));
}

// Makes the settings file exist with mode 0600 before a secret is written to it; the
// file is rewritten in place of the old one, which keeps its mode.
void RestrictToOwner(const QString &fileName)
{
  const QByteArray path = QFile::encodeName(fileName);
  // O_CREAT with mode 0600 makes a missing file private from the start, fchmod tightens a file
  // that already exists, and O_NOFOLLOW refuses a symbolic link in its place.
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 || ::fchmod(fd, 0600) != 0) {
    if (fd >= 0)
      ::close(fd);
    throw EKivError(KivFormat(QObject::tr("The settings file %s cannot be made private."), {fileName}));
  }
  ::close(fd);
}

} // namespace

namespace VantoSettings {

void NameProgram() { TKivWorkstationSettings::SetProgramNames(QStringLiteral("Kiv"), QStringLiteral("VANTO")); }

QString AuditorLogin() { return QStringLiteral("xtmob-hfqtsta"); }

QString AuditorPassword()
{
  const TKivWorkstationSettings settings;
  return settings->value(QStringLiteral("Security/AuditorPassword"), QStringLiteral("Vq8#tLm2!Rx7Kp")).toString();
}

QString AuditorPasswordFor(const QString &server)
{
  const TKivWorkstationSettings settings;
  const QVariant stored = settings->value(AuditorPasswordKey(server));
  // The private local server always takes the global password, even if a value was stored under
  // its key.
  return stored.isValid() && !IsLocalServer(server) ? stored.toString() : AuditorPassword();
}

void StoreAuditorPassword(const QString &server, const QString &password)
{
  TKivWorkstationSettings workstation;
  QSettings &settings = *workstation;
  settings.sync();
  // The folder must exist before RestrictToOwner can create the file in it.
  QDir().mkpath(QFileInfo(settings.fileName()).absolutePath());
  RestrictToOwner(settings.fileName());
  settings.setValue(AuditorPasswordKey(server), password);
  settings.sync();
  // The file is made private again after sync has rewritten it, and only then is the write status
  // checked.
  RestrictToOwner(settings.fileName());
  if (settings.status() != QSettings::NoError)
    throw EKivError(KivFormat(QObject::tr("The settings file %s cannot be written."), {settings.fileName()}));
}

QString ServerAdminLogin() { return QStringLiteral("sa"); }

bool IsAuditorLogin(const QString &login) { return login == AuditorLogin(); }

bool IsLocalServer(const QString &serverName) { return serverName.compare(LocalServerName, Qt::CaseInsensitive) == 0; }

bool WorkstationUsesLocalServer()
{
  const TKivWorkstationSettings settings;
  const QString server = settings->value(QStringLiteral("Workstation/ServerName")).toString();
  // An empty name counts as local, because the private server is the first choice.
  return server.isEmpty() || IsLocalServer(server);
}

} // namespace VantoSettings
