#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The columns of a code combo box's drop-down list. An item's column texts are kept as a
// comma-separated list of double-quoted texts ("USD","US Dollar").

// The quoted, comma-separated form of Columns; quotes inside a text are doubled.
QString CoolComboJoinColumns(const QStringList &columns);
// The column texts of a comma-separated list; quoted texts may hold commas and doubled quotes.
QStringList CoolComboSplitColumns(const QString &text);

// Column widths in pixels for the items' column texts: every column is as wide as its
// widest text plus 6, and at least 30. There is always at least one column.
QList<int> CoolComboColumnWidths(const QList<QStringList> &itemColumns, const std::function<int(const QString &)> &textWidth);

// Where the drop-down list may extend, in pixels from the control's left edge.
struct TCoolComboDropDownRoom {
  int ClientWidth = 0;               // the control's own client width
  std::optional<int> ToFormRight;    // to the right edge of the form's client area; none without a form
  int ToScreenRight = 0;             // to the right edge of the screen
};

// The drop-down list's width: the columns, plus a scroll bar when not all items show at
// once; no wider than the room up to the form's (or nearer screen) edge, no narrower
// than the control.
int CoolComboDropDownWidth(const QList<int> &columnWidths, int itemCount, int visibleItems, int scrollBarWidth,
                           const TCoolComboDropDownRoom &room);
