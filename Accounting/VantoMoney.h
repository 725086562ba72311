#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

// An amount of money: a count of 1/10,000 of a unit, so that four decimals are exact.
// Amounts never pass through double; only a rate (a double of the database) multiplies one,
// and then through the rate's shortest decimal text.
class TMoney
{
public:
  static constexpr qint64 Scale = 10000;
  static constexpr int Decimals = 4;

  constexpr TMoney() = default;
  static constexpr TMoney FromRaw(qint64 raw) { return TMoney(raw); }
  static constexpr TMoney FromUnits(qint64 units) { return TMoney(units * Scale); }
  constexpr qint64 Raw() const { return fRaw; }

  // Locale-free decimal text ("-12.5", "0.0001"; at most four decimals, no exponent, no
  // grouping): stored values, SQL parameters, CSV files. Fails with a message otherwise.
  static TMoney FromText(const QString &text);
  // Text as a user types it in Locale: its decimal separator, its group separator between
  // groups of three digits, its minus sign; at most four decimals.
  static TMoney FromUserText(const QString &text, const QLocale &locale = QLocale());
  // Locale-free text with four decimals ("-12.5000"), as numeric(19,4) reads it.
  QString ToText() const;

  friend constexpr bool operator==(TMoney a, TMoney b) = default;
  friend constexpr auto operator<=>(TMoney a, TMoney b) = default;
  // Sums and differences fail with a message when they leave the range.
  friend TMoney operator+(TMoney a, TMoney b);
  friend TMoney operator-(TMoney a, TMoney b);
  constexpr TMoney operator-() const { return TMoney(-fRaw); }

private:
  constexpr explicit TMoney(qint64 raw) : fRaw(raw) {}
  qint64 fRaw = 0;
};

// Amount rounded to Places decimals (0..4), halves to the even neighbour.
TMoney RoundToPlaces(TMoney amount, int places);
// Amount × Numerator ÷ Denominator in 128 bits, rounded half-even to 1/10,000.
TMoney MulDiv(TMoney amount, qint64 numerator, qint64 denominator);
// Amount × Rate: the rate's shortest decimal text that reads back as the same double, then
// the exact product rounded half-even to 1/10,000. A rate that is not finite fails.
TMoney MultiplyByRate(TMoney amount, double rate);
// Amount with Places decimals (rounded half-even) in Locale's number form: its group and
// decimal separators, its minus sign, no currency symbol.
QString FormatMoney(TMoney amount, int places, const QLocale &locale = QLocale());
// The number of decimals of Locale's currency amounts.
int RegionalCurrencyDigits(const QLocale &locale = QLocale());
