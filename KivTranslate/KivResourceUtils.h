#pragma once

#include <QString>
#include <QStringList>

// The language files of a program and their relation to the program file.

// True when the file holds the RCDATA resources KIV.XRC, KIV.DRC and KIV.GUID; false (not
// an error) for a file that cannot be read as resources.
bool HasTranslationResources(const QString &fileName);

// True when the fixed file versions (all four parts) of the two version resources are equal
// and so are the texts of the two KIV.GUID resources; false when either file lacks a version
// resource or holds a damaged one. A file that cannot be read fails with its message.
bool IsTranslationResourceCurrent(const QString &programFile, const QString &resourceFile);

// Replaces all resources of Target by those of Source in one update. The version resource
// is written with the language and code page of Target's own version resource (read before
// the copy; a target without one fails), every other resource byte for byte.
void CopyModuleResources(const QString &sourceFile, const QString &targetFile);

// The program path with its extension replaced (or, without one, followed) by "." and
// the abbreviation.
QString LanguageFileName(const QString &programPath, const QString &abbreviation);

// The language files to try for the program, in order: the abbreviation named in the
// settings (organisation "Vanto", application "Locales": the value named by the program's
// full path, else "Default"; the user's settings first, then the machine's), the current
// locale's three-letter abbreviation, its first two letters. Each is the program path with
// its extension replaced by "." and the abbreviation ("Vanto" -> "Vanto.DEU").
QStringList LanguageFileCandidates(const QString &programPath);
// The first candidate that exists; "" when none does.
QString FindLanguageFile(const QString &programPath);
