#pragma once

#include <QString>

class TDfmForm;
class TKivResourceContainer;

// The process's active resources: the program's own (untranslated) or those of a language
// file beside it. A language file is activated at most once at start-up; forms created
// afterwards read their texts from it, and resource strings are translated through it.
namespace KivActiveResources {

// The program file whose resources are the program's own (the running program by default).
QString ProgramFile();
void SetProgramFile(const QString &fileName);

// The file the program's resources are read from: the active language file, else the
// program file.
QString ResourceModuleFileName();
bool IsLanguageFileActive();

// Makes Resources, read from FileName, the active resources; ProgramResources are the
// program's own, whose resource strings say which text each translation replaces. The form
// texts are parsed first; one that does not parse fails and leaves the active resources as
// they were.
void Activate(const QString &fileName, const TKivResourceContainer &resources, const TKivResourceContainer &programResources);
// Returns to the program's own resources.
void Deactivate();

// The form text ResourceName of the active language file, parsed, or nullptr.
const TDfmForm *FormResource(const QString &resourceName);

} // namespace KivActiveResources
