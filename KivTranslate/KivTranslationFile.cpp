/*
 * Builds and edits the row list of a translatable resource file. Load clears every container, then
 * adds form rows, adds string rows, applies the KIV.XRC comments and KIV.XRS flags, and sorts, in
 * that order. Form rows point into the parsed trees in fForms, and string rows use StringID as a
 * key into fStrings, so SetTranValue changes the data that WriteTo later renders. fRowIndex maps
 * the upper-case TranID to a position in fRows; only SortRows rebuilds it, so Find works only
 * after a Load has finished.
 */
#include "KivTranslate/KivTranslationFile.h"

#include "KivVCL/KivFormatStrUtils.h"
#include "KivTranslate/KivResourceContainer.h"
#include "KivTranslate/KivResourceTexts.h"
#include "KivTranslate/KivTranslationResources.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivUserInterface.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// The lines of a bookkeeping resource as name=value pairs, names in upper case; "." alone
// means none.
QHash<QString, QString> ReadNameValues(const TKivResourceContainer &resources, const char *name)
{
  QHash<QString, QString> values;
  for (const QString &line : KivTranslationResources::ReadLines(resources, QString::fromLatin1(name))) {
    // equals > 0 drops lines without '=' and lines starting with '='; a later line with the same
    // name replaces an earlier one.
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals > 0)
      values.insert(line.left(equals).toUpper(), line.mid(equals + 1));
  }
  return values;
}

// Any non-empty value other than "false" (letter case ignored) counts as true, so "TRUE", "1" and
// "no" are all true.
bool IsTrueValue(const QString &value) { return !value.isEmpty() && value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0; }

} // namespace

TKivTranslationFile::TKivTranslationFile() = default;
TKivTranslationFile::~TKivTranslationFile() = default;

void TKivTranslationFile::Load(const TKivResourceContainer &resources, const QString &fileName)
{
  fForms.clear();
  fStrings.clear();
  fRows.clear();
  fRowIndex.clear();
  // Checked before any parsing; the containers are already cleared, so a failed Load leaves the
  // file empty.
  if (!KivTranslationResources::HasAll(resources))
    throw EKivError(QCoreApplication::translate("KivTransTable", "KIV.XRC, KIV.DRC or KIV.GUID resource not created.  (") + fileName +
                    QLatin1Char(')'));
  try {
    AddFormRows(resources, fileName);
    AddStringRows(resources);
    ApplyBookkeeping(resources);
    SortRows();
  } catch (...) {
    fForms.clear();
    fStrings.clear();
    fRows.clear();
    fRowIndex.clear();
    throw;
  }
}

void TKivTranslationFile::AddFormRows(const TKivResourceContainer &resources, const QString &fileName)
{
  // The flash window lives in a unique_ptr, so it closes when this function returns or throws.
  std::unique_ptr<IKivFlashWindow> flash =
    KivUi().ShowFlash(QCoreApplication::translate("KivTransTable", "Reading Translation Info for ") + fileName);
  for (const TKivResourceEntry &entry : resources.Entries()) {
    if (!KivTranslationResources::IsFormResource(entry))
      continue;
    // The tree sits behind a unique_ptr, so moving the form into fForms does not move the tree,
    // and the Property pointers in the rows stay valid.
    TFormResource form{entry.Name.ToString(), std::make_unique<TDfmForm>()};
    QList<TDfmProperty *> properties;
    KivDfmUtils::LoadForm(*form.Form, KivTranslationResources::FormText(entry), &properties);
    for (TDfmProperty *property : std::as_const(properties)) {
      const QString &tranID = property->TranID;
      // A property named "resourcestring" is skipped, as is any property whose TranID the form's
      // TranslatableProps does not list (letter case ignored) or any property of a form that has
      // no such list.
      if (property->Name == QLatin1String(ResourceStringType) || !form.Form->TranslatableProps ||
          !form.Form->TranslatableProps->contains(tranID, Qt::CaseInsensitive))
        continue;
      TKivTranslationRow row;
      row.TranID = tranID;
      row.TranType = property->Name;
      row.Property = property;
      row.TranValue = KivDfmUtils::ValueToText(*property);
      fRows.push_back(row);
    }
    fForms.push_back(std::move(form));
  }
}

void TKivTranslationFile::AddStringRows(const TKivResourceContainer &resources)
{
  fStrings = ReadStringTables(resources);
  fStringLanguage = KivTranslationResources::StringTableLanguage(resources);
  const QHash<int, QString> names = KivTranslationResources::ResourceStringNames(resources);
  // A string id that KIV.DRC does not name gets no row, but it stays in fStrings and is written
  // back unchanged.
  for (auto it = fStrings.cbegin(); it != fStrings.cend(); ++it) {
    const auto name = names.constFind(it.key());
    if (name == names.cend())
      continue;
    TKivTranslationRow row;
    row.TranID = *name;
    row.TranType = QString::fromLatin1(ResourceStringType);
    row.StringID = it.key();
    row.TranValue = it.value();
    fRows.push_back(row);
  }
}

