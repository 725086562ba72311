/*
 * Pops the top entry, throwing the given function's message when the stack is empty.
 */
#include "KivGCM/KivGCMStringStack.h"

#include "KivVCL/KivError.h"

TStringStack::Entry TStringStack::Pop(QString (*emptyMessage)())
{
  if (fEntries.isEmpty())
    throw EKivError(emptyMessage());
  return fEntries.takeLast();
}
