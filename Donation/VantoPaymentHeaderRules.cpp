/*
 * Keeps a payment header's tendered amount, rate and base amount consistent after one of them or
 * the currency changes. ApplyPmtHeaderChange works on its own copy of the values. It may first
 * take the currency's exchange rate, then rounds the changed amount to its currency through Round,
 * and then fills the rate or the base amount from the other two with DeriveRate or DeriveAmount.
 * Both currency callbacks may be empty: without them amounts stay unrounded and no rate is
 * supplied.
 */
#include "Donation/VantoPaymentHeaderRules.h"

TMoney TPmtHeaderCurrencies::Round(const QString &code, TMoney amount) const
{
  const std::optional<int> places = DecimalPlaces ? DecimalPlaces(code) : std::nullopt;
  return places ? RoundToPlaces(amount, *places) : amount;
}

namespace {

void DeriveRate(TPmtHeaderValues &values)
{
  if (!values.Amount || !values.TenderedAmount)
    return;
  // The rate is base over tendered: 150.00 base for 100.00 tendered gives 1.5. A zero tendered
  // amount gives rate 0 instead of dividing by zero.
  const double rate = values.TenderedAmount->Raw() == 0 ? 0.0 : double(values.Amount->Raw()) / double(values.TenderedAmount->Raw());
  if (!values.Rate || *values.Rate != rate)
    values.Rate = rate;
}

void DeriveAmount(TPmtHeaderValues &values, const TPmtHeaderCurrencies &currencies)
{
  if (!values.Rate)
    return;
  // Called only while TenderedAmount is set, which the caller checks. The product is rounded to
  // the base currency: 100.00 at rate 1.2345 gives 123.45 when the base currency has 2 decimals.
  values.Amount = currencies.Round(currencies.BaseCurrency, MultiplyByRate(*values.TenderedAmount, *values.Rate));
}

} // namespace

TPmtHeaderChange ApplyPmtHeaderChange(TPmtHeaderValues values, TPmtHeaderField changed, const QString &lastSeenCurrency,
                                      bool autoExchangeRate, const TPmtHeaderCurrencies &currencies)
{
  TPmtHeaderChange result;
  const QString &currency = values.TenderedCurrencyCode;
  // The rate is looked up only when the currency itself was just changed to a non-empty code
  // different from the last one seen, so retyping the same code keeps a rate the user entered.
  if (changed == TPmtHeaderField::TenderedCurrencyCode && autoExchangeRate && !currency.isEmpty() && currency != lastSeenCurrency
      && currencies.LocalExchangeRate) {
    const std::optional<double> rate = currencies.LocalExchangeRate(currency);
    if (rate && (!values.Rate || *values.Rate != *rate)) {
      values.Rate = *rate;
      result.RateSupplied = true;
    }
  }
  if ((changed == TPmtHeaderField::TenderedCurrencyCode || changed == TPmtHeaderField::TenderedAmount) && values.TenderedAmount)
    values.TenderedAmount = currencies.Round(currency, *values.TenderedAmount);
  if (changed == TPmtHeaderField::Amount && values.Amount)
    values.Amount = currencies.Round(currencies.BaseCurrency, *values.Amount);

  // The order of the branches decides which value gives way. A base-currency row is forced to rate
  // 1. A missing rate, or an edited base amount, recomputes the rate. A missing base amount, or an
  // edited rate, recomputes the base amount. An edited tendered amount recomputes the base amount
  // when rates are automatic and the rate otherwise.
  if (values.TenderedAmount && !currency.isEmpty()) {
    if (currency == currencies.BaseCurrency) {
      values.Rate = 1.0;
      values.Amount = currencies.Round(currencies.BaseCurrency, *values.TenderedAmount);
    } else if (!values.Rate || changed == TPmtHeaderField::Amount) {
      DeriveRate(values);
    } else if (!values.Amount || changed == TPmtHeaderField::Rate) {
      DeriveAmount(values, currencies);
    } else if (changed == TPmtHeaderField::TenderedAmount && autoExchangeRate) {
      DeriveAmount(values, currencies);
    } else if (changed == TPmtHeaderField::TenderedAmount) {
      DeriveRate(values);
    }
  }
  result.Values = values;
  return result;
}
