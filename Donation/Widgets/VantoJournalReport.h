#pragma once

class TVantoConnection;
class TVantoDonationModule;
class TVantoReportForm;

// Opens a report window with the journal report of batch BatchID; a report that fails is
// closed again and its error passes on.
TVantoReportForm *ShowJournalReport(TVantoConnection &connection, int batchID);

// PostBatch of the Donation module followed by the journal report of the posted batch.
TVantoReportForm *PostBatchAndShowJournal(TVantoDonationModule &module, int batchID);
