#pragma once

#include <QString>

// The line under the currencies that compares the current currency with the base one:
// empty without rows, "(no base currency)" without a base currency, otherwise the base
// amount of one unit and its inverse (a rate of 0 counts as 1).
QString ExchangeRateLine(bool hasRows, const QString &baseCode, const QString &code, double rate);
