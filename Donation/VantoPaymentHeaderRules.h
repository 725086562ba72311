#pragma once

#include "Accounting/VantoMoney.h"

#include <QString>
#include <functional>
#include <optional>

// The values of one payment-header row that keep each other consistent while typed:
// a declared total in the tendered currency, its rate and its base-currency value.
struct TPmtHeaderValues {
  std::optional<TMoney> TenderedAmount;
  QString TenderedCurrencyCode; // empty: not set
  std::optional<double> Rate;
  std::optional<TMoney> Amount;
  friend bool operator==(const TPmtHeaderValues &, const TPmtHeaderValues &) = default;
};

enum class TPmtHeaderField { Other, TenderedAmount, TenderedCurrencyCode, Rate, Amount };

// What the rules need to know about currencies.
struct TPmtHeaderCurrencies {
  QString BaseCurrency;
  // The decimals of a currency's amounts; nothing for an unknown code.
  std::function<std::optional<int>(const QString &code)> DecimalPlaces;
  // A currency's exchange rate to the base currency; nothing for an unknown code.
  std::function<std::optional<double>(const QString &code)> LocalExchangeRate;

  TMoney Round(const QString &code, TMoney amount) const;
};

struct TPmtHeaderChange {
  TPmtHeaderValues Values;
  bool RateSupplied = false; // the currency's rate was filled in automatically
};

// The row after field Changed was set: the currency's rate supplied (AutoExchangeRate, a new
// code that differs from LastSeenCurrency), amounts rounded to their currencies, and then
// either the rate or the base amount derived from the other two. A base-currency row always
// has rate 1 and a base amount equal to its tendered amount.
TPmtHeaderChange ApplyPmtHeaderChange(TPmtHeaderValues values, TPmtHeaderField changed, const QString &lastSeenCurrency,
                                      bool autoExchangeRate, const TPmtHeaderCurrencies &currencies);
