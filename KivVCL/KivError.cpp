/*
 * Throws an EKivError carrying Text whenever Condition is false.
 */
#include "KivVCL/KivError.h"

void Check(bool Condition, const QString &Text)
{
  if (!Condition)
    throw EKivError(Text);
}
