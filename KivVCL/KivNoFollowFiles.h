#pragma once

#include <QString>
#include <sys/types.h>

// File work in a folder that another account can change, such as the private server's
// folder, which belongs to the server account when root runs the program. None of these
// follows a symbolic link at the last part of the path it is given, so a link planted
// there cannot lead the caller's writes, mode or owner changes or deletions elsewhere.
// The folders above the last part are the caller's choice and trusted.

// An open file descriptor, closed when the handle goes.
class KivFileHandle
{
public:
  explicit KivFileHandle(int fd = -1) : fFd(fd) {}
  KivFileHandle(KivFileHandle &&other) noexcept : fFd(other.fFd) { other.fFd = -1; }
  KivFileHandle(const KivFileHandle &) = delete;
  KivFileHandle &operator=(const KivFileHandle &) = delete;
  ~KivFileHandle();

  int Fd() const { return fFd; }
  bool IsOpen() const { return fFd >= 0; }

private:
  int fFd;
};

// Opens the folder at Path; a symbolic link or anything else but a folder there fails
// with a message that says so.
KivFileHandle OpenFolderNoFollow(const QString &path);
// Creates the folder at Path with Mode (less the umask) unless one is there, and opens it
// as OpenFolderNoFollow does.
KivFileHandle MakeFolderNoFollow(const QString &path, mode_t mode);
// Opens the existing file Name of the open Folder (at FolderPath) for appending; a
// symbolic link there fails with a message that says so.
KivFileHandle OpenForAppendNoFollow(const KivFileHandle &folder, const QString &folderPath, const QString &name);
// Removes what is at Path, a folder with everything in it; a link is removed itself,
// never what it names. Nothing there is fine; false, with errno set, when something stays.
bool RemoveTreeNoFollow(const QString &path);
