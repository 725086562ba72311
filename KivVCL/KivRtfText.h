#pragma once

#include <QString>

// Whether Text is rich text: it begins with "{\rtf" (any case) and ends with "}".
bool IsRtfText(const QString &text);
// The plain text of a rich text: paragraphs become line breaks, formatting and
// destinations such as the font table are dropped.
QString RtfToPlainText(const QString &rtf);
