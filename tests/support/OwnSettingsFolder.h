#pragma once

#include <QDir>
#include <QTemporaryDir>

// Tests run as parallel processes and several write workstation settings: each process
// keeps its settings in a folder of its own (removed at its end), so that no test reads
// what another is writing. Create it before the first QSettings.
class OwnSettingsFolder
{
public:
  OwnSettingsFolder()
      : fFolder((qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") ? QDir::tempPath() : qEnvironmentVariable("XDG_CONFIG_HOME"))
                + QStringLiteral("/process-XXXXXX"))
  {
    QDir().mkpath(QFileInfo(fFolder.path()).path());
    if (fFolder.isValid())
      qputenv("XDG_CONFIG_HOME", QFile::encodeName(fFolder.path()));
  }

private:
  QTemporaryDir fFolder;
};