void TKivTranslationFile::ApplyBookkeeping(const TKivResourceContainer &resources)
{
  QHash<QString, QString> comments = ReadNameValues(resources, "KIV.XRC");
  QHash<QString, QString> translated = ReadNameValues(resources, "KIV.XRS");
  for (TKivTranslationRow &row : fRows) {
    const QString key = row.TranID.toUpper();
    // take removes the entry, so when two rows share a TranID, only the first in load order (forms
    // before strings) gets the flag and the comment.
    row.Translated = IsTrueValue(translated.take(key));
    row.Comment = comments.take(key);
  }
}

void TKivTranslationFile::SortRows()
{
  // The stable sort keeps load order among equal ids. SortRows then overwrites earlier entries in
  // fRowIndex, so Find returns the last of the equal rows.
  std::stable_sort(fRows.begin(), fRows.end(), [](const TKivTranslationRow &a, const TKivTranslationRow &b) {
    return a.TranID.compare(b.TranID, Qt::CaseInsensitive) < 0;
  });
  fRowIndex.clear();
  for (int i = 0; i < int(fRows.size()); ++i)
    fRowIndex.insert(fRows[i].TranID.toUpper(), i);
}

const TKivTranslationRow *TKivTranslationFile::Find(const QString &tranID) const
{
  const auto it = fRowIndex.constFind(tranID.toUpper());
  // The pointer stays valid until fRows changes, which happens only in Load.
  return it == fRowIndex.cend() ? nullptr : &fRows[*it];
}

TKivTranslationRow *TKivTranslationFile::FindRow(const QString &tranID) { return const_cast<TKivTranslationRow *>(Find(tranID)); }

void TKivTranslationFile::SetTranValue(const QString &tranID, const QString &text)
{
  TKivTranslationRow *row = FindRow(tranID);
  // Here an unknown id is an internal error, whereas SetTranslated and SetComment ignore one.
  Check(row != nullptr, QStringLiteral("Internal Error: no translation row ") + tranID);
  // A string row writes into fStrings; a form row converts the text back into its tree property.
  if (row->IsResourceString())
    fStrings[row->StringID] = text;
  else
    KivDfmUtils::TextToValue(*row->Property, text);
  row->TranValue = text;
}

void TKivTranslationFile::SetTranslated(const QString &tranID, bool translated)
{
  if (TKivTranslationRow *row = FindRow(tranID))
    row->Translated = translated;
}

void TKivTranslationFile::SetComment(const QString &tranID, const QString &comment)
{
  if (TKivTranslationRow *row = FindRow(tranID))
    row->Comment = comment;
}

void TKivTranslationFile::MergeFrom(const TKivTranslationFile &old, bool markTranslated)
{
  for (const TKivTranslationRow &row : std::as_const(fRows)) {
    const TKivTranslationRow *oldRow = old.Find(row.TranID);
    if (!oldRow)
      continue;
    const bool isString = row.IsResourceString();
    if (oldRow->Translated) {
      // Only a resource string's text goes through IndexFormatSpecifiers; a form text is copied as
      // it stands.
      SetTranValue(row.TranID, isString ? IndexFormatSpecifiers(oldRow->TranValue) : oldRow->TranValue);
      SetComment(row.TranID, oldRow->Comment);
      if (markTranslated)
        SetTranslated(row.TranID, true);
    } else if (isString) {
      const QString indexed = IndexFormatSpecifiers(oldRow->TranValue);
      // An untranslated row keeps its own text unless indexing the old text gives something
      // different.
      if (indexed != row.TranValue)
        SetTranValue(row.TranID, indexed);
    }
  }
}

void TKivTranslationFile::WriteTo(TKivResourceUpdate &update) const
{
  for (const TFormResource &form : fForms)
    update.Update(TKivResId(rtRcData), TKivResId(form.ResourceName), 0, KivTranslationResources::FormBytes(KivDfmUtils::RenderText(*form.Form)));
  WriteStringTables(update, fStrings, fStringLanguage);
  QStringList comments;
  QStringList translated;
  for (const TKivTranslationRow &row : fRows) {
    // Only translated rows are listed. On the next load an absent name reads as empty, which
    // IsTrueValue treats as false.
    if (row.Translated)
      translated << row.TranID + QStringLiteral("=TRUE");
    if (!row.Comment.isEmpty())
      comments << row.TranID + QLatin1Char('=') + row.Comment;
  }
  // WriteLines stores an empty list as ".", which ReadLines reads back as no lines.
  KivTranslationResources::WriteLines(update, QStringLiteral("KIV.XRC"), comments);
  KivTranslationResources::WriteLines(update, QStringLiteral("KIV.XRS"), translated);
}
