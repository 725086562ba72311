/*
 * Holds a batch's payment header rows in memory as an array data set, loads them from
 * BatchPaymentType and writes them back. While a row is edited, changes to tendered amount,
 * currency, rate or base amount run ApplyPmtHeaderChange, which gets decimal places and rates from
 * the open currency table. The fApplyingRules flag keeps field writes from re-running the rules. A
 * sorted list of upper-cased payment type and currency keys is kept in step by the data set events
 * and rejects duplicate pairs at post. Totals are loaded net of the batch's reversal donations and
 * those sums are added back on save, so a connection must be assigned first.
 */
#include "Donation/VantoBatchHeader.h"

#include "Data/VantoConnection.h"
#include "Donation/VantoMoneyFields.h"
#include "Donation/VantoTable_Batch.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgTransaction.h"

#include <QObject>
#include <algorithm>

namespace {

const QString PaymentTypeCode = QStringLiteral("PaymentTypeCode");
const QString TenderedAmount = QStringLiteral("TenderedAmount");
const QString TenderedCurrencyCode = QStringLiteral("TenderedCurrencyCode");
const QString Rate = QStringLiteral("Rate");
const QString Amount = QStringLiteral("Amount");
const QString TenderedCurrent = QStringLiteral("TenderedCurrent");
const QString Current = QStringLiteral("Current");

// Builds the duplicate-check key of a pair, upper-cased so the check ignores case. For example,
// "cash" and "usd" give "[CASH|USD]". The delimiters keep pairs such as "AB"+"C" and "A"+"BC"
// apart.
QString PairKey(const QString &paymentType, const QString &currency)
{
  return QLatin1Char('[') + paymentType.toUpper() + QLatin1Char('|') + currency.toUpper() + QLatin1Char(']');
}

// A null field becomes an empty optional, so the rules can tell an unset value from zero.
std::optional<TMoney> OptionalMoney(const TKivField &field)
{
  return field.IsNull() ? std::nullopt : std::optional<TMoney>(MoneyOf(field));
}

} // namespace

TBatchPmtHeader::TBatchPmtHeader()
{
  // Only TenderedAmount, TenderedCurrencyCode, Rate and Amount are later hooked to the rules.
  // TenderedCurrent and Current are set only to zero on insert.
  QList<TKivFieldDef> defs{{PaymentTypeCode, ftWideString, 50, true},
                           {TenderedAmount, ftBCD, 0, true},
                           {TenderedCurrencyCode, ftWideString, 3, true},
                           {Rate, ftFloat, 0, true},
                           {Amount, ftBCD, 0, true},
                           {TenderedCurrent, ftBCD, 0, false},
                           {Current, ftBCD, 0, false}};
  SetFieldDefs(defs);
}

TVantoConnection &TBatchPmtHeader::CheckedConnection() const
{
  // Every database use goes through here, so a missing connection fails with EKivError instead of
  // being dereferenced.
  if (!fConnection)
    throw EKivError(QObject::tr("Connection not assigned."));
  return *fConnection;
}

QString TBatchPmtHeader::BaseCurrency() const { return CheckedConnection().GetStrProp(vpBaseCurrency); }

void TBatchPmtHeader::FieldsCreated()
{
  TKivVarArrayDataSet::FieldsCreated();
  const QString base = BaseCurrency();
  FieldByName(PaymentTypeCode).SetDisplayLabel(QObject::tr("Payment Type"));
  FieldByName(TenderedAmount).SetDisplayLabel(QObject::tr("Total"));
  FieldByName(TenderedCurrencyCode).SetDisplayLabel(QObject::tr("Currency"));
  FieldByName(Rate).SetDisplayLabel(QObject::tr("Rate"));
  // The base-currency labels are fixed when the fields are created; with base EUR this reads
  // "Total (EUR)".
  FieldByName(Amount).SetDisplayLabel(KivFormat(QObject::tr("Total (%s)"), {base}));
  FieldByName(TenderedCurrent).SetDisplayLabel(QObject::tr("Current"));
  FieldByName(Current).SetDisplayLabel(KivFormat(QObject::tr("Current (%s)"), {base}));
  const std::pair<QString, TPmtHeaderField> watched[] = {{TenderedAmount, TPmtHeaderField::TenderedAmount},
                                                         {TenderedCurrencyCode, TPmtHeaderField::TenderedCurrencyCode},
                                                         {Rate, TPmtHeaderField::Rate},
                                                         {Amount, TPmtHeaderField::Amount}};
  // Each watched field reports which value changed, so the rules know which of the others to
  // recompute.
  for (const auto &[name, kind] : watched) {
    const TPmtHeaderField changed = kind;
    FieldByName(name).OnChange = [this, changed](TKivField &) { FieldChanged(changed); };
  }
}

