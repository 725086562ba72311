#pragma once

class TVantoConnection;

// The Donation module's database objects, created in this order by its first step.
namespace VantoDonationSchema {

// BatchStatus with its rows, Batch and BatchPaymentType.
void CreateBatchTables(TVantoConnection &connection);
void CreateReceiptTable(TVantoConnection &connection);
// Donation and Gift with their added constraints.
void CreateDonationTables(TVantoConnection &connection);
// JournalEntry and JournalEntryDetail with their added constraints.
void CreateJournalTables(TVantoConnection &connection);
// GetNextBatchID, GetNextDonationID, GetNextGiftID and GetNextReceiptID.
void CreateIdFunctions(TVantoConnection &connection);
// The four revalidation views, GiftDonationView, ApprovedDonations and UnreceiptedDonations.
void CreateViews(TVantoConnection &connection);

// All of the above.
void CreateDonationModuleObjects(TVantoConnection &connection);

} // namespace VantoDonationSchema
