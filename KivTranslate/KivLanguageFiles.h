#pragma once

#include <QString>

// Makes the language file of ProgramFile for the language Lcid (a Windows locale id): the
// program's path with its extension replaced by "." and the language's three-letter
// abbreviation. A new file starts as an empty container whose version resource carries the
// language; then all of the program's resources are copied into it (the version resource
// rewritten to the language) and its resource strings get explicit argument indexes.
// Answers the file's name; for the program's own language the program file itself.
QString CreateTranslationResource(const QString &programFile, quint16 lcid);
