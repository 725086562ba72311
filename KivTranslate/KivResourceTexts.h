#pragma once

#include "KivTranslate/KivResourceContainer.h"

#include <QMap>
#include <QString>

// Text resources and string tables in a resource container.
//
// A text resource is RCDATA in language 0 holding UTF-16LE code units without byte-order
// mark and without terminator (the translation bookkeeping KIV.GUID, KIV.DRC, KIV.XRC,
// KIV.XRS).
//
// String tables (type 6) hold the program's resource strings in blocks of sixteen: block n
// holds the ids (n - 1) * 16 to (n - 1) * 16 + 15, each as a u16 count of code units
// followed by that many UTF-16LE code units; an absent string has count 0.

// Writes Text as the text resource Name, which must be upper case ("Internal Error:
// SaveRcText.ResName must be upper case."). An empty text deletes the resource.
void SaveRcText(TKivResourceUpdate &update, const QString &name, const QString &text);
// The text of a text resource's bytes (an odd last byte is not read).
QString TextOfResource(const QByteArray &data);
// The text resource Name; empty when absent.
QString LoadRcText(const TKivResourceContainer &container, const TKivResId &name);

// The non-empty strings of every string table by id (of a block stored in several
// languages, the one of the lowest language). A damaged block fails with a message.
QMap<int, QString> ReadStringTables(const TKivResourceContainer &container);
// Writes the blocks that hold Strings (ids 0 to 65535) in Language; ids missing from a
// block are written as empty strings.
void WriteStringTables(TKivResourceUpdate &update, const QMap<int, QString> &strings, quint16 language);
