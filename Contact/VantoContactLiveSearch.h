#pragma once

#include <QString>
#include <QtGlobal>

// When the search list searches while the user types: a timer ticks every TickMs; a search
// runs once the texts have rested QuietMs (plus the time the last search took) and differ
// from the texts searched last.
namespace VantoContactLiveSearch {

constexpr int TickMs = 75;
constexpr int QuietMs = 300;

inline bool SearchDue(qint64 msSinceChange, qint64 lastSearchMs, const QString &name, const QString &address, const QString &searchedName,
                      const QString &searchedAddress)
{
  return msSinceChange > QuietMs + lastSearchMs && (name != searchedName || address != searchedAddress);
}

// The row icon of a result: 0 for a rank of 75 and above, 1 for 50 to 74, 2 below 50.
constexpr int RankLevel(int rank) { return rank >= 75 ? 0 : rank >= 50 ? 1 : 2; }

} // namespace VantoContactLiveSearch
