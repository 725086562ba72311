#pragma once

#include "Contact/VantoContactSlots.h"

#include <memory>
#include <vector>

// The points of the contacts a search reached, in arrays by the slots of the cache's
// contacts: a search touches hundreds of thousands of word entries, and an array costs each
// of them a few instructions where a hash costs a lookup and often an allocation.
//
// A search word first gathers its points per contact (Raise, or RaiseMember for only the
// contacts already in the result), then either adds them, contacts and all (AddWord), or
// keeps only the contacts it reached and adds its points to theirs (NarrowToWord).
class TContactPointList
{
public:
  // Empties the list for a search over Slots.
  void Start(std::shared_ptr<const TContactSlots> slots);
  void Clear() { Start(nullptr); }

  int Count() const { return int(fMembers.size()); }
  bool Contains(int contactID) const { return Points(contactID) > 0; }
  // The points of ContactID, 0 when it is not in the list.
  int Points(int contactID) const;
  // The highest points of any contact, 0 for none.
  int BestPoints() const;

  // The slots of the contacts in the list, in no particular order.
  const std::vector<int> &Members() const { return fMembers; }
  int PointsAt(int slot) const { return fTotal[size_t(slot)]; }
  int ContactIDOf(int slot) const { return fSlots->ContactIDOf(slot); }
  const TContactSlots &Slots() const { return *fSlots; }

  // The current word gives the contact of Slot at least Points.
  void Raise(int slot, int points)
  {
    quint8 &stored = fWord[size_t(slot)];
    if (stored == 0)
      fReached.push_back(slot);
    if (points > stored)
      stored = quint8(points);
  }
  // The same for a contact already in the list; others are left out.
  void RaiseMember(int slot, int points)
  {
    if (fTotal[size_t(slot)] > 0)
      Raise(slot, points);
  }
  // Adds the current word's points, and the contacts new to the list.
  void AddWord();
  // Keeps only the contacts the current word reached and adds its points to theirs.
  void NarrowToWord();

private:
  void ForgetWord();

  std::shared_ptr<const TContactSlots> fSlots;
  std::vector<int> fTotal;   // by slot; above 0 exactly for the contacts in the list
  std::vector<quint8> fWord; // by slot: the current word's points
  std::vector<int> fMembers; // slots with points
  std::vector<int> fReached; // slots the current word reached
};
