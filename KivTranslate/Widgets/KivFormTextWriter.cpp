/*
 * Renders a live translatable form as form text. The form's entries are pruned, read from the
 * widgets and grouped per object. TFormTextBuilder then walks the QObject tree to build a TDfmForm
 * of the named components that hold a value or lead to one. The tree is rendered as text, and that
 * text is parsed back to check that each kept entry reaches its property. The values map, keyed by
 * object, keeps plain properties in entry order and column captions by index.
 */
#include "KivTranslate/Widgets/KivFormTextWriter.h"

#include "KivTranslate/KivDfmUtils.h"
#include "KivTranslate/KivTranslationResources.h"
#include "KivTranslate/Widgets/KivPropertyBinder.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivTranslatableProps.h"

#include <QAction>
#include <QLayout>
#include <map>

namespace {

const char *const FrameClass = "TKivTranslatableFrame";

// One object's values. Columns maps a column index to its caption, so AddColumns can place each
// caption at its position.
struct TObjectValues
{
  std::vector<std::pair<QString, QString>> Properties;
  std::map<int, QString> Columns;
};

QStringList TranslatablePropsOf(QWidget *form)
{
  // Translatable forms and frames publish their list as this property.
  const QVariant props = form->property("KivTranslatableProps");
  if (props.isValid())
    return props.toStringList();
  throw EKivError(QStringLiteral("Internal Error: %1 is not a translatable form or frame").arg(QLatin1String(form->metaObject()->className())));
}

TDfmProperty &AddProperty(TDfmObject &owner, const QString &name, const QString &value)
{
  auto property = std::make_unique<TDfmProperty>();
  property->Owner = &owner;
  property->Name = name;
  property->Value = value;
  owner.Properties.push_back(std::move(property));
  return *owner.Properties.back();
}

// A translatable value as it stands in the form text: a shortcut as its code, texts as
// string expressions whose continuation lines are indented below Owner.
void AddValue(TDfmObject &owner, const QString &name, const QString &plain)
{
  TDfmProperty &property = AddProperty(owner, name, plain);
  if (!KivPropertyBinder::IsShortCut(name))
    KivDfmUtils::TextToValue(property, plain);
}

void AddListProperty(TDfmObject &owner, const QString &name, const QStringList &entries)
{
  if (entries.isEmpty())
    return;
  // Each list entry goes on its own line, indented two levels below Owner. For the root at level 0
  // this is a CRLF and four spaces.
  const QString indent = QStringLiteral("\r\n") + QString(2 * (owner.Level + 2), QLatin1Char(' '));
  QString value = QStringLiteral("(");
  for (const QString &entry : entries)
    value += indent + KivDfmUtils::StringToValue(entry);
  AddProperty(owner, name, value + QLatin1Char(')'));
}

void AddColumns(TDfmObject &owner, const std::map<int, QString> &columns)
{
  if (columns.empty())
    return;
  auto property = std::make_unique<TDfmProperty>();
  property->Owner = &owner;
  property->Name = QStringLiteral("Columns");
  // Items run from column 0 up to the highest captioned index, so every item keeps its position.
  // For example, captions at 0 and 2 give three items, and the middle one has no Caption.
  for (int index = 0; index <= columns.rbegin()->first; ++index) {
    auto item = std::make_unique<TDfmObject>();
    item->Name = QStringLiteral("item");
    item->Level = owner.Level + 2;
    item->Form = owner.Form;
    if (const auto caption = columns.find(index); caption != columns.end())
      AddValue(*item, QStringLiteral("Caption"), caption->second);
    property->Items.push_back(std::move(item));
  }
  owner.Properties.push_back(std::move(property));
}

void AddValues(TDfmObject &owner, const TObjectValues *values)
{
  if (!values)
    return;
  for (const auto &[name, plain] : values->Properties)
    AddValue(owner, name, plain);
  AddColumns(owner, values->Columns);
}

// Only named widgets and actions become components. Layouts and objects whose names start with
// "qt_" are passed over.
bool IsComponent(QObject *object)
{
  const QString name = object->objectName();
  return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && !qobject_cast<QLayout *>(object) &&
         (object->isWidgetType() || qobject_cast<QAction *>(object));
}

class TFormTextBuilder
{
public:
  TFormTextBuilder(QWidget *ancestor, const std::map<QObject *, TObjectValues> &values) : fAncestor(ancestor), fValues(values) {}

