/*
 * Helpers for program and language files. They check that a file holds the translation resources
 * and that a language file matches its program by file version and GUID. They also copy a module's
 * resources into a language file while keeping that file's language, and find the language file
 * beside a program. HasTranslationResources turns any error into false.
 * IsTranslationResourceCurrent treats only an absent or undecodable version as a mismatch and lets
 * file errors through.
 */
#include "KivTranslate/KivResourceUtils.h"

#include "KivVCL/KivFormat.h"
#include "KivTranslate/KivLocales.h"
#include "KivTranslate/KivResourceContainer.h"
#include "KivTranslate/KivTranslationResources.h"
#include "KivTranslate/KivVersionResource.h"
#include "KivVCL/KivError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <optional>

namespace {

// Absent and undecodable version resources both give nullopt.
std::optional<TKivVersionInfo> ReadableVersionOf(const TKivResourceContainer &container)
{
  const TKivResourceEntry *entry = FindVersionResource(container);
  if (!entry)
    return std::nullopt;
  try {
    return DecodeVersionInfo(entry->Data);
  } catch (const EKivError &) {
    return std::nullopt;
  }
}

TKivVersionInfo DecodeVersionOf(const TKivResourceEntry &entry, const QString &fileName)
{
  try {
    return DecodeVersionInfo(entry.Data);
  } catch (const EKivError &) {
    throw EKivError(KivFormat(QCoreApplication::translate("KivResourceUtils", "The version resource of %s is damaged."), {fileName}));
  }
}

// The language abbreviation set for the program; "" when none is. Only letters and digits
// are taken: the value becomes part of a file name.
QString OverrideAbbreviation(const QString &programPath)
{
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
  // User scope comes before system scope, and within each the program's absolute path before
  // "Default", so a per-program user setting wins.
  for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
    QSettings settings(QSettings::NativeFormat, scope, QStringLiteral("Vanto"), QStringLiteral("Locales"));
    settings.setFallbacksEnabled(false); // the user's settings would otherwise see the machine's
    for (const QString &key : {programPath, QStringLiteral("Default")}) {
      const QString value = settings.value(key).toString().trimmed();
      // A value that is not 1 to 16 ASCII letters or digits after trimming is skipped, and the
      // search goes on.
      if (plainName.match(value).hasMatch())
        return value;
    }
  }
  return QString();
}


} // namespace

bool HasTranslationResources(const QString &fileName)
{
  try {
    return KivTranslationResources::HasAll(TKivResourceContainer::ReadFile(fileName));
  } catch (const EKivError &) {
    return false;
  }
}

bool IsTranslationResourceCurrent(const QString &programFile, const QString &resourceFile)
{
  const TKivResourceContainer program = TKivResourceContainer::ReadFile(programFile);
  const TKivResourceContainer resources = TKivResourceContainer::ReadFile(resourceFile);
  const std::optional<TKivVersionInfo> programVersion = ReadableVersionOf(program);
  const std::optional<TKivVersionInfo> resourceVersion = ReadableVersionOf(resources);
  if (!programVersion || !resourceVersion)
    return false;
  // All four file version parts must match. Language and code page are not compared.
  for (int i = 0; i < 4; ++i)
    if (programVersion->FileVersion[i] != resourceVersion->FileVersion[i])
      return false;
  return KivTranslationResources::Guid(program) == KivTranslationResources::Guid(resources);
}

void CopyModuleResources(const QString &sourceFile, const QString &targetFile)
{
  const TKivResourceContainer source = TKivResourceContainer::ReadFile(sourceFile);
  const TKivResourceContainer target = TKivResourceContainer::ReadFile(targetFile);
  const TKivResourceEntry *targetVersion = FindVersionResource(target);
  if (!targetVersion)
    throw EKivError(
        KivFormat(QCoreApplication::translate("KivResourceUtils", "%s has no version resource; its language is not known."), {targetFile}));
  // Decoding the target first fails on a damaged target before anything is changed. Only its
  // language and code page are used later.
  const TKivVersionInfo language = DecodeVersionOf(*targetVersion, targetFile);

  // Old entries are dropped, so the target ends with only the source's entries and its version
  // resource relabelled.
  TKivResourceUpdate update(targetFile, true);
  for (const TKivResourceEntry &entry : source.Entries()) {
    const bool isVersion = entry.Type == TKivResId(rtVersion);
    if (isVersion)
      DecodeVersionOf(entry, sourceFile);
    update.Update(entry.Type, entry.Name, entry.Language,
                  isVersion ? WithLanguage(entry.Data, language.Language, language.CodePage) : entry.Data);
  }
  update.End();
}

QString LanguageFileName(const QString &programPath, const QString &abbreviation)
{
  const QFileInfo info(programPath);
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // A leading dot is not an extension: ".vanto" gives ".vanto.DEU", while "Vanto.exe" gives
  // "Vanto.DEU".
  const QString base = dot > 0 ? name.left(dot) : name;
  const QString folder = programPath.left(programPath.size() - name.size());
  return folder + base + QLatin1Char('.') + abbreviation;
}

QStringList LanguageFileCandidates(const QString &programPath)
{
  const QString programFile = QFileInfo(programPath).absoluteFilePath();
  const QString locale = CurrentLocale().Abbreviation;
  QStringList candidates;
  // Order is the configured abbreviation, the locale, then its first two letters. Empty and
  // repeated names are dropped, so "DEU" gives Vanto.DEU then Vanto.DE, and a two-letter locale
  // gives one candidate.
  for (const QString &abbreviation : {OverrideAbbreviation(programFile), locale, locale.left(2)}) {
    const QString candidate = abbreviation.isEmpty() ? QString() : LanguageFileName(programFile, abbreviation);
    if (!candidate.isEmpty() && !candidates.contains(candidate))
      candidates << candidate;
  }
  return candidates;
}

QString FindLanguageFile(const QString &programPath)
{
  for (const QString &candidate : LanguageFileCandidates(programPath))
    if (QFileInfo(candidate).isFile())
      return candidate;
  return QString();
}
