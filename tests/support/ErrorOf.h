#pragma once

#include "KivVCL/KivError.h"

#include <QString>
#include <functional>

// The message of the EKivError that Action throws, or "(no error)".
inline QString ErrorOf(const std::function<void()> &action)
{
  try {
    action();
  } catch (const EKivError &error) {
    return error.Message();
  }
  return QStringLiteral("(no error)");
}
