#pragma once

#include <QSettings>
#include <QString>

// The running program's workstation settings: QSettings(organisation, application) under
// the names the program gives once at the start of main, before anything reads a setting.
// The framework names no program; each program links it with settings of its own (Vanto's
// programs through VantoSettings::NameProgram).
class TKivWorkstationSettings
{
public:
  // Names the program's settings, and sets Qt's organisation and application names to them.
  static void SetProgramNames(const QString &organisation, const QString &application);
  // The program's folder in the user's data folder: <data>/<organisation>/<application>.
  static QString DataFolder();

  // Opens the program's settings; fails with an internal error while the program has
  // named none, so that nothing is read from or written to another program's file.
  TKivWorkstationSettings();

  QSettings &operator*() { return fSettings; }
  const QSettings &operator*() const { return fSettings; }
  QSettings *operator->() { return &fSettings; }
  const QSettings *operator->() const { return &fSettings; }

private:
  QSettings fSettings;
};
