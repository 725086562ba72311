/*
 * Holds the items of a lookup list and maps between item indexes and ID values. An optional first
 * item without ID stands for Null.
 */
#include "KivVCL/KivTableLookupList.h"

#include <algorithm>

void TKivTableLookupList::Fill(TKivStringItems filled, const QString &nullText)
{
  fItems = std::move(filled);
  // When an item already has the null text, no no-value item is added, so "(none)" appears once.
  fHasNullItem = !nullText.isEmpty()
                 && std::none_of(fItems.cbegin(), fItems.cend(), [&](const TKivStringItem &item) { return item.Text == nullText; });
  if (fHasNullItem)
    fItems.prepend(TKivStringItem{nullText, std::nullopt});
}

QVariant TKivTableLookupList::ValueAt(int index) const
{
  if (index < 0 || index >= fItems.size() || index == NullIndex() || !fItems.at(index).ID)
    return {};
  return *fItems.at(index).ID;
}

std::optional<int> TKivTableLookupList::IndexOfValue(const QVariant &value) const
{
  if (value.isNull())
    return NullIndex();
  // Only integer types are looked up, so the string "5" gives no answer instead of matching ID 5.
  switch (value.typeId()) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
    break;
  default:
    return std::nullopt;
  }
  const qlonglong id = value.toLongLong();
  // A linear scan finds the first item with the ID.
  const auto found = std::find_if(fItems.cbegin(), fItems.cend(), [id](const TKivStringItem &item) { return item.ID && *item.ID == id; });
  return found == fItems.cend() ? -1 : int(found - fItems.cbegin());
}
