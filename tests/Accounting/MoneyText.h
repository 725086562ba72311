#pragma once

#include "Accounting/VantoMoney.h"

#include <QString>

// An amount written as the user types it: M("12.50").
inline TMoney M(const char *text) { return TMoney::FromText(QString::fromLatin1(text)); }
