/*
 * Builds the text lines that the administrator's tool prints for batches. ListBatches prints one
 * padded row per batch and ShowBatch prints one batch's fields and a totals table. Both read the
 * same column list in BatchColumns, by index. LockText asks VantoBatchLock whether the lock
 * holder's session still lives, and PeriodText formats the fiscal period.
 */
#include "Donation/VantoBatchListing.h"

#include "Data/VantoConnection.h"
#include "Donation/VantoBatchLock.h"
#include "KivVCL/KivError.h"

namespace VantoBatchListing {

namespace {

// Callers read columns by index: 0 BatchID, 1 status, 2 Amount, 3 FiscalYear, 4 FiscalPeriod, 5
// Description, 6 LockUser, 7 to 9 Creator, Editor and Approver, 10 date, 11 JournalPostCode, 12
// IsCorrection. Reordering the SELECT list breaks every Text(row, n) call. The trailing space lets
// callers append ORDER BY or WHERE directly.
const QString BatchColumns = QStringLiteral(
    "SELECT B.BatchID, S.Description, B.Amount, B.FiscalYear, B.FiscalPeriod, B.Description, B.LockUser, B.Creator, B.Editor, "
    "B.Approver, B.TransactionDate::date, B.JournalPostCode, B.IsCorrection "
    "FROM Batch B INNER JOIN BatchStatus S ON S.BatchStatusID = B.BatchStatusID ");

// An empty LockUser means no lock. Otherwise the holder gets " (stale)" whenever no session other
// than this connection holds the batch's advisory lock. This costs one extra query per locked
// batch.
QString LockText(TVantoConnection &connection, int batchID, const QString &lockUser)
{
  if (lockUser.isEmpty())
    return QStringLiteral("-");
  return lockUser + (VantoBatchLock::IsHeldElsewhere(connection, batchID) ? QString() : QStringLiteral(" (stale)"));
}

// The year is padded to four digits and the month to two, so FiscalYear 31 with FiscalPeriod 7
// prints "0031-07".
QString PeriodText(const PgResult &rows, int row)
{
  return QStringLiteral("%1-%2").arg(rows.Text(row, 3).rightJustified(4, u'0'), rows.Text(row, 4).rightJustified(2, u'0'));
}

} // namespace

QStringList ListBatches(TVantoConnection &connection)
{
  const PgResult rows = connection.Execute(BatchColumns + QStringLiteral("ORDER BY B.BatchID DESC"));
  QStringList lines{QStringLiteral("BatchID  Status            Amount            Period   Locked by          Description")};
  // A negative field width left-aligns and a positive one right-aligns, so amounts line up on the
  // right. Longer text is not cut, so an overlong value shifts the later columns of that row.
  for (int row = 0; row < rows.RowCount(); ++row)
    lines << QStringLiteral("%1  %2  %3  %4  %5  %6")
                 .arg(rows.Text(row, 0), -7)
                 .arg(rows.Text(row, 1), -16)
                 .arg(rows.Text(row, 2), 16)
                 .arg(PeriodText(rows, row), -7)
                 .arg(LockText(connection, rows.Value(row, 0).toInt(), rows.Text(row, 6)), -17)
                 .arg(rows.Text(row, 5));
  return lines;
}

QStringList ShowBatch(TVantoConnection &connection, int batchID)
{
  const PgResult batch = connection.Execute(BatchColumns + QStringLiteral("WHERE B.BatchID = $1"), {batchID});
  // Anything other than exactly one row fails with the no-batch message.
  if (batch.RowCount() != 1)
    throw EKivError(QStringLiteral("There is no batch %1.").arg(batchID));
  QStringList lines{
      QStringLiteral("Batch %1: %2").arg(batchID).arg(batch.Text(0, 5)),
      QStringLiteral("  Status: %1%2").arg(batch.Text(0, 1), batch.Value(0, 12).toBool() ? QStringLiteral(" (correction)") : QString()),
      QStringLiteral("  Amount: %1").arg(batch.Text(0, 2)),
      QStringLiteral("  Transaction date: %1, fiscal period %2").arg(batch.Text(0, 10), PeriodText(batch, 0)),
      QStringLiteral("  Creator: %1, editor: %2, approver: %3").arg(batch.Text(0, 7), batch.Text(0, 8), batch.Text(0, 9)),
      QStringLiteral("  Journal post code: %1").arg(batch.Text(0, 11)),
      QStringLiteral("  Locked by: %1").arg(LockText(connection, batchID, batch.Text(0, 6))),
      QStringLiteral("  Totals (payment type, currency: declared tendered / base, entered tendered / base, donations):")};
  // The full outer join also lists a declared total with no donations and donations whose pair has
  // no declared total. The missing side's amounts show as 0, and its codes come from the other
  // side. Rows are sorted by payment type, then currency.
  const PgResult totals = connection.Execute(
      QStringLiteral("SELECT COALESCE(P.PaymentTypeCode, D.PaymentTypeCode), COALESCE(P.TenderedCurrencyCode, D.TenderedCurrencyCode),\n"
                     "  COALESCE(P.TenderedAmount, 0), COALESCE(P.Amount, 0), COALESCE(D.TenderedAmount, 0), COALESCE(D.Amount, 0),\n"
                     "  COALESCE(D.Donations, 0)\n"
                     "FROM (SELECT * FROM BatchPaymentType WHERE BatchID = $1) P\n"
                     "FULL OUTER JOIN (SELECT PaymentTypeCode, TenderedCurrencyCode, SUM(TenderedAmount) AS TenderedAmount,\n"
                     "    SUM(Amount) AS Amount, COUNT(*) AS Donations FROM Donation WHERE BatchID = $1\n"
                     "    GROUP BY PaymentTypeCode, TenderedCurrencyCode) D\n"
                     "  ON P.PaymentTypeCode = D.PaymentTypeCode AND P.TenderedCurrencyCode = D.TenderedCurrencyCode\n"
                     "ORDER BY 1, 2"),
      {batchID});
  for (int row = 0; row < totals.RowCount(); ++row)
    lines << QStringLiteral("    %1, %2: %3 / %4, %5 / %6, %7")
                 .arg(totals.Text(row, 0), totals.Text(row, 1), totals.Text(row, 2), totals.Text(row, 3), totals.Text(row, 4),
                      totals.Text(row, 5), totals.Text(row, 6));
  return lines;
}

} // namespace VantoBatchListing
