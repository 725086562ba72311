#pragma once

#include "KivVCL/KivStringItems.h"

#include <QVariant>
#include <optional>

// The items of a table lookup combo box: the texts of a list table's rows with their IDs,
// sorted, and optionally an item that stands for no value.
class TKivTableLookupList
{
public:
  // The items become Filled; when NullText is not empty and no item has that text, it is
  // put first as the no-value item, without ID.
  void Fill(TKivStringItems filled, const QString &nullText);
  const TKivStringItems &Items() const { return fItems; }
  // The no-value item's index, or -1 when there is none.
  int NullIndex() const { return fHasNullItem ? 0 : -1; }

  // The value of item Index: Null for no item (-1) and for the no-value item, else its ID.
  QVariant ValueAt(int index) const;
  // The item to select for Value: for Null the no-value item (or -1), for an integer the
  // item with that ID (or -1); no answer for any other value, which is ignored.
  std::optional<int> IndexOfValue(const QVariant &value) const;

private:
  TKivStringItems fItems;
  bool fHasNullItem = false;
};
