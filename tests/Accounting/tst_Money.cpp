/*
 * Checks TMoney and its helpers without a database. TMoney behaves as a count of ten-thousandths
 * within signed 64 bits. Text is read strictly by FromText (dot decimal, no grouping) or by a
 * locale's separators through FromUserText. Rounding, rate products, division and percent parsing
 * all round half to even. Malformed or out-of-range input throws EKivError with a message, and
 * formatting follows the locale's separators.
 */
#include "Accounting/VantoExchangeRateLine.h"
#include "Accounting/VantoMoney.h"
#include "Accounting/VantoPercent.h"
#include "tests/support/EnglishLocale.h"
#include "tests/support/ErrorOf.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

const QLocale German(QLocale::German, QLocale::Germany);

// FromText trims spaces and accepts leading zeros, a leading dot and trailing zero decimals. It
// turns -0 into 0. It refuses exponents, group separators, more than four non-zero decimals, and
// anything beyond 922337203685477.5807, the largest signed 64-bit integer read with four decimals.
TEST(Money, PlainTextIsReadExactlyOrRefused)
{
  struct Case {
    const char *text;
    const char *stored; // nullptr: refused with Message
    const char *message;
  } cases[] = {
      {"12.5", "12.5000", nullptr},
      {" -0.0001 ", "-0.0001", nullptr},
      {"-0", "0.0000", nullptr},
      {"007", "7.0000", nullptr},
      {".5", "0.5000", nullptr},
      {"99999999999999.9999", "99999999999999.9999", nullptr},
      {"922337203685477.5807", "922337203685477.5807", nullptr},
      {"922337203685477.5808", nullptr, "'922337203685477.5808' is out of the range of amounts."},
      {"1.00005", nullptr, "'1.00005' has more than four decimal places."},
      {"1.00000", "1.0000", nullptr},
      {"1e5", nullptr, "'1e5' is not a valid amount."},
      {"1,000.005", nullptr, "'1,000.005' is not a valid amount."},
      {"abc", nullptr, "'abc' is not a valid amount."},
      {"", nullptr, "'' is not a valid amount."},
      {"-", nullptr, "'-' is not a valid amount."},
      {"1.2.3", nullptr, "'1.2.3' is not a valid amount."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    if (c.stored)
      EXPECT_EQ(TMoney::FromText(c.text).ToText(), c.stored);
    else
      EXPECT_EQ(ErrorOf([&] { TMoney::FromText(c.text); }), c.message);
  }
}

// FromUserText uses the given locale's decimal and group separators. Groups after the first must
// have three digits, so English "12,50" is refused rather than read as 1250, and German "12.50" is
// refused rather than read as 1250.
TEST(Money, TypedTextFollowsTheWorkstationsSeparators)
{
  struct Case {
    const QLocale &locale;
    const char *text;
    const char *stored; // nullptr: refused
  } cases[] = {
      {English, "1,000.005", "1000.0050"},
      {English, "1,234,567.5", "1234567.5000"},
      {English, "12,50", nullptr}, // a group of two is no group
      {English, "1,0000", nullptr},
      {English, ",100", nullptr},
      {English, "-12.50", "-12.5000"},
      {German, "12,50", "12.5000"}, // twelve and a half, not 1250
      {German, "1.000,5", "1000.5000"},
      {German, "12.50", nullptr}, // never read by dropping the dot
      {German, "1e5", nullptr},
      {German, "abc", nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.locale.name(), c.text).toStdString());
    if (c.stored)
      EXPECT_EQ(TMoney::FromUserText(c.text, c.locale).ToText(), c.stored);
    else
      EXPECT_THROW(TMoney::FromUserText(c.text, c.locale), EKivError);
  }
}

// RoundToPlaces sends exact halves to the even neighbour and anything past a half away from zero.
// At 2 places, -10.125 becomes -10.12 but -10.1251 becomes -10.13. -0.5 rounds to plain 0, and 5
// places throws.
TEST(Money, RoundsHalvesToEvenAtEveryPlace)
{
  struct Case {
    const char *amount;
    int places;
    const char *rounded;
  } cases[] = {
      {"10.125", 2, "10.1200"}, {"10.135", 2, "10.1400"}, {"2.5", 0, "2.0000"},       {"3.5", 0, "4.0000"},
      {"-2.5", 0, "-2.0000"},   {"-3.5", 0, "-4.0000"},   {"-10.125", 2, "-10.1200"}, {"-10.1251", 2, "-10.1300"},
      {"0.5", 0, "0.0000"},     {"-0.5", 0, "0.0000"},    {"1.2345", 4, "1.2345"},    {"-1.2345", 4, "-1.2345"},
      {"1.2345", 3, "1.2340"},  {"1.2355", 3, "1.2360"},  {"2.4999", 0, "2.0000"},    {"-2.5001", 0, "-3.0000"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.amount).arg(c.places).toStdString());
    EXPECT_EQ(RoundToPlaces(TMoney::FromText(c.amount), c.places).ToText(), c.rounded);
  }
  EXPECT_THROW(RoundToPlaces(TMoney(), 5), EKivError);
}

