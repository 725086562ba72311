#pragma once

#include "Accounting/VantoMoney.h"

#include <QVariant>

class TKivField;

// A money column's value (numeric as exact text) as money; Null reads as 0.
TMoney MoneyOf(const QVariant &value);
TMoney MoneyOf(const TKivField &field);
// Stores Amount as the exact text of a numeric column.
void SetMoney(TKivField &field, TMoney amount);