TPmtHeaderCurrencies TBatchPmtHeader::CurrencyRules()
{
  TPmtHeaderCurrencies rules;
  rules.BaseCurrency = BaseCurrency();
  // Both lookups return an empty optional for an empty code, a closed currency table or an unknown
  // code. Otherwise they use the currency table's current record, which Locate has just moved
  // (without regard to case).
  rules.DecimalPlaces = [this](const QString &code) -> std::optional<int> {
    if (code.isEmpty() || !fCurrencies.Active() || !fCurrencies.Locate(QStringLiteral("Code"), code, loCaseInsensitive))
      return std::nullopt;
    return fCurrencies.GetDecimalPlaces();
  };
  rules.LocalExchangeRate = [this](const QString &code) -> std::optional<double> {
    if (code.isEmpty() || !fCurrencies.Active() || !fCurrencies.Locate(QStringLiteral("Code"), code, loCaseInsensitive))
      return std::nullopt;
    return fCurrencies.GetLocalExchangeRate();
  };
  return rules;
}

void TBatchPmtHeader::FieldChanged(TPmtHeaderField changed)
{
  // Writes made by the rules themselves fire OnChange again. Those calls, and any change outside
  // an edit, return here.
  if (fApplyingRules || !IsEditing())
    return;
  fApplyingRules = true;
  try {
    TPmtHeaderValues values;
    values.TenderedAmount = OptionalMoney(FieldByName(TenderedAmount));
    values.TenderedCurrencyCode = FieldByName(TenderedCurrencyCode).AsString();
    values.Rate = FieldByName(Rate).IsNull() ? std::nullopt : std::optional<double>(FieldByName(Rate).AsFloat());
    values.Amount = OptionalMoney(FieldByName(Amount));
    // fLastCurrency and fAutoExchangeRate are passed along with the changed field.
    const TPmtHeaderChange change = ApplyPmtHeaderChange(values, changed, fLastCurrency, fAutoExchangeRate, CurrencyRules());
    // The last currency is remembered only after a currency change has been handled, so the rules
    // see the previous currency on the next change.
    if (changed == TPmtHeaderField::TenderedCurrencyCode)
      fLastCurrency = values.TenderedCurrencyCode;
    // Only values the rules altered are written back. This avoids needless field writes and
    // changes on rows the user did not touch.
    if (change.Values.TenderedAmount != values.TenderedAmount)
      SetMoney(FieldByName(TenderedAmount), *change.Values.TenderedAmount);
    if (change.Values.Rate != values.Rate)
      FieldByName(Rate).SetValue(*change.Values.Rate);
    if (change.Values.Amount != values.Amount)
      SetMoney(FieldByName(Amount), *change.Values.Amount);
    // The flag is cleared before OnAutoRate runs, so edits made by that handler run the rules
    // again.
    fApplyingRules = false;
    if (change.RateSupplied && OnAutoRate)
      OnAutoRate(*this);
  } catch (...) {
    fApplyingRules = false;
    throw;
  }
}

QString TBatchPmtHeader::CurrentKey() const
{
  return PairKey(FieldByName(PaymentTypeCode).AsString(), FieldByName(TenderedCurrencyCode).AsString());
}

void TBatchPmtHeader::RebuildKeys()
{
  // Rebuilds the key list from all stored records. It throws on the first pair that is already
  // present, and sorts the list for binary_search.
  fKeys.clear();
  for (int row = 0; row < RecordCount(); ++row) {
    const QString key = PairKey(RecordValue(row, FieldByName(PaymentTypeCode).Index()).toString(),
                                RecordValue(row, FieldByName(TenderedCurrencyCode).Index()).toString());
    if (fKeys.contains(key))
      throw EKivError(QObject::tr("This would create a duplicate combination of Payment Type and Currency."));
    fKeys.append(key);
  }
  fKeys.sort();
}

