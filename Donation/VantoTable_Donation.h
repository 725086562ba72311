#pragma once

#include "Accounting/VantoMoney.h"
#include "Data/VantoTable.h"

// Donations (tiDonation): a new row draws its DonationID; a row without a root is its own
// root. Amounts are read and written as money.
class TVantoDonationTable : public TVantoTable
{
public:
  TVantoDonationTable();
  int GetBatchID() const;
  int GetDonorID() const;
  QString GetPaymentTypeCode() const;
  QString GetTenderedCurrencyCode() const;
  TMoney GetTenderedAmount() const;
  void SetTenderedAmount(TMoney value);
  TMoney GetAmount() const;
  void SetAmount(TMoney value);
  bool GetIsReversalEntry() const;

protected:
  void DoEvent(TKivDataSetEvent event) override;
};

// Gifts (tiGift): a new row draws its GiftID; a row without a root is its own root.
class TVantoGiftTable : public TVantoTable
{
public:
  TVantoGiftTable();
  int GetDonationID() const;
  QString GetRcCode() const;
  void SetRcCode(const QString &value);
  QString GetCoaCode() const;
  void SetCoaCode(const QString &value);
  TMoney GetTenderedAmount() const;
  TMoney GetAmount() const;

protected:
  void DoEvent(TKivDataSetEvent event) override;
};

// Receipts (tiReceipt): a new row draws its ReceiptID.
class TVantoReceiptTable : public TVantoTable
{
public:
  TVantoReceiptTable() : TVantoTable(tiReceipt) {}

protected:
  void DoEvent(TKivDataSetEvent event) override;
};

// The journal of posted batches (tiJournalEntry, tiJournalEntryDetail).
class TVantoJournalEntryTable : public TVantoTable
{
public:
  TVantoJournalEntryTable() : TVantoTable(tiJournalEntry) {}
};
class TVantoJournalEntryDetailTable : public TVantoTable
{
public:
  TVantoJournalEntryDetailTable() : TVantoTable(tiJournalEntryDetail) {}
};
