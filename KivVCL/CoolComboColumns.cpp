/*
 * Converts a combo item's column texts to and from one string of quoted, comma-joined texts, and
 * sizes the drop-down list. CoolComboSplitColumns reads what CoolComboJoinColumns writes.
 * CoolComboColumnWidths takes the split texts of all items, and its widths feed
 * CoolComboDropDownWidth.
 */
#include "KivVCL/CoolComboColumns.h"

#include <algorithm>
#include <numeric>

QString CoolComboJoinColumns(const QStringList &columns)
{
  QStringList quoted;
  for (const QString &column : columns)
    quoted << u'"' + QString(column).replace(u'"', QStringLiteral("\"\"")) + u'"';
  return quoted.join(u',');
}

QStringList CoolComboSplitColumns(const QString &text)
{
  QStringList columns;
  const qsizetype length = text.size();
  qsizetype pos = 0;
  // Looping while pos <= length lets a trailing comma yield a final empty column: "a," gives ["a",
  // ""].
  while (pos <= length) {
    QString column;
    if (pos < length && text.at(pos) == u'"') {
      for (++pos; pos < length; ++pos) {
        if (text.at(pos) == u'"') {
          if (pos + 1 < length && text.at(pos + 1) == u'"')
            ++pos;
          else
            break;
        }
        column += text.at(pos);
      }
      // Steps past the closing quote. Any text after it, up to the next comma, is appended
      // unquoted, so "ab"c reads as abc.
      ++pos;  // past the closing quote
    }
    // std::min keeps the search start inside the text after an unclosed quote has pushed pos one
    // past the end.
    const qsizetype comma = text.indexOf(u',', std::min(pos, length));
    const qsizetype end = comma < 0 ? length : comma;
    if (pos < end)
      column += text.mid(pos, end - pos);
    columns << column;
    if (comma < 0)
      break;
    pos = comma + 1;
  }
  return columns;
}

QList<int> CoolComboColumnWidths(const QList<QStringList> &itemColumns, const std::function<int(const QString &)> &textWidth)
{
  constexpr int MinWidth = 30;
  constexpr int Padding = 6;
  QList<int> widths;
  for (const QStringList &columns : itemColumns) {
    // The column count grows to the most texts any item has. Columns an item lacks count as
    // Padding, which MinWidth outweighs.
    const qsizetype count = std::max<qsizetype>({columns.size(), widths.size(), 1});
    widths.resize(count, 0);
    for (qsizetype i = 0; i < count; ++i) {
      const int needed = i < columns.size() ? textWidth(columns.at(i)) + Padding : Padding;
      widths[i] = std::max({MinWidth, widths.at(i), needed});
    }
  }
  if (widths.isEmpty())
    widths << MinWidth;
  return widths;
}

int CoolComboDropDownWidth(const QList<int> &columnWidths, int itemCount, int visibleItems, int scrollBarWidth,
                           const TCoolComboDropDownRoom &room)
{
  int width = std::accumulate(columnWidths.begin(), columnWidths.end(), 0);
  if (itemCount > visibleItems)
    width += scrollBarWidth;
  // Example: columns 100 and 80, with 12 items, 8 visible and a 17-pixel scroll bar, give 197.
  // With ToFormRight 150, screen 400 and client 120, the result is min(197, 150) = 150, and the
  // max with 120 leaves 150.
  const int limit = room.ToFormRight ? std::min(*room.ToFormRight, room.ToScreenRight) : room.ClientWidth;
  return std::max(std::min(width, limit), room.ClientWidth);
}
