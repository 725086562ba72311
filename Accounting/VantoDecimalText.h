#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// A decimal number as text, split into its parts: only digits in both parts, no exponent.
struct TDecimalText {
  bool Negative = false;
  QString IntegerDigits;  // without leading zeros; empty for zero
  QString FractionDigits; // without trailing zeros

  bool IsZero() const { return IntegerDigits.isEmpty() && FractionDigits.isEmpty(); }
};

// Reads "[-]digits[.digits]" (blanks around allowed); nothing for anything else.
std::optional<TDecimalText> ReadPlainDecimal(const QString &text);
// Reads a number as typed in Locale: its minus sign (or "-"), its decimal separator, and its
// group separator only between groups of three digits of the integer part (a blank serves
// for a locale whose separator is a no-break space). Nothing for anything else: no
// character is ever dropped to make a number of a text.
std::optional<TDecimalText> ReadLocaleDecimal(const QString &text, const QLocale &locale);

// N ÷ D (D > 0) rounded to the nearest integer, halves to the even one.
__int128 DivideRoundingHalfEven(__int128 n, __int128 d);
// 10 to the power Exponent (0..38).
__int128 PowerOfTen(int exponent);
