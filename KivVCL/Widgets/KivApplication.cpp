/*
 * Wraps event delivery in a catch-all: a thrown exception is shown and the event counts as
 * unhandled.
 */
#include "KivVCL/Widgets/KivApplication.h"

#include "KivVCL/KivExceptionDisplay.h"

TKivApplication::TKivApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TKivApplication::notify(QObject *receiver, QEvent *event)
{
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    KivShowException(std::current_exception());
    return false;
  }
}
