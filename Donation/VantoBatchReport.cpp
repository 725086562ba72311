/*
 * Builds the data of the batch journal report: header rows describing one batch and a read-only
 * dataset of its journal entries. AddBatchHeaderRows reads the batch through the batch table,
 * looks up its status description, and adds one labelled row per field. Some rows appear only at
 * certain statuses. The two JournalReport functions share the title and hand new objects to the
 * caller.
 */
#include "Donation/VantoBatchReport.h"

#include "Accounting/VantoMoney.h"
#include "Data/VantoConnection.h"
#include "Donation/VantoBatchStatus.h"
#include "Donation/VantoPosting.h"
#include "Donation/VantoReportData.h"
#include "Donation/VantoTable_Batch.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivAdoDataSet.h"
#include "KivVCL/KivQuery.h"

#include <QLocale>
#include <QObject>

namespace VantoBatchReport {

namespace {

// An amount with the decimals it needs, at least two, in the workstation's number form.
QString AmountText(TMoney amount)
{
  // Drops trailing places while rounding to one place fewer leaves the amount unchanged. Example
  // with four decimals: 12.5000 shows as 12.50, and 12.3450 as 12.345.
  int places = TMoney::Decimals;
  while (places > 2 && RoundToPlaces(amount, places - 1) == amount)
    --places;
  return FormatMoney(amount, places);
}

} // namespace

void AddBatchHeaderRows(THeaderDataSet &header, TVantoConnection &connection, int batchID, const QString &title)
{
  TVantoBatchTable batch;
  batch.OpenBatch(&connection, batchID);
  // A missing batch stops here, before any row is added.
  Check(!batch.IsEmpty(), QStringLiteral("Internal Error: Batch (%1) not found.").arg(batchID));
  const int status = batch.GetBatchStatusID();
  // A status with no BatchStatus row yields an empty description.
  const QString statusText = QueryOptionalValue(connection, QStringLiteral("SELECT Description FROM BatchStatus WHERE BatchStatusID = $1"),
                                                QString(), {status})
                                 .toString();
  const QLocale locale;
  header.AddRow(QObject::tr("Report Title"), title);
  header.AddRow(QObject::tr("Batch ID"), QString::number(batchID));
  header.AddRow(QObject::tr("Batch Description"), batch.GetDescription());
  header.AddRow(QObject::tr("Batch Status"), statusText);
  header.AddRow(QObject::tr("Batch Status - Last Update"), locale.toString(batch.GetBatchStatusLastUpdate(), QLocale::ShortFormat));
  header.AddRow(QObject::tr("Creation Date"), locale.toString(batch.GetCreationDate(), QLocale::ShortFormat));
  header.AddRow(QObject::tr("Transaction Date"), locale.toString(batch.GetTransactionDate(), QLocale::ShortFormat));
  // Year and period are zero-padded, so year 2006, period 7 shows as 2006-07.
  header.AddRow(QObject::tr("Fiscal Period"), KivFormat(QStringLiteral("%.4d-%.2d"), {batch.GetFiscalYear(), batch.GetFiscalPeriod()}));
  header.AddRow(QObject::tr("Correction"), batch.GetIsCorrection() ? QStringLiteral("True") : QStringLiteral("False"));
  header.AddRow(QObject::tr("Amount"), AmountText(batch.GetAmount()));
  header.AddRow(QObject::tr("Creator"), batch.GetCreator());
  header.AddRow(QObject::tr("Editor"), batch.GetEditor());
  // Every status numbered above Completed shows the approver, which includes Deleted.
  if (status > bsCompleted)
    header.AddRow(QObject::tr("Approver"), batch.GetApprover());
  if (status == bsPosted)
    header.AddRow(QObject::tr("Journal Post Code"), batch.GetJournalPostCode());
}

QString JournalReportTitle() { return QObject::tr("Journal Report"); }

std::unique_ptr<THeaderDataSet> JournalReportHeader(TVantoConnection &connection, int batchID)
{
  auto header = std::make_unique<THeaderDataSet>();
  AddBatchHeaderRows(*header, connection, batchID, JournalReportTitle());
  return header;
}

std::unique_ptr<TKivDataSet> JournalReportData(TVantoConnection &connection, int batchID)
{
  // The caller owns the returned dataset; it is opened read-only with the batch ID as its only
  // parameter.
  auto data = std::make_unique<TKivADODataSet>();
  data->SetConnection(&connection);
  data->SetReadOnly(true);
  data->SetCommandText(VantoPosting::JournalReportSql());
  data->SetParameters({batchID});
  data->Open();
  return data;
}

} // namespace VantoBatchReport
