/*
 * Splits translatable-property entries into object path and property name, and renames a
 * component's entries. It also resolves dotted paths to QObjects step by step. Entries are
 * filtered by the value a reader returns, and frame class names are gathered along each entry's
 * parent chain.
 */
#include "KivVCL/KivTranslatableProps.h"

#include <QObject>
#include <QRegularExpression>
#include <QVariant>

namespace KivTranslatableProps {

QString ObjectPath(const QString &entry)
{
  const int dot = entry.lastIndexOf(QLatin1Char('.'));
  // "OKBtn.Caption" gives "OKBtn", and "Caption" gives "".
  return dot < 0 ? QString() : entry.left(dot);
}

// Without a dot, lastIndexOf gives -1, and -1 + 1 = 0 keeps the whole entry.
QString PropertyName(const QString &entry) { return entry.mid(entry.lastIndexOf(QLatin1Char('.')) + 1); }

void RenameComponent(QStringList &entries, const QString &oldName, const QString &newName)
{
  QStringList renamed;
  for (const QString &entry : std::as_const(entries)) {
    // Only an exact match of the whole object path counts, so "List.Columns[2].Caption" stays
    // unchanged when "List" is renamed.
    if (ObjectPath(entry).compare(oldName, Qt::CaseInsensitive) != 0)
      renamed << entry;
    else if (!newName.isEmpty())
      renamed << newName + QLatin1Char('.') + PropertyName(entry);
  }
  entries = renamed;
}

namespace {

QObject *Step(QObject *current, const QString &part)
{
  // "Columns[2]" reads property Columns as a list of objects and takes item 2, or nullptr when out
  // of range. Otherwise a child with that object name is searched recursively, and then an
  // object-valued property is tried.
  static const QRegularExpression indexed(QStringLiteral("^(\\w+)\\[(\\d+)\\]$"));
  if (const QRegularExpressionMatch match = indexed.match(part); match.hasMatch()) {
    const QVariant list = current->property(match.captured(1).toLatin1().constData());
    const int index = match.captured(2).toInt();
    const QList<QObject *> objects = list.value<QList<QObject *>>();
    return index < objects.size() ? objects.at(index) : nullptr;
  }
  if (QObject *child = current->findChild<QObject *>(part))
    return child;
  const QVariant value = current->property(part.toLatin1().constData());
  return value.canConvert<QObject *>() ? value.value<QObject *>() : nullptr;
}

bool HasValue(const std::optional<QString> &value, const QString &propertyName)
{
  if (!value || value->isEmpty())
    return false;
  // For a ShortCut property in any case, "0" counts as no value.
  return propertyName.toUpper() != QLatin1String("SHORTCUT") || *value != QLatin1String("0");
}

} // namespace

QObject *Resolve(QObject *root, const QString &path)
{
  QObject *current = root;
  if (path.isEmpty())
    return current;
  for (const QString &part : path.split(QLatin1Char('.'))) {
    // A null root gives nullptr.
    current = current ? Step(current, part) : nullptr;
    if (!current)
      return nullptr;
  }
  return current;
}

QStringList Prune(QObject *root, const QStringList &entries, const TEntryReader &read, QObject *ancestor)
{
  QStringList kept;
  for (const QString &entry : entries) {
    const std::optional<QString> value = read(root, entry);
    if (!HasValue(value, PropertyName(entry)))
      continue;
    // An ancestor without the property gives no value, which differs from a present value, so the
    // entry is kept.
    if (ancestor && read(ancestor, entry) == value)
      continue;
    kept << entry;
  }
  return kept;
}

QStringList InlineClasses(QObject *root, const QStringList &entries, const char *frameClass)
{
  QStringList classes;
  for (const QString &entry : entries) {
    const QString path = ObjectPath(entry);
    if (path.isEmpty())
      continue;
    // The walk starts at the object itself and stops before root. When root is not an ancestor, it
    // runs to the top of the parent chain.
    for (QObject *object = Resolve(root, path); object && object != root; object = object->parent()) {
      const QString className = QString::fromLatin1(object->metaObject()->className());
      if (object->inherits(frameClass) && !classes.contains(className))
        classes << className;
    }
  }
  return classes;
}

} // namespace KivTranslatableProps
