/*
 * Creates temporary files and folders under random names, each created exclusively and drawn again
 * on a name clash, up to MaxTries times. Created names go into a function-local static whose
 * destructor deletes them at program end. DeleteFileOrFail deletes one file, retrying once after
 * making it writable.
 */
#include "KivVCL/KivTempFiles.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivError.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QRandomGenerator>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MaxTries = 1000;

// The names to delete at program end; the destructor runs when the program ends.
struct TGarbageLists {
  QStringList Files;
  QStringList Folders;
  ~TGarbageLists() { DeleteAll(); }

  void DeleteAll()
  {
    for (const QString &folder : std::as_const(Folders))
      QDir(folder).removeRecursively();
    for (const QString &file : std::as_const(Files))
      ::unlink(QFile::encodeName(file).constData());
    Folders.clear();
    Files.clear();
  }
};

TGarbageLists &Garbage()
{
  // The lists are created on first use.
  static TGarbageLists lists;
  return lists;
}

QString TempFolder() { return QDir::tempPath() + QLatin1Char('/'); }

[[noreturn]] void CouldNotCreate(const QString &name) { throw EKivError(KivFormat(QObject::tr("Could not create %s"), {name})); }

} // namespace

QString MakeUniqueFileName(const QString &extension, const QString &folder, const QString &prefix)
{
  // The literal "GetTempPath" selects the system's temporary folder.
  QString path = folder == QLatin1String("GetTempPath") ? TempFolder() : folder;
  if (!path.endsWith(QLatin1Char('/')))
    path += QLatin1Char('/');
  if (!QDir().mkpath(path))
    CouldNotCreate(path);
  for (int attempt = 0; attempt < MaxTries; ++attempt) {
    // bounded(0x10000) gives 0 to 65535 without zero padding: 2748 gives "<folder>/tmp-ABC.ext".
    const QString name = path + prefix + QLatin1Char('-') + QString::number(QRandomGenerator::global()->bounded(0x10000), 16).toUpper() + extension;
    // O_CREAT with O_EXCL fails with EEXIST when the name exists, and O_NOFOLLOW refuses a
    // symbolic link. The file is closed at once, and the empty file reserves the name.
    const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    // Any error other than a name clash ends the search at once.
    if (errno != EEXIST)
      CouldNotCreate(name);
  }
  CouldNotCreate(path + prefix + QStringLiteral("-*") + extension);
}

QString CreateTempFileName(const QString &extension)
{
  const QString name = MakeUniqueFileName(extension, QStringLiteral("GetTempPath"), QStringLiteral("tmp"));
  Garbage().Files << name;
  return name;
}

QString CreateTempFolder()
{
  for (int attempt = 0; attempt < MaxTries; ++attempt) {
    // The qint32 cast allows negative numbers, as in "Temp-12345/".
    const QString name = TempFolder() + QStringLiteral("Temp") + QString::number(qint32(QRandomGenerator::global()->generate())) + QLatin1Char('/');
    if (::mkdir(QFile::encodeName(name).constData(), 0700) == 0) {
      Garbage().Folders << name;
      return name;
    }
    if (errno != EEXIST)
      CouldNotCreate(name);
  }
  CouldNotCreate(TempFolder() + QStringLiteral("Temp*"));
}

void DeleteFileOrFail(const QString &fileName)
{
  const QByteArray name = QFile::encodeName(fileName);
  if (::unlink(name.constData()) == 0)
    return;
  struct stat info {};
  // Symbolic links are not given to chmod, which would follow them. The exception reports errno of
  // the last failing call.
  if (::lstat(name.constData(), &info) == 0 && !S_ISLNK(info.st_mode)) {
    ::chmod(name.constData(), info.st_mode | S_IWUSR);
    if (::unlink(name.constData()) == 0)
      return;
  }
  throw EKivError(QString::fromLocal8Bit(std::strerror(errno)));
}

void DeleteTempFiles() { Garbage().DeleteAll(); }
