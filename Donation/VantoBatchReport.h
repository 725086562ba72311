#pragma once

#include <QString>
#include <memory>

class TKivDataSet;
class THeaderDataSet;
class TVantoConnection;

// The data of the batch reports.
namespace VantoBatchReport {

// Appends the header rows of batch BatchID under the report title Title: title, ID,
// description, status and its last change, the dates, fiscal period, correction, amount,
// creator and editor; the approver from status 3 on, the journal post code at status 6.
void AddBatchHeaderRows(THeaderDataSet &header, TVantoConnection &connection, int batchID, const QString &title);

// "Journal Report".
QString JournalReportTitle();
// The journal report of a batch: its header rows and its journal entries in report order.
std::unique_ptr<THeaderDataSet> JournalReportHeader(TVantoConnection &connection, int batchID);
std::unique_ptr<TKivDataSet> JournalReportData(TVantoConnection &connection, int batchID);

} // namespace VantoBatchReport
