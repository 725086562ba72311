#pragma once

#include <QStringList>
#include <functional>
#include <optional>

class QObject;

// The list of properties that translators may change on a form or frame: each entry is a
// dotted path relative to the form ("Caption", "OKBtn.Caption", "FindAction.ShortCut",
// "List.Columns[2].Caption"); the last part names the property, the rest the object
// (component names, object-valued properties, or list properties with an index in brackets).
namespace KivTranslatableProps {

// The object part of Entry ("" for the form itself) and its property name.
QString ObjectPath(const QString &entry);
QString PropertyName(const QString &entry);

// Renames component OldName in Entries: its entries move to NewName; with an empty
// NewName they are removed. Entries of objects nested inside it keep their paths.
void RenameComponent(QStringList &entries, const QString &oldName, const QString &newName);

// The object Path names below Root, or nullptr.
QObject *Resolve(QObject *root, const QString &path);

// Reads the value of an entry below a root; nothing when the object or property is missing.
using TEntryReader = std::function<std::optional<QString>(QObject *root, const QString &entry)>;

// Keeps the entries whose property Read finds with a non-empty value (for a shortcut also
// other than "0"); with an Ancestor form, entries whose value equals the ancestor's are
// dropped too.
QStringList Prune(QObject *root, const QStringList &entries, const TEntryReader &read, QObject *ancestor = nullptr);

// The class names of the inline frames (objects inheriting FrameClass) met while walking
// from each entry's object up to Root, without repeats.
QStringList InlineClasses(QObject *root, const QStringList &entries, const char *frameClass = "TKivTranslatableFrame");

} // namespace KivTranslatableProps
