/*
 * Implements the shared text helpers: trimming of blanks and control characters or of spaces only,
 * joining where the separator appears only between non-empty parts, and cutting to a column width.
 */
#include "KivGCM/KivGCMText.h"

namespace KivGCMText {

namespace {
// Codes 0 to 32 (space and below) count as blank, as does any character above 32 in the Unicode
// control category.
bool IsBlankOrControl(QChar c) { return c.unicode() <= 32 || c.category() == QChar::Other_Control; }
} // namespace

QString Trim(const QString &text)
{
  qsizetype begin = 0, end = text.size();
  while (begin < end && IsBlankOrControl(text.at(begin)))
    ++begin;
  while (end > begin && IsBlankOrControl(text.at(end - 1)))
    --end;
  // When nothing was trimmed, the original text is returned as is instead of a new substring.
  return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}

void TrimSpacesInPlace(QString &text)
{
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
    --end;
  // Trailing spaces go first, so the leading scan runs on the shortened text; a text of only
  // spaces ends up empty.
  text.truncate(end);
  qsizetype begin = 0;
  while (begin < text.size() && text.at(begin) == QLatin1Char(' '))
    ++begin;
  if (begin > 0)
    text.remove(0, begin);
}

void AppendWithSeparator(QString &target, const QString &separator, const QString &text)
{
  if (text.isEmpty())
    return;
  if (!target.isEmpty())
    target += separator;
  target += text;
}

QString Join(const QString &first, const QString &second, const QString &separator)
{
  QString joined = Trim(first);
  AppendWithSeparator(joined, separator, Trim(second));
  return joined;
}

QString CutToWidth(const QString &text, int width)
{
  return text.size() > width ? text.left(width) : text;
}

} // namespace KivGCMText