void TBatchPmtHeader::DoEvent(TKivDataSetEvent event)
{
  switch (event) {
  case TKivDataSetEvent::AfterOpen:
    // The currency table is reopened on the header's connection each time the header opens, so
    // rounding and rate lookups use it.
    fCurrencies.Close();
    fCurrencies.SetConnection(&CheckedConnection());
    fCurrencies.Open();
    RebuildKeys();
    break;
  case TKivDataSetEvent::AfterInsert:
    // Defaults the new row to the base currency and zero currents under the guard, so these writes
    // do not run the rules. No key is removed on insert, so fEditingStored stays false.
    fApplyingRules = true;
    FieldByName(TenderedCurrencyCode).SetValue(BaseCurrency());
    SetMoney(FieldByName(TenderedCurrent), TMoney());
    SetMoney(FieldByName(Current), TMoney());
    fApplyingRules = false;
    fLastCurrency.clear();
    fEditingStored = false;
    break;
  case TKivDataSetEvent::AfterEdit:
    // The edited row's own key is taken out of the list, so posting it unchanged is not seen as a
    // duplicate of itself.
    fKeys.removeOne(CurrentKey());
    fLastCurrency = FieldByName(TenderedCurrencyCode).AsString();
    fEditingStored = true;
    break;
  case TKivDataSetEvent::BeforePost: {
    const TMoney tendered = MoneyOf(FieldByName(TenderedAmount));
    const TMoney amount = MoneyOf(FieldByName(Amount));
    // Total checks are skipped while loading, because totals net of reversals may be zero. Outside
    // loading, zero totals are accepted only in a correction batch whose donations are all
    // reversals.
    if (!fLoading) {
      if ((tendered == TMoney() || amount == TMoney()) && !IsReversalOnlyCorrection())
        throw EKivError(QObject::tr("You must supply a total."));
      if (tendered < TMoney() || amount < TMoney())
        throw EKivError(QObject::tr("You must supply a positive total."));
    }
    // The key list is kept sorted, so the duplicate check is a binary search.
    if (std::binary_search(fKeys.cbegin(), fKeys.cend(), CurrentKey()))
      throw EKivError(QObject::tr("This would create a duplicate combination of Payment Type and Currency."));
    break;
  }
  case TKivDataSetEvent::AfterPost:
    // The posted row's key goes in at its sorted position, covering both new and edited rows.
    fKeys.insert(std::lower_bound(fKeys.begin(), fKeys.end(), CurrentKey()), CurrentKey());
    fEditingStored = false;
    break;
  case TKivDataSetEvent::AfterCancel:
    // Only a cancelled edit of a stored row gives back the key removed in AfterEdit. A cancelled
    // insert never had one.
    if (fEditingStored)
      fKeys.insert(std::lower_bound(fKeys.begin(), fKeys.end(), CurrentKey()), CurrentKey());
    fEditingStored = false;
    break;
  case TKivDataSetEvent::BeforeDelete:
    // A stored row's key must be in the list. Its absence is reported as an internal error through
    // Check.
    Check(fKeys.removeOne(CurrentKey()), QStringLiteral("Internal Error: Payment header key missing."));
    break;
  default: break;
  }
  // The base handling runs after this class's checks, so a BeforePost exception stops the post.
  TKivVarArrayDataSet::DoEvent(event);
}

TMoney TBatchPmtHeader::ReversalSum(const QString &column, const QString &paymentType, const QString &currency)
{
  // Column is one of the two amount columns named by this unit.
  const QVariant sum = QueryOneValue(CheckedConnection(),
                                     QStringLiteral("SELECT SUM(%1) FROM Donation WHERE (BatchID = $1) AND (IsReversalEntry <> false) "
                                                    "AND (PaymentTypeCode = $2) AND (TenderedCurrencyCode = $3)")
                                         .arg(column),
                                     {fBatchID, paymentType, currency});
  return MoneyOf(sum);
}

