/*
 * Gives typed access to the currency rows, rounds and formats amounts by a currency's decimals,
 * and checks posts and deletes. RoundToCurrency and FormatAmount first move to the currency's row
 * and then read its DecimalPlaces from that row. The checks run in DoEvent before the inherited
 * handling.
 */
#include "Accounting/VantoTable_Currency.h"

#include "Data/VantoConnection.h"
#include "KivVCL/KivUserInterface.h"

#include <QObject>
#include <cmath>

TVantoCurrencyTable::TVantoCurrencyTable() : TVantoListCodeTable(tiCurrency)
{
  SetFieldSpellings(FieldSpellings()
                    + QStringList{QStringLiteral("LocalExchangeRate"), QStringLiteral("LastUpdate"), QStringLiteral("DecimalPlaces")});
}

double TVantoCurrencyTable::GetLocalExchangeRate() const { return FieldByName(QStringLiteral("LocalExchangeRate")).AsFloat(); }

void TVantoCurrencyTable::SetLocalExchangeRate(double value) { FieldByName(QStringLiteral("LocalExchangeRate")).SetValue(value); }

QDateTime TVantoCurrencyTable::GetLastUpdate() const { return FieldByName(QStringLiteral("LastUpdate")).AsDateTime(); }

void TVantoCurrencyTable::SetLastUpdate(const QDateTime &value) { FieldByName(QStringLiteral("LastUpdate")).SetValue(value); }

int TVantoCurrencyTable::GetDecimalPlaces() const { return FieldByName(QStringLiteral("DecimalPlaces")).AsInteger(); }

void TVantoCurrencyTable::SetDecimalPlaces(int value) { FieldByName(QStringLiteral("DecimalPlaces")).SetValue(value); }

bool TVantoCurrencyTable::FindCurrency(const QString &code)
{
  // FindCode is tried first; when it fails and the table is open, a Locate on Code without regard
  // to case is tried.
  return FindCode(code) || (Active() && Locate(QStringLiteral("Code"), code, loCaseInsensitive));
}

TMoney TVantoCurrencyTable::RoundToCurrency(const QString &code, TMoney amount)
{
  if (!FindCurrency(code))
    return amount;
  // With 2 decimal places, 12.3450 becomes 12.34 and 12.3550 becomes 12.36, because halves go to
  // the even neighbour.
  return RoundToPlaces(amount, GetDecimalPlaces());
}

QString TVantoCurrencyTable::FormatAmount(const QString &code, TMoney amount, const QLocale &locale)
{
  // The places are clamped to 0..4 because TMoney keeps only four decimals, so a currency set to 6
  // is shown with 4.
  const int places = FindCurrency(code) ? GetDecimalPlaces() : RegionalCurrencyDigits(locale);
  return FormatMoney(amount, qBound(0, places, TMoney::Decimals), locale);
}

bool TVantoCurrencyTable::IsBaseCurrency()
{
  const QString base = VantoConnection()->GetStrProp(vpBaseCurrency);
  // When no base currency is set, no currency counts as the base.
  return !base.isEmpty() && GetCode().compare(base, Qt::CaseInsensitive) == 0;
}

void TVantoCurrencyTable::DoEvent(TKivDataSetEvent event)
{
  if (event == TKivDataSetEvent::BeforePost) {
    // Every post stamps the current time, even one that changes only other fields.
    SetLastUpdate(QDateTime::currentDateTime());
    const double rate = GetLocalExchangeRate();
    // NaN makes rate < 0 false, so the isfinite test is what rejects it.
    if (!std::isfinite(rate) || rate < 0)
      throw EKivError(QObject::tr("The exchange rate must be a number of 0 or more."));
    // The comparison is exact, so a rate such as 1.0000001 is reset and the user is told.
    if (IsBaseCurrency() && rate != 1.0) {
      KivUi().ShowMessage(QString(), QObject::tr("Because this is the base currency, it's exhange rate will be kept at 1.0"));
      SetLocalExchangeRate(1.0);
    }
  } else if (event == TKivDataSetEvent::BeforeDelete && IsBaseCurrency()) {
    throw EKivError(QObject::tr("Because this is the base currency, it can not be deleted."));
  }
  // The inherited handling runs for every event, after this table's own checks.
  TVantoListCodeTable::DoEvent(event);
}
