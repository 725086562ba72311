#pragma once

#include <QString>

// Chooses the program's language at start-up, before the main window exists: the language
// file beside ProgramFile (KivResourceUtils.h says which) becomes active when it is prepared
// for translation and was made for this build of the program; a stale one is rebuilt first.
// Every problem is shown and leaves the program untranslated; nothing stops the program.
void CheckResourceVersion(const QString &programFile);

// Rebuilds ResourceFile from the resources of ProgramFile, keeping its translations,
// comments and translated marks for every text whose id still exists. The work is done on a
// copy that replaces the file only when all of it succeeded.
void UpdateTranslationResource(const QString &programFile, const QString &resourceFile);
