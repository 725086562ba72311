/*
 * Keeps one process-wide record of the program file, the active language file, its parsed forms
 * and a Qt translator. Activate builds everything new before Deactivate clears the old state. It
 * then installs a translator that maps each program resource string to the language file's string
 * with the same id. FormResource looks up forms by upper-case name.
 */
#include "KivTranslate/KivActiveResources.h"

#include "KivTranslate/KivDfmUtils.h"
#include "KivTranslate/KivResourceContainer.h"
#include "KivTranslate/KivResourceStrings.h"
#include "KivTranslate/KivResourceTexts.h"
#include "KivTranslate/KivTranslationResources.h"

#include <QCoreApplication>
#include <QHash>
#include <memory>

namespace KivActiveResources {

namespace {

struct TActiveResources
{
  QString programFile;
  QString languageFile;
  QHash<QString, std::shared_ptr<TDfmForm>> forms;
  std::unique_ptr<TKivResourceTranslator> translator;
};

TActiveResources &Active()
{
  static TActiveResources active;
  return active;
}

QHash<QString, std::shared_ptr<TDfmForm>> ParseForms(const TKivResourceContainer &resources)
{
  QHash<QString, std::shared_ptr<TDfmForm>> forms;
  for (const TKivResourceEntry &entry : resources.Entries()) {
    if (!KivTranslationResources::IsFormResource(entry))
      continue;
    auto form = std::make_shared<TDfmForm>();
    KivDfmUtils::ParseForm(*form, KivTranslationResources::FormText(entry), nullptr);
    forms.insert(entry.Name.Name(), form);
  }
  return forms;
}

} // namespace

QString ProgramFile()
{
  TActiveResources &active = Active();
  // With no program file set, the running executable's path is used, but only once a
  // QCoreApplication exists; before that, the empty name is returned.
  if (active.programFile.isEmpty() && QCoreApplication::instance())
    return QCoreApplication::applicationFilePath();
  return active.programFile;
}

void SetProgramFile(const QString &fileName) { Active().programFile = fileName; }

QString ResourceModuleFileName() { return IsLanguageFileActive() ? Active().languageFile : ProgramFile(); }

bool IsLanguageFileActive() { return !Active().languageFile.isEmpty(); }

void Activate(const QString &fileName, const TKivResourceContainer &resources, const TKivResourceContainer &programResources)
{
  QHash<QString, std::shared_ptr<TDfmForm>> forms = ParseForms(resources);
  QHash<QString, QString> strings;
  const QMap<int, QString> translated = ReadStringTables(resources);
  const QMap<int, QString> original = ReadStringTables(programResources);
  // Strings are paired by numeric id: an original text whose id also appears in the language file
  // maps to that translation, and an id found on only one side is dropped.
  for (auto it = original.cbegin(); it != original.cend(); ++it)
    if (const auto translation = translated.constFind(it.key()); translation != translated.cend())
      strings.insert(it.value(), *translation);

  // Deactivate runs only after every form parsed, so a failing form text leaves the previous state
  // in place.
  Deactivate();
  TActiveResources &active = Active();
  active.languageFile = fileName;
  active.forms = std::move(forms);
  active.translator = std::make_unique<TKivResourceTranslator>();
  active.translator->SetTranslations(strings);
  // Without an application object, the translator is created and kept but not installed.
  if (QCoreApplication::instance())
    QCoreApplication::installTranslator(active.translator.get());
}

void Deactivate()
{
  TActiveResources &active = Active();
  if (active.translator && QCoreApplication::instance())
    QCoreApplication::removeTranslator(active.translator.get());
  active.translator.reset();
  active.forms.clear();
  active.languageFile.clear();
}

const TDfmForm *FormResource(const QString &resourceName)
{
  const TActiveResources &active = Active();
  const auto it = active.forms.constFind(resourceName.toUpper());
  return it == active.forms.cend() ? nullptr : it->get();
}

} // namespace KivActiveResources
