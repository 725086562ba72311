#pragma once

#include <QString>

class TVantoConnection;
class TVantoListCodeTable;

// What the Donation page of the System Setup dialog shows and stores: the RC and COA codes
// the batches post through, journal detail and the receipting rules.
struct TDonationSettings {
  QString SuspenseRc, SuspenseCoa;
  QString ClearingRc, ClearingCoa;
  QString AssessmentCoa;
  QString AutoResolveRc, AutoResolveCoa;
  bool PostInDetail = false;
  bool AllowCombinedReceipts = true;
  bool ForcedReceipting = true;
  // -7 a week, 0 every batch, else months (1, 3, 6, 12).
  int ForcedReceiptingInterval = 1;
  friend bool operator==(const TDonationSettings &, const TDonationSettings &) = default;
};

namespace VantoDonationSettings {

// The forced-receipting intervals offered, in the list's order.
inline constexpr int ForcedReceiptingIntervals[] = {-7, 0, 1, 3, 6, 12};

TDonationSettings Load(TVantoConnection &connection);
// Stores Settings in one transaction.
void Save(TVantoConnection &connection, const TDonationSettings &settings);
// Complete when the suspense, clearing and auto-resolve RCs are in Rcs and their COAs and the
// assessment COA in Coas (both read again).
bool IsSetupComplete(const TDonationSettings &settings, TVantoListCodeTable &rcs, TVantoListCodeTable &coas);

} // namespace VantoDonationSettings