  // Walks Object's children recursively and attaches each component below the nearest component
  // above it.
  void AddChildren(TDfmObject &owner, QObject *object) const
  {
    for (QObject *child : object->children()) {
      // A non-component is not written, but its component descendants are added directly to Owner.
      if (!IsComponent(child)) {
        AddChildren(owner, child);
        continue;
      }
      auto component = std::make_unique<TDfmObject>();
      component->Kind = Kind(child);
      component->Name = child->objectName();
      component->ClassName = QString::fromLatin1(child->metaObject()->className());
      component->Level = owner.Level + 1;
      component->Form = owner.Form;
      AddValues(*component, Find(child));
      AddChildren(*component, child);
      // Only what leads to a translatable value is written.
      if (!component->Properties.empty() || !component->Children.empty() || component->Kind == QLatin1String("inline"))
        owner.Children.push_back(std::move(component));
    }
  }

  const TObjectValues *Find(QObject *object) const
  {
    const auto it = fValues.find(object);
    return it == fValues.end() ? nullptr : &it->second;
  }

private:
  // The frame test comes first, so a frame is "inline" even when the ancestor has an object of the
  // same name. findChild searches the ancestor's whole tree by name.
  QString Kind(QObject *child) const
  {
    if (child->inherits(FrameClass))
      return QStringLiteral("inline");
    if (fAncestor && fAncestor->findChild<QObject *>(child->objectName()))
      return QStringLiteral("inherited");
    return QStringLiteral("object");
  }

  QWidget *fAncestor;
  const std::map<QObject *, TObjectValues> &fValues;
};

// Parses the rendered text back and collects its TranIDs. Each kept entry must appear as the root
// name, a dot and the entry, compared ignoring case. For example, entry "OKBtn.Caption" of form
// "MainForm" needs "MAINFORM.OKBTN.CAPTION".
void CheckEntriesReachTheirProperties(const TDfmForm &root, const QString &text, const QStringList &entries, QStringList &warnings)
{
  TDfmForm parsed;
  QList<TDfmProperty *> properties;
  KivDfmUtils::LoadForm(parsed, text, &properties);
  QStringList tranIDs;
  for (const TDfmProperty *property : std::as_const(properties))
    tranIDs << property->TranID.toUpper();
  for (const QString &entry : entries)
    if (!tranIDs.contains((root.Name + QLatin1Char('.') + entry).toUpper()))
      warnings << QStringLiteral("%1: entry %2 does not reach its property in the form text").arg(root.ClassName, entry);
}

} // namespace

TKivFormText RenderFormText(QWidget *form, QWidget *ancestor)
{
  const QString className = QString::fromLatin1(form->metaObject()->className());
  // The object name must be the class name without its first letter, for example class TMainForm
  // named MainForm. Root.Name, and with it every TranID, is built from this name.
  if (form->objectName() != className.mid(1))
    throw EKivError(QStringLiteral("Internal Error: the form %1 must be named %2, not \"%3\"").arg(className, className.mid(1), form->objectName()));

  TKivFormText result;
  const QStringList entries = TranslatablePropsOf(form);
  // Prune reads entries through ReadEntry and compares them with the ancestor. Each entry it
  // leaves out gets a warning, in declaration order.
  const QStringList kept = KivTranslatableProps::Prune(form, entries, KivPropertyBinder::ReadEntry, ancestor);
  for (const QString &entry : entries)
    if (!kept.contains(entry))
      result.Warnings << QStringLiteral("%1: entry %2 dropped (no such object or property, an empty value, or the ancestor's value)")
                           .arg(className, entry);

  std::map<QObject *, TObjectValues> values;
  for (const QString &entry : kept) {
    // Dereferenced without a check. This relies on Prune having dropped every entry that ReadEntry
    // cannot bind or read.
    const KivPropertyBinder::TBoundProperty bound = *KivPropertyBinder::Bind(form, entry);
    const QString value = *KivPropertyBinder::Read(bound);
    if (bound.Column >= 0)
      values[bound.Object].Columns[bound.Column] = value;
    else
      values[bound.Object].Properties.emplace_back(bound.Name, value);
  }

  TDfmForm root;
  // With an ancestor, the root is written as inherited, and so only the values that differ from
  // the ancestor's remain.
  root.Kind = ancestor ? QStringLiteral("inherited") : QStringLiteral("object");
  root.Name = form->objectName();
  root.ClassName = className;
  root.Level = 0;
  // Every object in the tree points to this root through Form. Children copy the pointer from
  // their owner.
  root.Form = &root;
  const TFormTextBuilder builder(ancestor, values);
  // The order of these steps is the order in the text: the root's own values, then the two lists,
  // then the child components.
  AddValues(root, builder.Find(form));
  AddListProperty(root, QStringLiteral("KivTranslatableProps.WideStrings"), kept);
  AddListProperty(root, QStringLiteral("KivInlineClasses.WideStrings"), KivTranslatableProps::InlineClasses(form, kept, FrameClass));
  builder.AddChildren(root, form);

  result.ResourceName = KivTranslationResources::FormResourceName(className);
  result.Text = KivDfmUtils::RenderText(root);
  CheckEntriesReachTheirProperties(root, result.Text, kept, result.Warnings);
  return result;
}
