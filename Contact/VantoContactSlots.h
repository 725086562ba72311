#pragma once

#include <QHash>

#include <initializer_list>
#include <vector>

class TWordMapList;

// Numbers the contacts of the word maps 0, 1, 2... in ContactID order, so that a search
// adds up points in plain arrays instead of a hash per contact, and keeps the slot of every
// map entry, so that a search reads a word's contacts as a run of slots. ContactIDs up to a limit
// that grows with the maps are found through a bitmap with counts per 64 IDs (a few bits
// per ID in all); the rare larger ones through a hash.
class TContactSlots
{
public:
  TContactSlots() = default;
  explicit TContactSlots(std::initializer_list<const TWordMapList *> maps);

  int Count() const { return int(fContactIDs.size()); }
  // The slot of ContactID, -1 when no map holds it.
  int SlotOf(int contactID) const
  {
    if (contactID < 0)
      return -1;
    const auto word = size_t(contactID) >> 6;
    if (word < fBits.size()) {
      const quint64 bits = fBits[word];
      const quint64 bit = quint64(1) << (contactID & 63);
      return bits & bit ? fRanks[word] + __builtin_popcountll(bits & (bit - 1)) : -1;
    }
    return fLarge.value(contactID, -1);
  }
  int ContactIDOf(int slot) const { return fContactIDs[size_t(slot)]; }
  // The slot of the contact of each entry of the Index-th map, in the map's order, while
  // the map is as it was when the slots were made.
  const int *EntrySlots(int index) const { return fEntrySlots[size_t(index)].data(); }
  bool IsCurrent(int index, const TWordMapList &map) const;

private:
  std::vector<quint64> fBits;   // bit ID of word ID / 64: the ID is in a map
  std::vector<int> fRanks;      // slots before each word of fBits
  QHash<int, int> fLarge;       // the IDs beyond the bitmap and their slots
  std::vector<int> fContactIDs; // by slot
  std::vector<std::vector<int>> fEntrySlots;
  std::vector<quint64> fMapVersions;
};
