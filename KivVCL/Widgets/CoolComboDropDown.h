#pragma once

#include <QList>
#include <QPointer>

class ICoolComboColumnSource;
class QAbstractItemDelegate;
class QComboBox;
class QFont;

// The drop-down side of a combo box whose items are drawn in columns: it switches the
// list between the view's own delegate and the column delegate, measures the columns and
// widens the list to them.
class TCoolComboDropDown
{
public:
  TCoolComboDropDown(QComboBox &combo, const ICoolComboColumnSource &columns);

  // Columns on: the items are drawn in columns with a fixed height; off: as the view draws them.
  void SetColumnsDrawn(bool columns);
  // The column widths of the items' column texts in Font (the rule of CoolComboColumnWidths).
  static QList<int> MeasureColumns(const ICoolComboColumnSource &columns, const QFont &font);
  // Sets the list's width for Widths; repaints the control when it changed.
  void UpdateWidth(const QList<int> &widths);
  int DroppedWidth() const { return fDroppedWidth; }

private:
  QComboBox &fCombo;
  const ICoolComboColumnSource &fColumns;
  int fDroppedWidth = 0;
  QPointer<QAbstractItemDelegate> fPlainDelegate;
  QPointer<QAbstractItemDelegate> fColumnDelegate;
};
