/*
 * Keeps a process-wide nesting count for the screen-update lock. Only the change from zero and the
 * return to zero touch the windows.
 */
#include "KivVCL/Widgets/KivScreenUpdates.h"

#include <QApplication>
#include <QWidget>

namespace {
int gLockCount = 0;

void SetUpdatesOfTopLevelWindows(bool enabled)
{
  // Only the windows visible at that moment are switched, so a window first shown while the lock
  // is held keeps updating.
  for (QWidget *window : QApplication::topLevelWidgets())
    if (window->isVisible())
      window->setUpdatesEnabled(enabled);
}
} // namespace

void LockScreenUpdates()
{
  if (gLockCount++ == 0)
    SetUpdatesOfTopLevelWindows(false);
}

void UnlockScreenUpdates()
{
  if (gLockCount > 0)
    --gLockCount;
  if (gLockCount == 0)
    SetUpdatesOfTopLevelWindows(true);
}
