#pragma once

#include "KivTranslate/KivResourceStrings.h"

#include <QList>
#include <QString>

// A text found in a source file: the unit is the file's base name.
struct TKivSourceText {
  QString Unit;
  QString Text;
};

// "S" and the first words of the text in CamelCase: words are runs of ASCII letters and
// digits; format specifiers, accelerator marks, apostrophes and other letters are left out;
// at most six words, and no further word once 32 characters are reached.
QString KivResourceStringIdentifier(const QString &text);

// The program's table: one entry per distinct text, kept in the unit that sorts first
// among those that use it; identifiers that collide within a unit are numbered (2, 3, ...)
// in the order of their texts; sorted by name and numbered from 1. The result depends only
// on the set of unit-text pairs, not on their order.
QList<TKivResourceString> KivBuildResourceStringTable(const QList<TKivSourceText> &texts);
