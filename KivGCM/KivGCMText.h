#pragma once

#include <QString>

// Small text rules shared by the formatters.
namespace KivGCMText {

// Formatted texts break their lines as CR LF.
inline const QString LineBreak = QStringLiteral("\r\n");

// Removes leading and trailing blanks and control characters (line breaks included).
QString Trim(const QString &text);

// Removes leading and trailing space characters (code 32 only).
void TrimSpacesInPlace(QString &text);

// Appends Separator and Text to Target; the separator only when Target is not empty,
// nothing at all when Text is empty.
void AppendWithSeparator(QString &target, const QString &separator, const QString &text);

// Both texts trimmed, the second appended to the first with the separator.
QString Join(const QString &first, const QString &second, const QString &separator);

// The text cut to at most Width characters (the width of its column).
QString CutToWidth(const QString &text, int width);

// Letters and decimal digits; everything else separates words and phone groups.
inline bool IsLetterOrDigit(QChar c) { return c.isLetter() || c.isDigit(); }

} // namespace KivGCMText