void TBatchPmtHeader::LoadFromBatch(int batchID)
{
  TVantoConnection &connection = CheckedConnection();
  // ReversalSum reads fBatchID, so it is set before any row is loaded.
  fBatchID = batchID;
  if (!Active())
    Open();
  if (IsEditing())
    Cancel();
  // Any open edit is cancelled and the old rows are dropped. Keys are cleared because each Post
  // below adds its key again through AfterPost.
  ClearStorage();
  Refresh();
  fKeys.clear();
  const QString base = BaseCurrency();
  const PgResult rows = connection.Execute(
      QStringLiteral("SELECT PaymentTypeCode, TenderedCurrencyCode, TenderedAmount, Amount FROM BatchPaymentType WHERE BatchID = $1 "
                     "ORDER BY BatchPaymentTypeID"),
      {batchID});
  // fLoading relaxes the total checks in BeforePost for the rows appended here.
  fLoading = true;
  try {
    for (int row = 0; row < rows.RowCount(); ++row) {
      const QString paymentType = rows.Text(row, 0);
      const QString currency = rows.Text(row, 1);
      // The stored total less the pair's reversal sum is rounded in the tendered currency, while
      // the base amount is rounded in the base currency.
      const TMoney tendered = fCurrencies.RoundToCurrency(
          currency, TMoney::FromText(rows.Text(row, 2)) - ReversalSum(QStringLiteral("TenderedAmount"), paymentType, currency));
      const TMoney amount = fCurrencies.RoundToCurrency(base, TMoney::FromText(rows.Text(row, 3))
                                                                  - ReversalSum(QStringLiteral("Amount"), paymentType, currency));
      Append();
      // The fields are set under the guard, so the rules do not recompute rate or amount while a
      // stored row is rebuilt.
      fApplyingRules = true;
      FieldByName(PaymentTypeCode).SetValue(paymentType);
      FieldByName(TenderedCurrencyCode).SetValue(currency);
      SetMoney(FieldByName(TenderedAmount), tendered);
      SetMoney(FieldByName(Amount), amount);
      // The rate is the ratio of the raw amounts; for example, a tendered 100.00 with an amount of
      // 150.00 gives 1.5. A zero tendered total gives 1.0 in the base currency and 0.0 otherwise.
      FieldByName(Rate).SetValue(tendered == TMoney() ? (currency == base ? 1.0 : 0.0) : double(amount.Raw()) / double(tendered.Raw()));
      fApplyingRules = false;
      Post();
    }
  } catch (...) {
    fApplyingRules = false;
    fLoading = false;
    throw;
  }
  fLoading = false;
  First();
}

void TBatchPmtHeader::SaveToBatch(int batchID)
{
  TVantoConnection &connection = CheckedConnection();
  // A pending edit is settled first, so the stored rows include it.
  CheckBrowseMode();
  fBatchID = batchID;
  const QString base = BaseCurrency();
  // The delete and all appends happen in one transaction, committed only after every row was
  // written.
  PgTransaction transaction(connection.Pg());
  TVantoBatchPaymentTypeTable stored;
  stored.SetConnection(&connection);
  // The table is opened on BatchPaymentTypeID = 0 and used only to append new rows.
  stored.SetCommandText(QStringLiteral("SELECT * FROM BatchPaymentType WHERE BatchPaymentTypeID = 0"));
  stored.Open();
  {
    TKivUpdateBracket bracket(stored);
    // The batch's old rows are deleted and the header's rows are written as new ones, so the order
    // of the rows becomes the order of their IDs.
    connection.ExecuteCommand(QStringLiteral("DELETE FROM BatchPaymentType WHERE BatchID = $1"), {batchID});
    for (int row = 0; row < RecordCount(); ++row) {
      const QString paymentType = RecordValue(row, FieldByName(PaymentTypeCode).Index()).toString();
      const QString currency = RecordValue(row, FieldByName(TenderedCurrencyCode).Index()).toString();
      const TMoney tendered = MoneyOf(RecordValue(row, FieldByName(TenderedAmount).Index()));
      const TMoney amount = MoneyOf(RecordValue(row, FieldByName(Amount).Index()));
      stored.Append();
      stored.SetBatchID(batchID);
      stored.SetPaymentTypeCode(paymentType);
      stored.SetTenderedCurrencyCode(currency);
      // Adds back the reversal sums that LoadFromBatch subtracted, so totals survive a round trip.
      // For example, a stored 120 with reversals of 20 shows as 100 and is saved as 120 again.
      stored.SetTenderedAmount(
          fCurrencies.RoundToCurrency(currency, tendered + ReversalSum(QStringLiteral("TenderedAmount"), paymentType, currency)));
      stored.SetAmount(fCurrencies.RoundToCurrency(base, amount + ReversalSum(QStringLiteral("Amount"), paymentType, currency)));
      stored.Post();
    }
    stored.NotifyDataChanged();
  }
  transaction.Commit();
}

