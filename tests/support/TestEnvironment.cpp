/*
 * Sets up each test process in its constructor: names the program, removes the libpq variables,
 * and points the XDG data home at the build's test folder and the XDG config home at a temporary
 * folder of this process's own.
 */
#include "tests/support/TestEnvironment.h"

#include "Data/VantoSettings.h"
#include "tests/support/LibpqEnvironment.h"

#include <QDir>
#include <QFile>

namespace {

QString ProcessSettingsTemplate()
{
  // QTemporaryDir makes only the last folder of its template, so the parent must exist first.
  QDir().mkpath(QStringLiteral(VANTO_TEST_CONFIG_HOME));
  return QStringLiteral(VANTO_TEST_CONFIG_HOME "/process-XXXXXX");
}

} // namespace

TestEnvironment::TestEnvironment() : fSettingsFolder(ProcessSettingsTemplate())
{
  VantoSettings::NameProgram();
  RemoveLibpqEnvironment();
  qputenv("XDG_DATA_HOME", VANTO_TEST_DATA_HOME);
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(fSettingsFolder.path()));
  // Listing the tests happens outside ctest too: never ask for a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
