/*
 * Opens, creates and removes files with descriptor-relative calls and O_NOFOLLOW, so a symbolic
 * link at the last part of a path is never followed. Failed opens become EKivError messages that
 * tell a link, a non-folder and other errors apart. Removal recurses through folders by their open
 * descriptors and reports the first error through errno. KivFileHandle owns each descriptor it is
 * given and closes it when destroyed.
 */
#include "KivVCL/KivNoFollowFiles.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivUtils.h"

#include <QFile>
#include <QObject>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsSymbolicLink(int folderFd, const char *name)
{
  struct stat info {};
  return ::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// Opens Name in the folder FolderFd without following a link there; Path names it in messages.
KivFileHandle OpenNoFollow(int folderFd, const char *name, int flags, const QString &path)
{
  const int fd = ::openat(folderFd, name, flags | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0)
    return KivFileHandle(fd);
  // errno is saved here because the fstatat below may overwrite it.
  const int error = errno;
  const bool folderExpected = (flags & O_DIRECTORY) != 0;
  // The link check runs only after a failure. A link at Name gives the link message whatever errno
  // the open reported.
  if (IsSymbolicLink(folderFd, name))
    throw EKivError(folderExpected ? KivFormat(QObject::tr("%s is a symbolic link where a folder is expected; remove the link."), {path})
                                   : KivFormat(QObject::tr("%s is a symbolic link where a file is expected; remove the link."), {path}));
  if (folderExpected && error == ENOTDIR)
    throw EKivError(KivFormat(QObject::tr("%s is not a folder."), {path}));
  throw EKivError(KivFormat(QObject::tr("%s cannot be opened: %s"), {path, KivSystemErrorText(error)}));
}

// Removes Name from the folder FolderFd as RemoveTreeNoFollow does.
bool RemoveEntry(int folderFd, const char *name)
{
  // A file or a link is removed by this unlink itself, never what it names; an entry already gone
  // counts as success.
  if (::unlinkat(folderFd, name, 0) == 0 || errno == ENOENT)
    return true;
  const int unlinkError = errno;
  if (unlinkError != EISDIR && unlinkError != EPERM)  // a folder answers EISDIR on Linux, EPERM elsewhere
    return false;
  // If the entry is no longer a folder, ENOTDIR is replaced by the original unlink error.
  const int fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOTDIR)
      errno = unlinkError;
    return false;
  }
  // fdopendir takes over fd, so it is closed by hand only when fdopendir fails; otherwise closedir
  // closes it.
  DIR *folder = ::fdopendir(fd);
  if (!folder) {
    ::close(fd);
    return false;
  }
  // Read every name before removing any, so that removing does not disturb the reading.
  std::vector<QByteArray> names;
  while (const dirent *entry = ::readdir(folder))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  // Removal goes on past a failed entry and keeps only the first errno. For example, if the second
  // of three entries fails, the third is still tried, and the call returns false with the second's
  // error.
  int firstError = 0;
  for (const QByteArray &entry : names)
    if (!RemoveEntry(fd, entry.constData()) && firstError == 0)
      firstError = errno;
  ::closedir(folder);
  if (firstError != 0) {
    errno = firstError;
    return false;
  }
  return ::unlinkat(folderFd, name, AT_REMOVEDIR) == 0 || errno == ENOENT;
}

} // namespace

KivFileHandle::~KivFileHandle()
{
  // A default handle or one moved from holds -1, so nothing is closed twice.
  if (fFd >= 0)
    ::close(fFd);
}

KivFileHandle OpenFolderNoFollow(const QString &path)
{
  return OpenNoFollow(AT_FDCWD, QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY, path);
}

KivFileHandle MakeFolderNoFollow(const QString &path, mode_t mode)
{
  // An existing entry of any kind is accepted here. OpenFolderNoFollow then rejects a link or a
  // non-folder at Path.
  if (::mkdir(QFile::encodeName(path).constData(), mode) != 0 && errno != EEXIST)
    throw EKivError(KivFormat(QObject::tr("%s cannot be created: %s"), {path, KivSystemErrorText(errno)}));
  return OpenFolderNoFollow(path);
}

KivFileHandle OpenForAppendNoFollow(const KivFileHandle &folder, const QString &folderPath, const QString &name)
{
  return OpenNoFollow(folder.Fd(), QFile::encodeName(name).constData(), O_WRONLY | O_APPEND, folderPath + QLatin1Char('/') + name);
}

bool RemoveTreeNoFollow(const QString &path) { return RemoveEntry(AT_FDCWD, QFile::encodeName(path).constData()); }
