#pragma once

// vantoctl run as a process against the test server; the test target defines VANTOCTL_PATH.

#include "tests/support/LibpqEnvironment.h"
#include "tests/support/TestDatabase.h"

#include <QProcess>
#include <utility>

constexpr int VantoctlTimeout = 120000;

// Starts vantoctl on the test server (or on Server when given). It gets the test's
// environment without the libpq variables, plus Extra.
inline void StartVantoctl(QProcess &process, const QStringList &arguments, const QProcessEnvironment &extra = {},
                          const QString &server = TestServerName())
{
  QProcessEnvironment environment = EnvironmentWithoutLibpq();
  environment.insert(extra);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(VANTOCTL_PATH), QStringList{QStringLiteral("--server"), server} + arguments);
}

inline QString OutputOf(QProcess &process) { return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()); }

// vantoctl on the test server; answers exit code and output.
inline std::pair<int, QString> Vantoctl(const QStringList &arguments)
{
  QProcess process;
  StartVantoctl(process, arguments);
  process.waitForFinished(VantoctlTimeout);
  return {process.exitCode(), OutputOf(process)};
}
