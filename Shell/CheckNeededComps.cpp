/*
 * Finds the installed versions of the PostgreSQL client library and server programs, compares each
 * with a minimum of 15.0, and reports the first shortfall among the components a mask selects.
 * ComponentVersion packs each version into one number, so a single unsigned comparison orders
 * versions. A component that cannot be detected reads as 0 and therefore always falls below its
 * minimum.
 */
#include "Shell/CheckNeededComps.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivLocalServer.h"
#include "KivVCL/KivUserInterface.h"

#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <libpq-fe.h>

namespace {

quint32 ClientLibraryVersion()
{
  // PQlibVersion encodes version 15 and later as major*10000+minor. For example, 150018 gives
  // major 15 and minor 18, packed as (15<<16)|18.
  const int version = PQlibVersion();  // e.g. 150018
  return ComponentVersion(quint32(version / 10000), quint32(version % 10000));
}

quint32 ServerProgramsVersion()
{
  QString folder;
  try {
    folder = KivLocalServer::ServerProgramFolder();
  } catch (const EKivError &) {
    // When the server program folder cannot be found, the server programs count as not installed.
    return 0;
  }
  QProcess process;
  process.start(folder + QStringLiteral("/pg_ctl"), {QStringLiteral("--version")});
  // The wait lasts up to 10 seconds; a timeout, a failed start or a nonzero exit code all give 0.
  if (!process.waitForFinished(10000) || process.exitCode() != 0)
    return 0;
  // The first "digits.digits" in the output is taken. For example, "pg_ctl (PostgreSQL) 15.6"
  // gives 15 and 6.
  static const QRegularExpression version(QStringLiteral("(\\d+)\\.(\\d+)"));
  const QRegularExpressionMatch match = version.match(QString::fromLocal8Bit(process.readAllStandardOutput()));
  return match.hasMatch() ? ComponentVersion(match.captured(1).toUInt(), match.captured(2).toUInt()) : 0;
}

} // namespace

QList<TNeededComp> NeededComponents()
{
  return {
      {QObject::tr("the PostgreSQL client library (libpq) 15 or newer"), ClientLibraryVersion(), ComponentVersion(15, 0),
       QObject::tr("the Debian package libpq5.")},
      {QObject::tr("the PostgreSQL 15 server programs"), ServerProgramsVersion(), ComponentVersion(15, 0),
       QObject::tr("the Debian package postgresql-15.")},
  };
}

QString NeededComponentFailure(const QList<TNeededComp> &components, quint32 mask)
{
  for (int i = 0; i < components.size(); ++i) {
    const TNeededComp &component = components.at(i);
    // Bit i of the mask selects entry i. For example, mask 2 checks only the server programs, and
    // entries that are not selected are skipped even when they are missing.
    if ((mask & (1u << i)) && component.Installed < component.Minimum)
      return KivFormat(QObject::tr("This program requires %s."), {component.DisplayName}) + QLatin1Char('\n')
             + KivFormat(QObject::tr("You can download it from %s"), {component.DownloadFrom});
  }
  return {};
}

bool CheckNeededComps(quint32 mask)
{
  const QString failure = NeededComponentFailure(NeededComponents(), mask);
  if (failure.isEmpty())
    return true;
  KivUi().ShowError(failure);
  return false;
}
