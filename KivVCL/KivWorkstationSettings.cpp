/*
 * Keeps the names a program gives its settings in a function-local static and copies them to Qt's
 * organisation and application names. Both the settings objects and the data folder path are built
 * from these names. Each fails with EKivError until SetProgramNames has set both names to
 * non-empty text.
 */
#include "KivVCL/KivWorkstationSettings.h"

#include "KivVCL/KivError.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace {

struct TProgramNames {
  QString Organisation;
  QString Application;
};

TProgramNames &ProgramNames()
{
  static TProgramNames names;
  return names;
}

const TProgramNames &CheckedProgramNames()
{
  const TProgramNames &names = ProgramNames();
  if (names.Organisation.isEmpty() || names.Application.isEmpty())
    throw EKivError(QStringLiteral("Internal Error: The program has not named its workstation settings."));
  return names;
}

} // namespace

void TKivWorkstationSettings::SetProgramNames(const QString &organisation, const QString &application)
{
  ProgramNames() = {organisation, application};
  QCoreApplication::setOrganizationName(organisation);
  QCoreApplication::setApplicationName(application);
}

QString TKivWorkstationSettings::DataFolder()
{
  const TProgramNames &names = CheckedProgramNames();
  // For example, organisation A and application B give <generic data location>/A/B.
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + names.Organisation + QLatin1Char('/')
         + names.Application;
}

TKivWorkstationSettings::TKivWorkstationSettings() : fSettings(CheckedProgramNames().Organisation, CheckedProgramNames().Application) {}
