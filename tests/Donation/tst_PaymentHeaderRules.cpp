/*
 * Checks ApplyPmtHeaderChange, which takes a payment header's tendered amount, tendered currency,
 * rate and base amount, the field just edited, the currency seen before and the auto-rate flag. It
 * returns the recomputed values with a flag saying whether the rate came from the lookup.
 * Currencies supplies the lookups: USD as base, decimal places per currency, and a rate per
 * currency. Each table row gives the values before and after one edit.
 */
#include "Donation/VantoPaymentHeaderRules.h"
#include "tests/Accounting/MoneyText.h"

#include <gtest/gtest.h>

namespace {

TPmtHeaderCurrencies Currencies()
{
  TPmtHeaderCurrencies c;
  c.BaseCurrency = QStringLiteral("USD");
  // An unknown code gives nullopt, and then the typed digits are kept, as the XXX case shows.
  c.DecimalPlaces = [](const QString &code) -> std::optional<int> {
    if (code == "USD" || code == "EUR")
      return 2;
    if (code == "JPY")
      return 0;
    return std::nullopt;
  };
  // Rates into the base currency; USD, the base itself, is 1.0.
  c.LocalExchangeRate = [](const QString &code) -> std::optional<double> {
    if (code == "EUR")
      return 1.1;
    if (code == "JPY")
      return 0.0091;
    if (code == "USD")
      return 1.0;
    return std::nullopt;
  };
  return c;
}

using F = TPmtHeaderField;
// Lets the case table leave a rate or amount unset.
constexpr std::nullopt_t none = std::nullopt;

TEST(PaymentHeaderRules, RatesAndAmountsFollowWhatWasTyped)
{
  struct Case {
    const char *name;
    TPmtHeaderValues before;
    F changed;
    const char *lastSeen;
    bool autoRate;
    TPmtHeaderValues after;
    bool supplied;
  } cases[] = {
      {"base currency: rate 1, amount as tendered, halves to even",
       {M("10.005"), "USD", none, none},
       F::TenderedAmount,
       "",
       false,
       {M("10.00"), "USD", 1.0, M("10.00")},
       false},
      {"base currency overrides a typed rate",
       {M("10"), "USD", 2.0, M("20")},
       F::Rate,
       "USD",
       false,
       {M("10"), "USD", 1.0, M("10")},
       false},
      {"without rate or amount nothing is derived",
       {M("100"), "EUR", none, none},
       F::TenderedAmount,
       "EUR",
       false,
       {M("100"), "EUR", none, none},
       false},
      {"a new currency supplies its rate, then the amount follows",
       {M("100"), "EUR", none, none},
       F::TenderedCurrencyCode,
       "",
       true,
       {M("100"), "EUR", 1.1, M("110.00")},
       true},
      {"the same currency again supplies nothing",
       {M("100"), "EUR", 2.0, none},
       F::TenderedCurrencyCode,
       "EUR",
       true,
       {M("100"), "EUR", 2.0, M("200.00")},
       false},
      {"a rate already equal is not supplied again",
       {M("100"), "EUR", 1.1, M("110")},
       F::TenderedCurrencyCode,
       "JPY",
       true,
       {M("100"), "EUR", 1.1, M("110")},
       false},
      {"without auto rate a new currency keeps the rate",
       {M("100"), "EUR", none, M("120")},
       F::TenderedCurrencyCode,
       "",
       false,
       {M("100"), "EUR", 1.2, M("120")},
       false},
      {"auto rate on: a new tendered amount keeps the rate",
       {M("200"), "EUR", 1.1, M("110")},
       F::TenderedAmount,
       "EUR",
       true,
       {M("200"), "EUR", 1.1, M("220.00")},
       false},
      {"auto rate off: a new tendered amount keeps the base amount",
       {M("200"), "EUR", 1.1, M("110")},
       F::TenderedAmount,
       "EUR",
       false,
       {M("200"), "EUR", 0.55, M("110")},
       false},
      {"a typed base amount gives the rate",
       {M("100"), "EUR", 1.1, M("121.004")},
       F::Amount,
       "EUR",
       true,
       {M("100"), "EUR", 1.21, M("121.00")},
       false},
      {"a typed rate gives the amount, rounded to the base currency",
       {M("100"), "EUR", 1.23456, M("110")},
       F::Rate,
       "EUR",
       false,
       {M("100"), "EUR", 1.23456, M("123.46")},
       false},
      {"amounts round to their currency's decimals",
       {M("1000.5"), "JPY", 0.0091, M("9")},
       F::TenderedAmount,
       "JPY",
       true,
       {M("1000"), "JPY", 0.0091, M("9.10")},
       false},
      {"an unknown currency keeps the typed decimals",
       {M("1.2345"), "XXX", none, M("2")},
       F::TenderedAmount,
       "XXX",
       false,
       {M("1.2345"), "XXX", 2 / 1.2345, M("2")},
       false},
      {"a zero tendered amount gives rate 0",
       {M("0"), "EUR", none, M("5")},
       F::TenderedAmount,
       "EUR",
       false,
       {M("0"), "EUR", 0.0, M("5")},
       false},
  };
  const TPmtHeaderCurrencies currencies = Currencies();
  // Worked numbers: with auto rate off, a new tendered 200 against a base of 110 gives 110 / 200 =
  // 0.55. A typed base of 121.004 rounds to 121.00 and gives 1.21. A typed rate of 1.23456 on 100
  // gives 123.456, which rounds to 123.46. JPY has no decimals, so 1000.5 halves to even at 1000,
  // and 1000 × 0.0091 = 9.10 in USD.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // In these cases RateSupplied is true only when the currency changes with auto rate on and the
    // looked-up rate differs from the one already there.
    const TPmtHeaderChange change = ApplyPmtHeaderChange(c.before, c.changed, QString::fromLatin1(c.lastSeen), c.autoRate, currencies);
    EXPECT_EQ(change.Values.TenderedAmount, c.after.TenderedAmount);
    EXPECT_EQ(change.Values.TenderedCurrencyCode, c.after.TenderedCurrencyCode);
    // Presence is asserted first, so the dereference below runs only when both sides have a rate.
    ASSERT_EQ(change.Values.Rate.has_value(), c.after.Rate.has_value());
    if (c.after.Rate) {
      // Rates come from division in double, so they are compared to within a few units in the last
      // place rather than exactly.
      EXPECT_DOUBLE_EQ(*change.Values.Rate, *c.after.Rate);
    }
    EXPECT_EQ(change.Values.Amount, c.after.Amount);
    EXPECT_EQ(change.RateSupplied, c.supplied);
  }
}

} // namespace
