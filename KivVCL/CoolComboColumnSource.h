#pragma once

#include <QList>
#include <QStringList>

// What a combo box that shows its items in columns tells the item delegate: the column
// texts of each item and the width of each column.
class ICoolComboColumnSource
{
public:
  virtual ~ICoolComboColumnSource() = default;
  // The number of items that have column texts.
  virtual int ColumnItemCount() const = 0;
  virtual QStringList ColumnTexts(int index) const = 0;
  // The width in pixels of each column; at least one.
  virtual const QList<int> &ColumnWidths() const = 0;
};
