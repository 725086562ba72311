#pragma once

#include <QByteArray>
#include <QStringList>

// Finds the texts a C++ source passes to the translation layer as literals:
//   tr("text"[, "disambiguation"[, n]])                 and the QT_TR_NOOP family,
//   QCoreApplication::translate("context", "text", ...) and the QT_TRANSLATE_NOOP family.
// Adjacent literals are joined, escapes decoded as the compiler does (the text is UTF-8),
// raw strings read as they stand; comments, character literals and identifiers that merely
// end in "tr" are passed over. Calls whose text is not a plain literal are not listed.
// The texts come back in the order in which they stand in the source.
QStringList KivScanTranslatableTexts(const QByteArray &source);
