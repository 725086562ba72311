#pragma once

#include <QtGlobal>

// The "recently deleting" state that all code combo boxes of the program share: Delete or
// Backspace sets it; it lasts while further keys come to the same control, each within
// 7.5 seconds of the previous one. Times are milliseconds of any steady clock.
class TCoolComboKeyTracker
{
public:
  static constexpr qint64 KeepMSecs = 7500;

  // A key-down of Key (a Qt::Key) in Control at NowMSecs.
  void KeyDown(const void *control, int key, qint64 nowMSecs);
  // Control received the focus.
  void FocusIn();
  bool RecentlyDeleting() const { return fRecentlyDeleting; }

private:
  const void *fLastControl = nullptr;
  qint64 fLastTime = 0;
  bool fRecentlyDeleting = false;
};
