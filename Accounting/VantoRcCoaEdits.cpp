/*
 * Maintains the ValidRcCoa pairs of RC and COA codes. It copies one code's partners to another,
 * deletes a code together with its pairs, filters a pairs table to one code, and describes a pair.
 * The key column holds the kind being edited and the partner column holds the other kind, so the
 * same code serves RCs and COAs. Each change of several rows runs inside one PgTransaction and
 * commits at the end.
 */
#include "Accounting/VantoRcCoaEdits.h"

#include "Accounting/VantoTable_RcCoa.h"
#include "Data/VantoConnection.h"
#include "KivVCL/PgTransaction.h"

#include <QObject>

namespace VantoRcCoaEdits {

QString KindName(TRcCoaKind kind) { return kind == TRcCoaKind::Coa ? QObject::tr("COA") : QObject::tr("RC"); }

QString KeyColumn(TRcCoaKind kind) { return kind == TRcCoaKind::Coa ? QStringLiteral("CoaCode") : QStringLiteral("RcCode"); }

namespace {

// For Coa the partner column is "RcCode", and for Rc it is "CoaCode".
QString PartnerColumn(TRcCoaKind kind) { return KeyColumn(kind == TRcCoaKind::Coa ? TRcCoaKind::Rc : TRcCoaKind::Coa); }

} // namespace

void CopyValidCombinations(TVantoConnection &connection, TRcCoaKind kind, const QString &source, const QString &target, bool removeExtra)
{
  const QString key = KeyColumn(kind);
  const QString partner = PartnerColumn(kind);
  PgTransaction transaction(connection.Pg());
  // The column names are the constants above; the codes are parameters.
  if (removeExtra)
    connection.ExecuteCommand(QStringLiteral("DELETE FROM ValidRcCoa WHERE %1 = $1").arg(key), {target});
  TVantoValidRcCoaTable combinations;
  combinations.SetConnection(&connection);
  combinations.Open();
  QStringList partners;
  // The source is matched without case on every row, and the partners are gathered first, so
  // appending later cannot disturb this scan.
  for (combinations.First(); !combinations.Eof(); combinations.Next())
    if (combinations.FieldByName(key).AsString().compare(source, Qt::CaseInsensitive) == 0)
      partners << combinations.FieldByName(partner).AsString();
  for (const QString &value : partners) {
    // Pairs the target already has are skipped: if the source has R1 and R2 and the target has R2,
    // only (target, R1) is added.
    if (combinations.Locate(key + QLatin1Char(';') + partner, QVariantList{target, value}, loCaseInsensitive))
      continue;
    combinations.Append();
    combinations.FieldByName(key).SetValue(target);
    combinations.FieldByName(partner).SetValue(value);
    combinations.PostOrCancel();
  }
  transaction.Commit();
  if (removeExtra)
    connection.DataChanged(tiValidRcCoa, nullptr);
}

void DeleteCodeWithCombinations(TVantoListCodeTable &codes, TRcCoaKind kind)
{
  TVantoConnection &connection = *codes.VantoConnection();
  const QString code = codes.GetCode();
  {
    PgTransaction transaction(connection.Pg());
    // The pairs go before the code's own row, both inside one transaction.
    connection.ExecuteCommand(QStringLiteral("DELETE FROM ValidRcCoa WHERE %1 = $1").arg(KeyColumn(kind)), {code});
    codes.Delete();
    transaction.Commit();
  }
  // The notice is sent after the transaction block has closed.
  connection.DataChanged(tiValidRcCoa, nullptr);
}

void FilterCombinations(TVantoValidRcCoaTable &combinations, TRcCoaKind kind, const QString &code)
{
  if (code.isEmpty()) {
    combinations.SetFiltered(false);
    // The handler is cleared as well as the flag, so no handler for an older code is kept.
    combinations.SetOnFilterRecord(nullptr);
    return;
  }
  const QString column = KeyColumn(kind);
  // The column and the code are captured by value, so the filter stays usable after this function
  // returns.
  combinations.SetOnFilterRecord(
      [column, code](TKivDataSet &dataSet) { return dataSet.FieldByName(column).AsString().compare(code, Qt::CaseInsensitive) == 0; });
  combinations.SetFiltered(true);
}

QString CombinationDescription(TVantoListCodeTable &rcs, TVantoListCodeTable &coas, const QString &rc, const QString &coa)
{
  if (rc.isEmpty() && coa.isEmpty())
    return QObject::tr("(none)");
  QStringList parts;
  if (!rc.isEmpty()) {
    // FindCodeOrFail positions the table, and GetDescription then reads that row.
    rcs.FindCodeOrFail(rc);
    parts << rcs.GetDescription();
  }
  if (!coa.isEmpty()) {
    coas.FindCodeOrFail(coa);
    parts << coas.GetDescription();
  }
  return parts.join(QStringLiteral(" - "));
}

} // namespace VantoRcCoaEdits