bool TBatchPmtHeader::IsMultiCurrency()
{
  QStringList currencies;
  const int field = FieldByName(TenderedCurrencyCode).Index();
  for (int row = 0; row < RecordCount(); ++row) {
    const QString code = RecordValue(row, field).toString();
    if (!currencies.contains(code))
      currencies << code;
  }
  // Distinct codes are collected with an exact, case-sensitive comparison. The header is
  // single-currency only when the one code equals the base currency; an empty header counts as
  // multi-currency.
  return !(currencies.size() == 1 && currencies.first() == BaseCurrency());
}

bool TBatchPmtHeader::IsReversalOnlyCorrection()
{
  TVantoConnection &connection = CheckedConnection();
  // A batch that is missing gives the default false, so it is not a correction.
  if (!QueryOptionalValue(connection, QStringLiteral("SELECT IsCorrection FROM Batch WHERE BatchID = $1"), false, {fBatchID}).toBool())
    return false;
  // A correction batch counts only when none of its donations is a regular (non-reversal) entry.
  return QueryOneValue(connection,
                       QStringLiteral("SELECT COUNT(DonationID) FROM Donation WHERE (BatchID = $1) AND (IsReversalEntry = false)"),
                       {fBatchID})
             .toInt()
         == 0;
}

QStringList TBatchPmtHeader::PaymentTypeCodes(const QString &currency)
{
  QStringList codes;
  for (int row = 0; row < RecordCount(); ++row) {
    const QString code = RecordValue(row, FieldByName(PaymentTypeCode).Index()).toString();
    // Distinct payment types, limited to one currency (ignoring case) unless that currency is
    // empty. Duplicates are compared exactly.
    if ((currency.isEmpty()
         || RecordValue(row, FieldByName(TenderedCurrencyCode).Index()).toString().compare(currency, Qt::CaseInsensitive) == 0)
        && !codes.contains(code))
      codes << code;
  }
  return codes;
}

QStringList TBatchPmtHeader::CurrencyCodes(const QString &paymentType)
{
  QStringList codes;
  for (int row = 0; row < RecordCount(); ++row) {
    const QString code = RecordValue(row, FieldByName(TenderedCurrencyCode).Index()).toString();
    // Mirrors PaymentTypeCodes: distinct currencies, limited to one payment type (ignoring case)
    // unless it is empty.
    if ((paymentType.isEmpty()
         || RecordValue(row, FieldByName(PaymentTypeCode).Index()).toString().compare(paymentType, Qt::CaseInsensitive) == 0)
        && !codes.contains(code))
      codes << code;
  }
  return codes;
}

bool TBatchPmtHeader::LocatePair(const QString &paymentType, const QString &currency)
{
  if (paymentType.isEmpty() || currency.isEmpty())
    return false;
  // Searches on both fields at once, naming them in one string joined by ';' with the values in
  // the same order.
  return Locate(PaymentTypeCode + QLatin1Char(';') + TenderedCurrencyCode, QVariantList{paymentType, currency}, loCaseInsensitive);
}

TMoney TBatchPmtHeader::TotalAmount()
{
  TMoney total;
  const int field = FieldByName(Amount).Index();
  // Adds up the stored Amount values of all records.
  for (int row = 0; row < RecordCount(); ++row)
    total = total + MoneyOf(RecordValue(row, field));
  return total;
}

// These getters read the current record's fields.
TMoney TBatchPmtHeader::GetTenderedAmount() const { return MoneyOf(FieldByName(TenderedAmount)); }
TMoney TBatchPmtHeader::GetAmount() const { return MoneyOf(FieldByName(Amount)); }
QString TBatchPmtHeader::GetPaymentTypeCode() const { return FieldByName(PaymentTypeCode).AsString(); }
QString TBatchPmtHeader::GetTenderedCurrencyCode() const { return FieldByName(TenderedCurrencyCode).AsString(); }
double TBatchPmtHeader::GetRate() const { return FieldByName(Rate).AsFloat(); }
