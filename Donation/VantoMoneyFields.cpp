/*
 * Converts between money column values and TMoney through their text form; a Null value reads as
 * zero.
 */
#include "Donation/VantoMoneyFields.h"

#include "KivVCL/KivField.h"

TMoney MoneyOf(const QVariant &value) { return value.isNull() ? TMoney() : TMoney::FromText(value.toString()); }

TMoney MoneyOf(const TKivField &field) { return MoneyOf(field.Value()); }

void SetMoney(TKivField &field, TMoney amount) { field.SetValue(amount.ToText()); }
