#pragma once

#include <QString>

class TVantoConnection;
class TVantoDonationModule;

// Posting an approved batch to the journal.
namespace VantoPosting {

// Writes the journal of approved batch BatchID and moves it to Unconfirmed Post, all in one
// transaction: nothing of it stays when any step fails. The batch row is locked first (a
// second posting of the same batch waits, then finds it posted); then the status and the
// absence of journal rows are checked, the batch's edit lock is taken and its balances
// checked. The entries and details are worked out in memory (GenerateJournal), their codes
// checked, and written with one statement each whatever the number of gifts; debits must
// equal credits; the status change must hit the one row of the batch.
void GenerateJournal(TVantoConnection &connection, int batchID);

// PostBatch of the Donation module: the screen right, revalidation, forced receipting, then
// the posting. Showing the journal report afterwards is the caller's.
void PostBatch(TVantoDonationModule &module, int batchID);

// The rows of the journal report of a batch ($1), in the report's order.
QString JournalReportSql();

} // namespace VantoPosting
