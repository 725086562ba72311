/*
 * Window-free helpers for the string grid and its cell editors: column stretching, Tab movement,
 * editor geometry, sorted index lists, entry captions, date formats and date-picker stepping. Each
 * result depends only on the arguments, except that CoolAddSortedIndex changes the list it is
 * given.
 */
#include "KivVCL/CoolStringGridRules.h"

#include <algorithm>

int CoolStringGridStretchWidth(int clientWidth, const QList<int> &widths, int index, bool verticalLines)
{
  int width = clientWidth;
  for (qsizetype col = 0; col < widths.size(); ++col) {
    if (col != index)
      width -= widths.at(col);
    // The line pixel is subtracted for every column, Index included. Example: widths 50, 80, 40
    // with index 1, client 300 and lines shown give 300-50-40-3 = 207.
    if (verticalLines)
      width -= 1;
  }
  return width;
}

TCoolGridCoord CoolStringGridTabTarget(TCoolGridCoord from, int colCount, int rowCount, int fixedRows, bool backward)
{
  TCoolGridCoord to = from;
  if (backward) {
    if (--to.Col < 0) {
      to.Col = colCount - 1;
      // Going back from the first column of the first movable row wraps to the last column of the
      // last row.
      if (--to.Row < fixedRows)
        to.Row = rowCount - 1;
    }
  } else if (++to.Col >= colCount) {
    to.Col = 0;
    // Going past the last row returns to the first movable row, skipping the fixed rows.
    if (++to.Row >= rowCount)
      to.Row = fixedRows;
  }
  return to;
}

QRect CoolGridEditorRect(const QRect &plainEditor, int offset) { return plainEditor.adjusted(offset, offset, -offset, -offset); }

void CoolAddSortedIndex(QList<int> &sorted, int index)
{
  // lower_bound keeps the list ascending and lands on an equal value when one exists, so a
  // duplicate is not added.
  const auto at = std::lower_bound(sorted.begin(), sorted.end(), index);
  if (at == sorted.end() || *at != index)
    sorted.insert(at, index);
}

QString CoolSpecialEntryText(const QString &caption, const QString &shortcutText)
{
  return shortcutText.isEmpty() ? caption : caption + u" (" + shortcutText + u")";
}

QString CoolFullYearDateFormat(const QString &dateFormat)
{
  if (dateFormat.contains(QStringLiteral("yyyy")))
    return dateFormat;
  QString format = dateFormat;
  // Every "yy" is widened, so "dd/MM/yy" becomes "dd/MM/yyyy".
  return format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
}

QChar CoolDateSeparator(const QString &dateFormat)
{
  bool quoted = false;
  for (const QChar c : dateFormat) {
    // Characters between single quotes are literal text and are skipped, and the quote itself is
    // never returned.
    if (c == u'\'')
      quoted = !quoted;
    else if (!quoted && !c.isLetterOrNumber())
      return c;
  }
  return u' ';
}

int CoolDatePickerCharStep(QChar typed, QChar dateSeparator)
{
  // Checked first, so when the separator is '-' that key types the separator instead of stepping
  // back a day.
  if (typed == dateSeparator)
    return 0;
  if (typed == u'+' || typed == u'=')
    return 1;
  if (typed == u'-')
    return -1;
  return 0;
}

QDate CoolDatePickerStep(QDate date, int step, QDate minDate, QDate maxDate)
{
  QDate moved = date.addDays(step);
  if (maxDate.isValid() && moved > maxDate)
    return maxDate;
  if (minDate.isValid() && moved < minDate)
    return minDate;
  return moved;
}

bool CoolDateWithinBounds(QDate date, QDate minDate, QDate maxDate)
{
  return date.isValid() && !(minDate.isValid() && date < minDate) && !(maxDate.isValid() && date > maxDate);
}
