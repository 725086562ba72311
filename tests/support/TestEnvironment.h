#pragma once

#include <QTemporaryDir>

// What every test program sets up before anything else: the program named as Vanto for its
// workstation settings (VantoSettings::NameProgram), the libpq variables of the user's shell
// removed, settings and data kept in the build's test folders instead of the user's, and the
// settings of this process in a folder of its own (removed at its end). Tests run as
// parallel processes and several write workstation settings: none reads what another
// writes. Create it first in main, before the first QSettings.
class TestEnvironment
{
public:
  TestEnvironment();

private:
  QTemporaryDir fSettingsFolder;
};
