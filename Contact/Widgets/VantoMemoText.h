#pragma once

#include <QString>

// Texts of the country data break lines with CR LF; text editors show LF.
inline QString MemoTextFromStored(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

inline QString StoredTextFromMemo(const QString &text)
{
  return MemoTextFromStored(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