// MultiplyByRate uses the rate's shortest decimal form, so 100 × 0.1 is exactly 10, then rounds
// the product to four places half to even: 0.0003 × 0.5 = 0.00015 becomes 0.0002. NaN and infinity
// are refused, and so is a product past the range.
TEST(Money, RateMultipliesThroughItsShortestDecimal)
{
  struct Case {
    const char *amount;
    double rate;
    const char *product;
  } cases[] = {
      {"100", 0.1, "10.0000"},   // not 10.000000000000000555...
      {"3", 1.1, "3.3000"},      // 3 × 1.1 in doubles is 3.3000000000000003
      {"0.0001", 0.5, "0.0000"}, // half of the smallest unit: to even
      {"0.0003", 0.5, "0.0002"}, {"-0.0003", 0.5, "-0.0002"}, {"12.34", 1, "12.3400"},
      {"12.34", 0, "0.0000"},    {"1", 1e-30, "0.0000"},      {"1", 123456.789, "123456.7890"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(MultiplyByRate(TMoney::FromText(c.amount), c.rate).ToText(), c.product);
  }
  EXPECT_EQ(ErrorOf([] { MultiplyByRate(TMoney::FromUnits(1), std::nan("")); }), "The exchange rate is not a number.");
  EXPECT_EQ(ErrorOf([] { MultiplyByRate(TMoney::FromUnits(1), std::numeric_limits<double>::infinity()); }),
            "The exchange rate is not a number.");
  // 9e14 × 1e10 is far past the largest amount, about 9.2e14.
  EXPECT_EQ(ErrorOf([] { MultiplyByRate(TMoney::FromUnits(900000000000000), 1e10); }), "The amount is out of the range of amounts.");
}

TEST(Money, MulDivUsesAHundredAndTwentyEightBits)
{
  // 900 billion × 7.50 %: the intermediate product does not fit 64 bits.
  EXPECT_EQ(MulDiv(TMoney::FromText("900000000000"), 750, 10000).ToText(), "67500000000.0000");
  // 0.0001 / 2 is half a unit and rounds to even 0. 0.0003 / -2 = -0.00015 rounds to -0.0002, so
  // the divisor's sign carries through.
  EXPECT_EQ(MulDiv(TMoney::FromText("0.0001"), 1, 2).ToText(), "0.0000");
  EXPECT_EQ(MulDiv(TMoney::FromText("0.0003"), 1, -2).ToText(), "-0.0002");
  // Dividing by zero and adding one unit to the largest amount both throw EKivError.
  EXPECT_THROW(MulDiv(TMoney::FromUnits(1), 1, 0), EKivError);
  EXPECT_THROW(TMoney::FromText("922337203685477.5807") + TMoney::FromText("0.0001"), EKivError);
}

TEST(Money, FormatsWithTheLocalesSeparatorsAndTheCurrencyDecimals)
{
  struct Case {
    const QLocale &locale;
    const char *amount;
    int places;
    QString text;
  } cases[] = {
      {English, "1234567.891", 2, "1,234,567.89"},
      {English, "-1234.5", 2, "-1,234.50"},
      {English, "-0.004", 2, "0.00"},
      {English, "2.5", 0, "2"},
      {English, "0.1234", 4, "0.1234"},
      {German, "1234567.891", 2, QStringLiteral("1.234.567,89")},
      {German, "-0.5", 3, QStringLiteral("-0,500")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(FormatMoney(TMoney::FromText(c.amount), c.places, c.locale), c.text);
  }
  // RegionalCurrencyDigits gives the locale's usual currency decimals: 2 for US English and 0 for
  // Japanese.
  EXPECT_EQ(RegionalCurrencyDigits(English), 2);
  EXPECT_EQ(RegionalCurrencyDigits(QLocale(QLocale::Japanese, QLocale::Japan)), 0);
}

// Percentages are integers in hundredths, so 750 is 7.50%. Parsing rounds half to even at two
// places: 2.125 gives 212 and 2.135 gives 214. Any digit past the half, however far out, rounds
// up, and German "0,005" goes to even 0.
TEST(Percent, FormatsAndReadsHundredths)
{
  EXPECT_EQ(FormatPercentTimes100(750, true, English), "7.50%");
  EXPECT_EQ(FormatPercentTimes100(750, false, English), "7.50");
  EXPECT_EQ(FormatPercentTimes100(0, true, English), "0.00%");
  EXPECT_EQ(FormatPercentTimes100(10000, true, German), "100,00%");
  EXPECT_EQ(FormatPercentTimes100(5, false, English), "0.05");
  struct Case {
    const QLocale &locale;
    const char *text;
    int stored;
  } cases[] = {
      {English, "7.5", 750},    {English, "2.125", 212}, {English, "2.135", 214},
      {English, "2.1251", 213}, {English, "100", 10000}, {English, "0", 0},
      {German, "7,5", 750},     {German, "0,005", 0},    {English, "0.0050000000000000000000000000000000001", 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePercentTimes100(c.text, c.locale), c.stored);
  }
  // "7,5" is refused in English, where the comma groups digits.
  for (const char *bad : {"", "abc", "7,5", "1e2"})
    EXPECT_EQ(ErrorOf([&] { ParsePercentTimes100(bad, English); }), QStringLiteral("'%1' is not a valid floating point value").arg(bad));
}

// With the flag off the line is empty, and without a base currency it says so. Otherwise it shows
// the inverse rate to three places: 1 / 1.25 = 0.800 and 1 / 0.0067 ≈ 149.254. A zero rate is
// shown as 1.000 instead of being divided.
TEST(ExchangeRateLine, ShowsTheInverseRateOrWhyNot)
{
  EXPECT_EQ(ExchangeRateLine(false, "USD", "EUR", 1.25), "");
  EXPECT_EQ(ExchangeRateLine(true, "", "EUR", 1.25), "(no base currency)");
  EXPECT_EQ(ExchangeRateLine(true, "USD", "EUR", 1.25), "USD = 1 EUR, 1 USD = 0.800 EUR");
  EXPECT_EQ(ExchangeRateLine(true, "USD", "XXX", 0), "USD = 1 XXX, 1 USD = 1.000 XXX");
  EXPECT_EQ(ExchangeRateLine(true, "USD", "JPY", 0.0067), "USD = 1 JPY, 1 USD = 149.254 JPY");
}

} // namespace
