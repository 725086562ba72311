/*
 * Writes donations and their gifts for a batch in one transaction and splits a donation's amount
 * across its gifts. SaveDonations draws all donation and gift IDs first, then inserts one Donation
 * row per donation and one multi-row Gift insert per donation. Both tables are announced as
 * changed only after the commit.
 */
#include "Donation/VantoDonationSave.h"

#include "Data/VantoConnection.h"
#include "Data/VantoTableIds.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/PgTransaction.h"

// Each gift gets its share of DonationAmount in proportion to what it tendered, rounded to Places;
// the last gift takes the remainder, so the amounts always add up. Example: 100.00 over three
// equal gifts gives 33.33, 33.33 and 33.34.
QList<TMoney> DistributeBaseAmount(TMoney donationAmount, const QList<TMoney> &giftTendered, int places)
{
  QList<TMoney> amounts;
  TMoney totalTendered, assigned;
  for (TMoney tendered : giftTendered)
    totalTendered = totalTendered + tendered;
  for (int i = 0; i < giftTendered.size(); ++i) {
    if (i == giftTendered.size() - 1) {
      amounts << donationAmount - assigned;
      break;
    }
    // With nothing tendered every share but the last is zero, so the last gift gets the whole
    // amount. An empty list returns an empty list.
    const TMoney share = totalTendered.Raw() == 0
                             ? TMoney()
                             : RoundToPlaces(MulDiv(donationAmount, giftTendered.at(i).Raw(), totalTendered.Raw()), places);
    amounts << share;
    assigned = assigned + share;
  }
  return amounts;
}

namespace VantoDonationSave {

namespace {

QList<int> DrawIds(TVantoConnection &connection, const char *function, int count)
{
  // The IDs must be drawn inside the caller's transaction.
  CheckInTransaction(connection, QStringLiteral("Drawing the IDs of new donations"));
  // Zero rows needs no query.
  if (count == 0)
    return {};
  // Function is one of the two ID functions named below.
  return QueryIntArray(connection, QStringLiteral("SELECT %1() FROM generate_series(1, $1)").arg(QLatin1String(function)), {count});
}

} // namespace

QList<int> SaveDonations(TVantoConnection &connection, int batchID, const QList<TDonationEntry> &donations)
{
  int giftCount = 0;
  for (const TDonationEntry &donation : donations)
    giftCount += int(donation.Gifts.size());
  PgTransaction transaction(connection.Pg());
  // The IDs are drawn up front, in list order; donation d uses the d-th ID and gifts take theirs
  // in order.
  const QList<int> donationIDs = DrawIds(connection, "GetNextDonationID", int(donations.size()));
  const QList<int> giftIDs = DrawIds(connection, "GetNextGiftID", giftCount);
  int nextGift = 0;
  for (int d = 0; d < donations.size(); ++d) {
    const TDonationEntry &donation = donations.at(d);
    const int donationID = donationIDs.at(d);
    const QDateTime received(donation.ReceivedDate, QTime(0, 0));
    // $1 is used twice, so each new donation is its own root.
    connection.ExecuteCommand(
        QStringLiteral("INSERT INTO Donation (DonationID, BatchID, EnteredDonorID, EnteredDonorName, DonorID, DonorName, Memo,\n"
                       "  PaymentTypeCode, ReceivedDate, TenderedAmount, TenderedCurrencyCode, Amount, RootDonationID)\n"
                       "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $1)"),
        {donationID, batchID, donation.EnteredDonorID, donation.EnteredDonorName, donation.DonorID, donation.DonorName, donation.Memo,
         donation.PaymentTypeCode, received, donation.TenderedAmount.ToText(), donation.TenderedCurrencyCode, donation.Amount.ToText()});
    if (donation.Gifts.isEmpty())
      continue;
    QStringList rows;
    // Parameters $1 to $5 hold the values shared by every gift of the donation.
    PgParams params{donationID, batchID, donation.DonorID, received, donation.TenderedCurrencyCode};
    for (const TGiftEntry &gift : donation.Gifts) {
      // Example: the first gift uses $6 to $15, the second $16 to $25.
      const int first = int(params.size()) + 1;
      params << giftIDs.at(nextGift++) << gift.EnteredDesigneeID << gift.EnteredDesigneeName << gift.DesigneeID << gift.DesigneeName
             << gift.Memo << gift.CoaCode << gift.RcCode << gift.TenderedAmount.ToText() << gift.Amount.ToText();
      QStringList values;
      for (int i = 0; i < 10; ++i)
        values << QStringLiteral("$%1").arg(first + i);
      // The gift's ID parameter appears twice, as RootGiftID and as GiftID, so each new gift is
      // its own root.
      rows << QStringLiteral("(%1, $1, $2, $3, $4, $5, %2)").arg(values.first(), values.join(QStringLiteral(", ")));
    }
    connection.ExecuteCommand(
        QStringLiteral(
            "INSERT INTO Gift (RootGiftID, DonationID, BatchID, DonorID, ReceivedDate, TenderedCurrencyCode, GiftID,\n"
            "  EnteredDesigneeID, EnteredDesigneeName, DesigneeID, DesigneeName, Memo, CoaCode, RcCode, TenderedAmount, Amount)\n"
            "VALUES ")
            + rows.join(QStringLiteral(",\n")),
        params);
  }
  transaction.Commit();
  // The notifications follow the commit, so listeners never see uncommitted rows.
  connection.DataChanged(tiDonation, nullptr);
  connection.DataChanged(tiGift, nullptr);
  return donationIDs;
}

} // namespace VantoDonationSave
