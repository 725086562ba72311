#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class TDfmForm;
class TDfmProperty;

// One object of a form text: a component, an inline frame, or an item of a collection.
// It owns its properties and child objects, kept in text order.
class TDfmObject
{
public:
  TDfmObject() = default;
  TDfmObject(const TDfmObject &) = delete;
  TDfmObject &operator=(const TDfmObject &) = delete;
  virtual ~TDfmObject();

  QString Kind;      // "object", "inherited" or "inline"; empty for a collection item
  QString Name;      // the component name; "item" for a collection item; empty when unnamed
  QString ClassName; // the rest of the header after the ":" (or after the kind word)
  int Level = 0;     // nesting level; a collection item is two levels below its owner
  QString Path;      // the dotted identifier: form name, inline frames, own name
  TDfmForm *Form = nullptr;
  TDfmObject *PathParent = nullptr; // the object whose Path prefixes this one (the root: itself)
  std::vector<std::unique_ptr<TDfmProperty>> Properties;
  std::vector<std::unique_ptr<TDfmObject>> Children;

  // The property called Name (letter case ignored), or nullptr.
  TDfmProperty *FindProperty(QStringView name) const;
  // Forgets everything read into the object.
  void Clear();
};

// One property line (and its continuation lines) of an object.
class TDfmProperty
{
public:
  TDfmObject *Owner = nullptr;
  QString Name;   // the text before " = " ("Caption", "Title.Caption", "Columns"); the key of the value converters
  QString TranID; // Owner's Path, ".", Name
  QString Value;  // the text after " = ", then CR LF and each continuation line as it stands
  std::vector<std::unique_ptr<TDfmObject>> Items; // the items of a non-empty collection value
};

// The root of a form text, with the form's translatable property entries (each prefixed
// with the form's name and ".") and its inline frame classes, both sorted; each list is
// present only when the form text has it.
class TDfmForm : public TDfmObject
{
public:
  std::optional<QStringList> TranslatableProps;
  std::optional<QStringList> InlineClasses;

  // Whether ClassName is one of InlineClasses (letter case ignored).
  bool IsInlineClass(const QString &className) const;
  void Clear();
};
