#pragma once

#include <QStringList>

class QObject;

// The list of properties that translators may change on a form or frame: each entry is a
// dotted path relative to the form ("windowTitle", "OKBtn.text", "Columns[2].text"); the
// last part names the property, the rest the object (component names, object-valued
// properties, or list properties with an index in brackets).
namespace KivTranslatableProps {

// The object part of Entry ("" for the form itself) and its property name.
QString ObjectPath(const QString &entry);
QString PropertyName(const QString &entry);

// Renames component OldName in Entries: its entries move to NewName; with an empty
// NewName they are removed. Entries of objects nested inside it keep their paths.
void RenameComponent(QStringList &entries, const QString &oldName, const QString &newName);

// The object Path names below Root, or nullptr.
QObject *Resolve(QObject *root, const QString &path);

// Keeps the entries whose object resolves and whose property exists, is stored and has a
// non-empty value (for a shortcut also other than "0"); with an Ancestor form, entries
// whose value equals the ancestor's are dropped too.
QStringList Prune(QObject *root, const QStringList &entries, QObject *ancestor = nullptr);

// The class names of the inline frames (objects inheriting FrameClass) met while walking
// from each entry's object up to Root, without repeats.
QStringList InlineClasses(QObject *root, const QStringList &entries, const char *frameClass = "TKivTranslatableFrame");

} // namespace KivTranslatableProps
