#pragma once

#include <QString>

// Temporary files and folders that live until the program ends. Files and folders are
// created exclusively (a name that exists, also as a symbolic link, is drawn again) and
// readable by the user only; everything created here is deleted at program end.

// Folder + Prefix + "-" + a random 16-bit number in upper-case hexadecimal + Extension,
// created empty. Folder "GetTempPath" stands for the system's temporary folder; missing
// folders are created ("Could not create %s" when that fails).
QString MakeUniqueFileName(const QString &extension, const QString &folder, const QString &prefix);
// A new temporary file, deleted at program end.
QString CreateTempFileName(const QString &extension);
// A new folder "Temp<number>/" in the system's temporary folder, deleted with its
// contents at program end.
QString CreateTempFolder();
// Deletes the file; a write-protected file is made writable and tried once more; a
// failure reports the operating system's error.
void DeleteFileOrFail(const QString &fileName);
// What program end does: deletes the collected folders, then the collected files,
// ignoring failures, and forgets them.
void DeleteTempFiles();
