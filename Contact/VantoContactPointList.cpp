/*
 * Folds each search word into the running totals. Raise fills fWord and fReached; AddWord or
 * NarrowToWord then moves those points into fTotal and fMembers. ForgetWord resets only the
 * reached slots, so the next word starts from zeros without clearing whole arrays.
 */
#include "Contact/VantoContactPointList.h"

#include <algorithm>

void TContactPointList::Start(std::shared_ptr<const TContactSlots> slots)
{
  fSlots = std::move(slots);
  const size_t count = fSlots ? size_t(fSlots->Count()) : 0;
  fTotal.assign(count, 0);
  fWord.assign(count, 0);
  fMembers.clear();
  fReached.clear();
}

int TContactPointList::Points(int contactID) const
{
  const int slot = fSlots ? fSlots->SlotOf(contactID) : -1;
  return slot < 0 ? 0 : fTotal[size_t(slot)];
}

int TContactPointList::BestPoints() const
{
  int best = 0;
  for (int slot : fMembers)
    best = std::max(best, fTotal[size_t(slot)]);
  return best;
}

void TContactPointList::AddWord()
{
  for (int slot : fReached) {
    int &total = fTotal[size_t(slot)];
    // The total is checked before adding, so a slot joins fMembers only with the first word that
    // gives it points.
    if (total == 0)
      fMembers.push_back(slot);
    total += fWord[size_t(slot)];
  }
  ForgetWord();
}

void TContactPointList::NarrowToWord()
{
  size_t kept = 0;
  for (int slot : fMembers) {
    int &total = fTotal[size_t(slot)];
    const int word = fWord[size_t(slot)];
    if (word > 0) {
      total += word;
      // Compacts fMembers in place; a dropped member's total is set back to 0, so Contains and
      // RaiseMember treat it as gone.
      fMembers[kept++] = slot;
    } else
      total = 0;
  }
  fMembers.resize(kept);
  ForgetWord();
}

void TContactPointList::ForgetWord()
{
  for (int slot : fReached)
    fWord[size_t(slot)] = 0;
  fReached.clear();
}
