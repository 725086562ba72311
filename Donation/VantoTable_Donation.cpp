/*
 * Defines donation, gift and receipt tables whose DoEvent runs NumberNewRow before the base
 * handler. On AfterInsert a row with a null key gets one drawn from the connection's counter for
 * that table. On BeforePost a null root column is set to the row's own ID. Receipts pass no root
 * column, so they only get a key.
 */
#include "Donation/VantoTable_Donation.h"

#include "Data/VantoConnection.h"
#include "Donation/VantoMoneyFields.h"

namespace {

// Draws a new row's key and makes a row without a root its own root.
void NumberNewRow(TVantoTable &table, TKivDataSetEvent event, const QString &rootColumn, int (TVantoConnection::*draw)())
{
  // A key already set at insert is kept, and only a null one is drawn. Example: a new donation
  // without a DonationID gets NextDonationID, say 501.
  if (event == TKivDataSetEvent::AfterInsert && table.KeyField().IsNull())
    table.SetID((table.VantoConnection()->*draw)());
  // An empty column name skips this step. At post, donation 501 with a null RootDonationID gets
  // 501, while a row inserted with RootDonationID 300 keeps 300.
  if (event == TKivDataSetEvent::BeforePost && !rootColumn.isEmpty() && table.FieldByName(rootColumn).IsNull())
    table.FieldByName(rootColumn).SetValue(table.GetID());
}

} // namespace

TVantoDonationTable::TVantoDonationTable() : TVantoTable(tiDonation)
{
  SetFieldSpellings({QStringLiteral("DonationID"), QStringLiteral("BatchID"), QStringLiteral("EnteredDonorID"),
                     QStringLiteral("EnteredDonorName"), QStringLiteral("DonorID"), QStringLiteral("DonorName"), QStringLiteral("Memo"),
                     QStringLiteral("PaymentTypeCode"), QStringLiteral("ReceivedDate"), QStringLiteral("TenderedAmount"),
                     QStringLiteral("TenderedCurrencyCode"), QStringLiteral("Amount"), QStringLiteral("RootDonationID"),
                     QStringLiteral("CorrectsDonationID"), QStringLiteral("CorrectedByDonationID"), QStringLiteral("IsReversalEntry"),
                     QStringLiteral("ReceiptID")});
}

int TVantoDonationTable::GetBatchID() const { return FieldByName(QStringLiteral("BatchID")).AsInteger(); }
int TVantoDonationTable::GetDonorID() const { return FieldByName(QStringLiteral("DonorID")).AsInteger(); }
QString TVantoDonationTable::GetPaymentTypeCode() const { return FieldByName(QStringLiteral("PaymentTypeCode")).AsString(); }
QString TVantoDonationTable::GetTenderedCurrencyCode() const { return FieldByName(QStringLiteral("TenderedCurrencyCode")).AsString(); }
// Amounts go through MoneyOf and SetMoney rather than plain field reads.
TMoney TVantoDonationTable::GetTenderedAmount() const { return MoneyOf(FieldByName(QStringLiteral("TenderedAmount"))); }
void TVantoDonationTable::SetTenderedAmount(TMoney value) { SetMoney(FieldByName(QStringLiteral("TenderedAmount")), value); }
TMoney TVantoDonationTable::GetAmount() const { return MoneyOf(FieldByName(QStringLiteral("Amount"))); }
void TVantoDonationTable::SetAmount(TMoney value) { SetMoney(FieldByName(QStringLiteral("Amount")), value); }
bool TVantoDonationTable::GetIsReversalEntry() const { return FieldByName(QStringLiteral("IsReversalEntry")).AsBoolean(); }

void TVantoDonationTable::DoEvent(TKivDataSetEvent event)
{
  // Numbering runs before the base handler, so the base already sees the drawn key and the filled
  // root.
  NumberNewRow(*this, event, QStringLiteral("RootDonationID"), &TVantoConnection::NextDonationID);
  TVantoTable::DoEvent(event);
}

TVantoGiftTable::TVantoGiftTable() : TVantoTable(tiGift)
{
  SetFieldSpellings({QStringLiteral("GiftID"), QStringLiteral("DonationID"), QStringLiteral("BatchID"), QStringLiteral("DonorID"),
                     QStringLiteral("ReceivedDate"), QStringLiteral("EnteredDesigneeID"), QStringLiteral("EnteredDesigneeName"),
                     QStringLiteral("DesigneeID"), QStringLiteral("DesigneeName"), QStringLiteral("Memo"), QStringLiteral("CoaCode"),
                     QStringLiteral("RcCode"), QStringLiteral("TenderedAmount"), QStringLiteral("TenderedCurrencyCode"),
                     QStringLiteral("Amount"), QStringLiteral("RootGiftID"), QStringLiteral("CorrectsGiftID"),
                     QStringLiteral("CorrectedByGiftID"), QStringLiteral("IsReversalEntry")});
}

// DonationID ties a gift to its donation. CheckBatchBalances compares the gift sums per DonationID
// with the donation's amounts.
int TVantoGiftTable::GetDonationID() const { return FieldByName(QStringLiteral("DonationID")).AsInteger(); }
QString TVantoGiftTable::GetRcCode() const { return FieldByName(QStringLiteral("RcCode")).AsString(); }
void TVantoGiftTable::SetRcCode(const QString &value) { FieldByName(QStringLiteral("RcCode")).SetValue(value); }
QString TVantoGiftTable::GetCoaCode() const { return FieldByName(QStringLiteral("CoaCode")).AsString(); }
void TVantoGiftTable::SetCoaCode(const QString &value) { FieldByName(QStringLiteral("CoaCode")).SetValue(value); }
TMoney TVantoGiftTable::GetTenderedAmount() const { return MoneyOf(FieldByName(QStringLiteral("TenderedAmount"))); }
TMoney TVantoGiftTable::GetAmount() const { return MoneyOf(FieldByName(QStringLiteral("Amount"))); }

void TVantoGiftTable::DoEvent(TKivDataSetEvent event)
{
  // Gifts are numbered the same way, from NextGiftID, and fill RootGiftID.
  NumberNewRow(*this, event, QStringLiteral("RootGiftID"), &TVantoConnection::NextGiftID);
  TVantoTable::DoEvent(event);
}

void TVantoReceiptTable::DoEvent(TKivDataSetEvent event)
{
  // The empty root column means receipts only draw a ReceiptID.
  NumberNewRow(*this, event, QString(), &TVantoConnection::NextReceiptID);
  TVantoTable::DoEvent(event);
}
