#pragma once

#include "KivTranslate/KivDfmObjects.h"

#include <QList>
#include <functional>

// Form texts: the text form of a form resource, parsed into a tree of objects and
// properties in which every property has a stable dotted identifier (TranID), rendered
// back to the same text, and the converters between a property's value text and the plain
// text a translator edits.
//
// An object is a header line indented two blanks per level ("object Name: TClass",
// "inline Frame1: TFrame1", "inherited Name: TClass", or kind and class only), its
// properties one level deeper ("Name = Value", long values going on in lines at least two
// levels deeper than the header), its child objects, and "end". A collection value is "<",
// items ("item", properties, "end") and "end>" on the last item; an empty one "<>". Lines
// end in CR LF.
namespace KivDfmUtils {

// Form texts break their lines as CR LF.
inline const QLatin1String LineBreak("\r\n");

// Parses Text into Form and appends every property read (in text order, including those
// of collection items) to AllProperties when given. A malformed text fails with its parse
// error and leaves Form empty and AllProperties as it was.
void ParseForm(TDfmForm &form, const QString &text, QList<TDfmProperty *> *allProperties);

// ParseForm, then requires the rendered tree to equal Text exactly; when it does not, both
// texts are written as Kiv_Original_Dfm.txt and Kiv_Rendered_Dfm.txt into the program's
// private temporary folder and the load fails naming the two files.
void LoadForm(TDfmForm &form, const QString &text, QList<TDfmProperty *> *allProperties);

// The text form of Object and everything below it.
QString RenderText(const TDfmObject &object);

// The plain text of a property's value, by the converter registered for its Name; a name
// without converter fails with "Property can not be converted for : " and the name.
QString ValueToText(const TDfmProperty &property);
// Replaces the property's Value by the converted Text; continuation lines are indented
// two levels deeper than the owner's header, so that the rendered text parses again.
void TextToValue(TDfmProperty &property, const QString &text);

// A value converter: value text to plain text and back.
struct TDfmValueConverter {
  std::function<QString(const QString &)> ToText;
  std::function<QString(const QString &)> ToValue;
};
// Registers (or replaces) the converter for property name Name (letter case ignored).
// "Caption", "Title.Caption" and "Hint" convert string expressions, "ShortCut" shortcuts.
void RegisterValueConverter(const QString &name, TDfmValueConverter converter);

// A string expression ('It'#39's' + 'more') as plain text ("String expected" when it is none).
QString ValueToString(const QString &value);
// Plain text as a string expression: printable ASCII in quoted runs, every other character
// (control characters, the apostrophe, codes above 127) as "#" and its decimal code; a text
// longer than 64 characters starts with CR LF and goes on with " +" CR LF every 64 characters.
QString StringToValue(const QString &plain);

// "Shift+Ctrl+Alt+Del", "Ctrl+F", "F12" for a stored shortcut code; empty for 0 or a key
// without name.
QString ShortCutToText(quint16 code);
// The code of a shortcut text (prefixes "Shift+", "Ctrl+", "Alt+" in any order, letter case
// ignored); 0 for an empty or unknown text.
quint16 TextToShortCut(const QString &text);

// Fills List from a list value "( 'a' 'b' + 'c' )"; a value not starting with "(" gives an
// empty list.
void ReadStringList(const QString &value, QStringList &list);

} // namespace KivDfmUtils
