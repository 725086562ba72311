#pragma once

#include "Accounting/VantoMoney.h"

#include <QDate>
#include <QList>
#include <QString>

class TVantoConnection;

// One gift of a donation as entered.
struct TGiftEntry {
  int EnteredDesigneeID = 0;
  QString EnteredDesigneeName;
  int DesigneeID = 0;
  QString DesigneeName;
  QString Memo;
  QString RcCode;
  QString CoaCode;
  TMoney TenderedAmount;
  TMoney Amount;
};

// One donation as entered, with its gifts.
struct TDonationEntry {
  int EnteredDonorID = 0;
  QString EnteredDonorName;
  int DonorID = 0;
  QString DonorName;
  QString Memo;
  QString PaymentTypeCode;
  QDate ReceivedDate;
  TMoney TenderedAmount;
  QString TenderedCurrencyCode;
  TMoney Amount;
  QList<TGiftEntry> Gifts;
};

// The base amounts of gifts whose tendered amounts are GiftTendered, out of a donation worth
// DonationAmount in the base currency: each in proportion, rounded to Places decimals, and
// the last the remainder, so that they add up to DonationAmount exactly.
QList<TMoney> DistributeBaseAmount(TMoney donationAmount, const QList<TMoney> &giftTendered, int places);

namespace VantoDonationSave {

// Saves new donations of a batch with their gifts in one short transaction: every donation
// ID is drawn first, then every gift ID (the order all saving transactions keep, so that two
// workstations never wait on each other's counters in a cycle). Answers the donation IDs.
QList<int> SaveDonations(TVantoConnection &connection, int batchID, const QList<TDonationEntry> &donations);

} // namespace VantoDonationSave
