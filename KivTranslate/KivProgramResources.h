#pragma once

#include <QList>
#include <QString>
#include <array>

// What the build puts into a program file's resources.
struct TKivProgramResources
{
  std::array<quint16, 4> FileVersion{};
  QString ProductName;
  QString FileDescription;
  // Form texts by resource name ("T" + the root's name in upper case).
  QList<std::pair<QString, QString>> FormTexts;
};

// Writes the resource container of a program build to FileName: a new KIV.GUID, the
// program's resource strings as string tables with their names in KIV.DRC, an empty KIV.XRC,
// the version resource (language 0x0409) and the form texts.
void WriteProgramResources(const QString &fileName, const TKivProgramResources &resources);

// Whether the command line is the build step's "PROGRAM --kiv-write-resources FILE".
bool KivIsResourceWriteRequest(int argc, char **argv);
// Writes the resources to the command line's FILE; answers the exit code, printing the
// error of a failure.
int KivWriteRequestedResources(char **argv, const TKivProgramResources &resources);
