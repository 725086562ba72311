/*
 * Builds the contact lookup lists from the Contact table and keeps each one sorted without regard
 * to case, with each text once. Fill runs one query per list, sorts the rows with Before, then
 * drops empty texts and case-only repeats. Add later puts a single text at its sorted place by
 * binary search, so it depends on the order that Fill leaves.
 */
#include "Contact/VantoContactLookupLists.h"

#include "KivVCL/KivQuery.h"

#include <algorithm>

namespace {

// This is the one ordering used by every list: Fill's duplicate check and Add's lower_bound both
// rely on it, so "paris" and "Paris" count as the same text.
bool Before(const QString &left, const QString &right) { return left.compare(right, Qt::CaseInsensitive) < 0; }

// The query of each list, in the order of TGCMLookupList.
QString ListQuery(TGCMLookupList list)
{
  const auto distinct = [](const char *column) {
    return QStringLiteral("SELECT DISTINCT %1 FROM Contact ORDER BY %1").arg(QString::fromLatin1(column));
  };
  // City and StateProvince are gathered from all three address prefixes; UNION drops exact
  // repeats, and Fill later merges the repeats that differ only in case.
  const auto ofAddresses = [](const char *part) {
    QStringList selects;
    for (const char *prefix : {"Home", "Business", "Other"})
      selects << QStringLiteral("SELECT %1%2 FROM Contact").arg(QString::fromLatin1(prefix), QString::fromLatin1(part));
    return selects.join(QStringLiteral(" UNION "));
  };
  switch (list) {
  case TGCMLookupList::Title: return distinct("Title");
  case TGCMLookupList::SpouseTitle: return distinct("SpouseTitle");
  case TGCMLookupList::FamilyName: return distinct("FamilyName");
  case TGCMLookupList::Suffix: return distinct("Suffix");
  case TGCMLookupList::City: return ofAddresses("City");
  case TGCMLookupList::StateProvince: return ofAddresses("StateProvince");
  }
  return {};
}

} // namespace

void TVantoContactLookupLists::Fill(TKivADOConnection &connection)
{
  for (int index = 0; index < GCMLookupListCount; ++index) {
    QStringList texts;
    QueryStrings(connection, ListQuery(TGCMLookupList(index)), texts);
    std::stable_sort(texts.begin(), texts.end(), Before);
    QStringList &list = fLists[size_t(index)];
    list.clear();
    // After sorting, a text is kept only when it sorts strictly after the last kept one, e.g.
    // [Smith, smith, Taylor] keeps Smith and Taylor.
    for (const QString &text : texts)
      if (!text.isEmpty() && (list.isEmpty() || Before(list.last(), text)))
        list << text;
  }
}

void TVantoContactLookupLists::Clear()
{
  for (QStringList &list : fLists)
    list.clear();
}

void TVantoContactLookupLists::Add(TGCMLookupList list, const QString &text)
{
  if (text.isEmpty())
    return;
  QStringList &texts = fLists[size_t(list)];
  const auto at = std::lower_bound(texts.begin(), texts.end(), text, Before);
  if (at == texts.end() || Before(text, *at))
    texts.insert(at, text);
}
