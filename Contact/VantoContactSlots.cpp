/*
 * Builds the slot numbering from word maps, whose records hold the contact ID as a little-endian
 * 32-bit integer at byte 4. It counts the entries to set the bitmap limit, sets one bit per small
 * ID, and sums the bit counts per 64-bit word into fRanks. It then lists the small IDs in order,
 * followed by the sorted unique large IDs, so slots rise with ContactID. Last, it stores each map
 * entry's slot and each map's version for IsCurrent.
 */
#include "Contact/VantoContactSlots.h"

#include "Contact/VantoContactCacheLists.h"

#include <QtEndian>

#include <algorithm>

namespace {

// The bitmap covers the IDs below the larger of this and 16 per map entry.
constexpr qint64 MinBitmapIDs = qint64(1) << 24;

} // namespace

TContactSlots::TContactSlots(std::initializer_list<const TWordMapList *> maps)
{
  qint64 entries = 0;
  for (const TWordMapList *map : maps)
    entries += map->Count();
  // For example, 2 million entries give a limit of 32 million IDs; below about 1,048,576 entries
  // the 2^24 floor applies.
  const qint64 limit = std::max(MinBitmapIDs, 16 * entries);
  const auto forEachID = [&maps](auto &&use) {
    for (const TWordMapList *map : maps) {
      const char *const *records = map->Records();
      for (int index = 0, count = map->Count(); index < count; ++index)
        use(qFromLittleEndian<qint32>(records[index] + 4));
    }
  };
  qint64 largestSmall = -1;
  std::vector<int> large;
  forEachID([&](int contactID) {
    if (contactID < limit)
      largestSmall = std::max<qint64>(largestSmall, contactID);
    else
      large.push_back(contactID);
  });
  // Sized just past the largest small ID: a largest ID of 130 gives (130+64)/64 = 3 words; with no
  // small ID, largestSmall stays -1 and the bitmap is empty.
  fBits.assign(size_t((largestSmall + 64) / 64), 0);
  forEachID([this, limit](int contactID) {
    if (contactID < limit)
      fBits[size_t(contactID) >> 6] |= quint64(1) << (contactID & 63);
  });
  fRanks.resize(fBits.size());
  int slots = 0;
  for (size_t word = 0; word < fBits.size(); ++word) {
    fRanks[word] = slots;
    slots += __builtin_popcountll(fBits[word]);
  }
  // Large IDs can repeat across maps and entries, so they are deduplicated; their slots follow all
  // bitmap IDs, which are smaller.
  std::sort(large.begin(), large.end());
  large.erase(std::unique(large.begin(), large.end()), large.end());
  fContactIDs.reserve(size_t(slots) + large.size());
  for (size_t word = 0; word < fBits.size(); ++word)
    for (quint64 bits = fBits[word]; bits; bits &= bits - 1)
      fContactIDs.push_back(int(word * 64) + __builtin_ctzll(bits));
  for (int contactID : large) {
    fLarge.insert(contactID, int(fContactIDs.size()));
    fContactIDs.push_back(contactID);
  }
  for (const TWordMapList *map : maps) {
    // SlotOf works here because fBits, fRanks and fLarge are already complete.
    std::vector<int> &slots = fEntrySlots.emplace_back(size_t(map->Count()));
    const char *const *records = map->Records();
    for (int index = 0, count = map->Count(); index < count; ++index)
      slots[size_t(index)] = SlotOf(qFromLittleEndian<qint32>(records[index] + 4));
    fMapVersions.push_back(map->Version());
  }
}

bool TContactSlots::IsCurrent(int index, const TWordMapList &map) const
{
  // A map is current only when both its version and its entry count match those seen at
  // construction; an index beyond the maps given answers false.
  return size_t(index) < fMapVersions.size() && fMapVersions[size_t(index)] == map.Version()
         && fEntrySlots[size_t(index)].size() == size_t(map.Count());
}
