/*
 * Keeps the shared recently-deleting flag. A key in another control, or one arriving after more
 * than KeepMSecs, clears the flag before Delete or Backspace can set it again, and a focus change
 * clears it too.
 */
#include "KivVCL/CoolComboKeyTracker.h"

#include <Qt>

void TCoolComboKeyTracker::KeyDown(const void *control, int key, qint64 nowMSecs)
{
  if (control != fLastControl || nowMSecs - fLastTime > KeepMSecs)
    fRecentlyDeleting = false;
  if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
    fRecentlyDeleting = true;
  fLastControl = control;
  fLastTime = nowMSecs;
}

void TCoolComboKeyTracker::FocusIn()
{
  fRecentlyDeleting = false;
}
