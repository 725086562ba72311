#pragma once

#include <QString>
#include <optional>

class QObject;

// Binds the design's translatable properties to live widgets: "Caption" is a window's title,
// a button's, label's or action's text, a group box's or menu's title, or a tab page's tab
// text; "Hint" is the tool tip (and status tip); "ShortCut" is an action's or button's
// shortcut as a 16-bit shortcut code; "Columns[i].Caption" is the i-th column header of a
// list or table.
namespace KivPropertyBinder {

struct TBoundProperty
{
  QObject *Object = nullptr;
  int Column = -1;
  QString Name;
};

// The property Entry ("OKBtn.Caption", "Caption", "List.Columns[2].Caption") names below
// Root, or nothing when the object or the column does not exist.
std::optional<TBoundProperty> Bind(QObject *root, const QString &entry);

// The property's value as a translator sees it (a ShortCut as its decimal code), or nothing
// when the object has no such property.
std::optional<QString> Read(const TBoundProperty &property);
// Sets the property from such a value; false when the object has no such property.
bool Write(const TBoundProperty &property, const QString &value);

// Whether Name is the shortcut property, whose values are decimal shortcut codes.
bool IsShortCut(const QString &name);

// Read for an entry below Root.
std::optional<QString> ReadEntry(QObject *root, const QString &entry);

} // namespace KivPropertyBinder
