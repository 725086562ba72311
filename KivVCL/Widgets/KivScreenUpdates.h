#pragma once

// A nesting lock on repainting the program's windows while much of them is rebuilt: the
// first lock stops updates, the unlock that brings the count to 0 resumes them; an unlock
// at 0 only makes sure nothing stays locked.
void LockScreenUpdates();
void UnlockScreenUpdates();

// Holds the lock for its lifetime.
class KivScreenUpdateLock
{
public:
  KivScreenUpdateLock() { LockScreenUpdates(); }
  ~KivScreenUpdateLock() { UnlockScreenUpdates(); }
  KivScreenUpdateLock(const KivScreenUpdateLock &) = delete;
  KivScreenUpdateLock &operator=(const KivScreenUpdateLock &) = delete;
};
