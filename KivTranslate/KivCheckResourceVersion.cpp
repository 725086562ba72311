/*
 * Chooses and prepares the language file at start-up. CheckResourceVersion resets the active
 * resources and finds the language file. It refuses a file that lacks the translation resources,
 * rebuilds a stale one through UpdateTranslationResource, then activates it. Any EKivError is
 * shown and leaves the program untranslated. Rebuilding loads the old translations, copies the
 * program's resources into a temporary copy, merges the old translations in, writes them back and
 * renames the copy over the file.
 */
#include "KivTranslate/KivCheckResourceVersion.h"

#include "KivTranslate/KivActiveResources.h"
#include "KivVCL/KivFormat.h"
#include "KivTranslate/KivResourceContainer.h"
#include "KivTranslate/KivResourceUtils.h"
#include "KivTranslate/KivTranslationFile.h"
#include "KivTranslate/KivTranslationResources.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivUserInterface.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString NotPreparedText()
{
  return QCoreApplication::translate("KivCheckResourceVersion",
                                     "The translation resource was not properly prepared.  Therefore the application interface will be in English.");
}

// A copy of File in its own folder that is removed unless Keep moves it over the file.
class TWorkingCopy
{
public:
  // The copy is a QTemporaryFile named from the file's own name plus a random suffix, so it sits
  // in the same folder as the file it will replace.
  explicit TWorkingCopy(const QString &fileName) : fFileName(fileName), fCopy(fileName + QStringLiteral(".XXXXXX"))
  {
    QFile original(fileName);
    // A short write or a failed flush is handled like a failed open. The message uses the copy's
    // error text, or the original's when the copy has none.
    if (!fCopy.open() || !original.open(QIODevice::ReadOnly) || fCopy.write(original.readAll()) != original.size() || !fCopy.flush())
      throw EKivError(KivFormat(QCoreApplication::translate("KivCheckResourceVersion", "Could not copy %s: %s"),
                                {fileName, fCopy.errorString().isEmpty() ? original.errorString() : fCopy.errorString()}));
    fCopy.setPermissions(original.permissions());
    fCopy.close();
  }
  QString FileName() const { return fCopy.fileName(); }
  void Keep()
  {
    // On failure, the copy keeps auto-remove and is deleted with this object. Only after a
    // successful rename is auto-remove turned off, so the renamed file stays.
    if (std::rename(QFile::encodeName(fCopy.fileName()).constData(), QFile::encodeName(fFileName).constData()) != 0)
      throw EKivError(KivFormat(QCoreApplication::translate("KivCheckResourceVersion", "Could not replace %s: %s"),
                                {fFileName, QString::fromLocal8Bit(std::strerror(errno))}));
    fCopy.setAutoRemove(false);
  }

private:
  QString fFileName;
  QTemporaryFile fCopy;
};

} // namespace

void UpdateTranslationResource(const QString &programFile, const QString &resourceFile)
{
  std::unique_ptr<IKivFlashWindow> flash = KivUi().ShowFlash(
    QCoreApplication::translate("KivCheckResourceVersion", "Updating Translation Resource (") + resourceFile + QLatin1Char(')'));
  TKivTranslationFile old;
  // The old translations are read from the untouched file before the copy is made and overwritten
  // with the program's resources.
  old.Load(TKivResourceContainer::ReadFile(resourceFile), resourceFile);

  TWorkingCopy copy(resourceFile);
  CopyModuleResources(programFile, copy.FileName());
  TKivTranslationFile rebuilt;
  rebuilt.Load(TKivResourceContainer::ReadFile(copy.FileName()), resourceFile);
  // Translations, comments and marks are carried over from the old file for ids that still exist
  // in the rebuilt resources.
  rebuilt.MergeFrom(old, true);
  TKivResourceUpdate update(copy.FileName(), false);
  rebuilt.WriteTo(update);
  update.End();
  copy.Keep();
}

void CheckResourceVersion(const QString &programFile)
{
  KivActiveResources::SetProgramFile(programFile);
  KivActiveResources::Deactivate();
  const QString languageFile = FindLanguageFile(programFile);
  if (languageFile.isEmpty())
    return;
  try {
    if (!KivTranslationResources::HasAll(TKivResourceContainer::ReadFile(languageFile))) {
      KivUi().ShowMessage(QString(), NotPreparedText());
      return;
    }
    if (!IsTranslationResourceCurrent(programFile, languageFile))
      UpdateTranslationResource(programFile, languageFile);
    KivActiveResources::Activate(languageFile, TKivResourceContainer::ReadFile(languageFile), TKivResourceContainer::ReadFile(programFile));
  } catch (const EKivError &error) {
    KivActiveResources::Deactivate();
    KivUi().ShowMessage(QString(), error.Message());
  }
}
