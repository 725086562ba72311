#pragma once

#include "KivTranslate/KivDfmUtils.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

class TKivResourceContainer;
class TKivResourceUpdate;

// One translatable text of a resource file: a resource string (TranType "resourcestring",
// its string id) or a form property (TranType the property name, the parsed property).
struct TKivTranslationRow
{
  QString TranID;
  QString TranType;
  int StringID = -1;
  TDfmProperty *Property = nullptr;
  QString TranValue;
  QString Comment;
  bool Translated = false;

  bool IsResourceString() const { return Property == nullptr; }
};

// The translatable texts of a program file or a language file: its form resources parsed
// into trees, its string tables, and one row per text that the forms list as translatable
// or that KIV.DRC names. Setting a row's text writes it into the tree or the string table;
// WriteTo puts everything back into a resource update.
class TKivTranslationFile
{
public:
  static constexpr const char *ResourceStringType = "resourcestring";

  TKivTranslationFile();
  ~TKivTranslationFile();
  TKivTranslationFile(const TKivTranslationFile &) = delete;
  TKivTranslationFile &operator=(const TKivTranslationFile &) = delete;

  // Reads the texts of Resources, the contents of FileName (named in messages). A file
  // without the translation resources, a form text that does not parse and a property
  // without converter fail; the file is then empty.
  void Load(const TKivResourceContainer &resources, const QString &fileName);

  // The rows in TranID order (letter case ignored).
  const std::vector<TKivTranslationRow> &Rows() const { return fRows; }
  // The row with TranID (letter case ignored), or nullptr.
  const TKivTranslationRow *Find(const QString &tranID) const;

  // Changes a row's text in the form tree or string table it came from.
  void SetTranValue(const QString &tranID, const QString &text);
  void SetTranslated(const QString &tranID, bool translated);
  void SetComment(const QString &tranID, const QString &comment);

  // Carries the work of Old into this file: a translated old row gives its text (a resource
  // string with its argument indexes made explicit) and comment, and is marked translated
  // when MarkTranslated; an untranslated old resource string gives its indexed text when
  // that differs. Ids only one side has are left alone.
  void MergeFrom(const TKivTranslationFile &old, bool markTranslated);

  // Writes the form trees, the string tables, KIV.XRC and KIV.XRS into Update.
  void WriteTo(TKivResourceUpdate &update) const;

private:
  TKivTranslationRow *FindRow(const QString &tranID);
  void AddFormRows(const TKivResourceContainer &resources, const QString &fileName);
  void AddStringRows(const TKivResourceContainer &resources);
  void ApplyBookkeeping(const TKivResourceContainer &resources);
  void SortRows();

  struct TFormResource
  {
    QString ResourceName;
    std::unique_ptr<TDfmForm> Form;
  };
  std::vector<TFormResource> fForms;
  QMap<int, QString> fStrings;
  quint16 fStringLanguage = 0x0409;
  std::vector<TKivTranslationRow> fRows;
  QHash<QString, int> fRowIndex;
};
