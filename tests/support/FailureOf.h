#pragma once

#include "KivVCL/KivError.h"

#include <QString>
#include <functional>

// The message of the EKivError that Call throws, or "(no error)".
inline QString FailureOf(const std::function<void()> &call)
{
  try {
    call();
  } catch (const EKivError &error) {
    return error.Message();
  }
  return QStringLiteral("(no error)");
}
