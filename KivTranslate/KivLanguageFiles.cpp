/*
 * Creates or refreshes the translation file of one language beside a program. It checks the
 * language id and reads the program's version resource, then answers the program itself when the
 * language is already the program's. A missing file is first created holding only a version
 * resource in the new language. Then the program's resources are copied in, and resource strings
 * whose translated value changes under IndexFormatSpecifiers are written back.
 */
#include "KivTranslate/KivLanguageFiles.h"

#include "KivVCL/KivFormat.h"
#include "KivVCL/KivFormatStrUtils.h"
#include "KivTranslate/KivLocales.h"
#include "KivTranslate/KivResourceContainer.h"
#include "KivTranslate/KivResourceUtils.h"
#include "KivTranslate/KivTranslationFile.h"
#include "KivTranslate/KivVersionResource.h"
#include "KivVCL/KivError.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

TKivVersionInfo ProgramVersionOf(const TKivResourceContainer &resources)
{
  // The version resource is type rtVersion, name 1, in whatever language it is stored; a program
  // without one yields DecodeVersionInfo of empty bytes.
  return DecodeVersionInfo(resources.Data(TKivResId(rtVersion), TKivResId(quint16(1))));
}

} // namespace

QString CreateTranslationResource(const QString &programFile, quint16 lcid)
{
  const std::optional<TKivLocaleInfo> locale = LocaleForLcid(lcid);
  Check(locale.has_value(), KivFormat(QCoreApplication::translate("KivTransTable", "Unknown language %s."), {QString::number(lcid, 16)}));
  const TKivVersionInfo programVersion = ProgramVersionOf(TKivResourceContainer::ReadFile(programFile));
  if (programVersion.Language == lcid)
    return programFile;

  const QString fileName = LanguageFileName(programFile, locale->Abbreviation);
  // An existing language file is kept as it is; only a missing one gets a fresh version resource
  // before the copy.
  if (!QFileInfo::exists(fileName)) {
    TKivVersionInfo blank = programVersion;
    blank.Language = lcid;
    blank.CodePage = locale->CodePage;
    TKivResourceUpdate update(fileName, true);
    update.Update(TKivResId(rtVersion), TKivResId(quint16(1)), lcid, EncodeVersionInfo(blank));
    update.End();
  }
  CopyModuleResources(programFile, fileName);

  TKivTranslationFile texts;
  texts.Load(TKivResourceContainer::ReadFile(fileName), fileName);
  for (const TKivTranslationRow &row : texts.Rows())
    if (row.IsResourceString())
      if (const QString indexed = IndexFormatSpecifiers(row.TranValue); indexed != row.TranValue)
        texts.SetTranValue(row.TranID, indexed);
  // With false the update starts from the file's current resources, so everything the copy put
  // there is kept apart from what WriteTo replaces.
  TKivResourceUpdate update(fileName, false);
  texts.WriteTo(update);
  update.End();
  return fileName;
}
