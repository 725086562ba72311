#pragma once

#include <QLatin1StringView>

// The names of the Donation module's screens, for its declaration, its openers and rights checks,
// the modules that depend on it, tests and benchmarks.
namespace VantoDonationScreens {

inline constexpr QLatin1StringView NewBatch{"Donation.NewBatch"};
inline constexpr QLatin1StringView NewCorrectionBatch{"Donation.NewCorrectionBatch"};
inline constexpr QLatin1StringView DeleteBatch{"Donation.DeleteBatch"};
inline constexpr QLatin1StringView EditBatch{"Donation.1.EditBatch"};
inline constexpr QLatin1StringView ApproveBatch{"Donation.2.ApproveBatch"};
inline constexpr QLatin1StringView FixErrorBatch{"Donation.3.FixErrorBatch"};
inline constexpr QLatin1StringView PostBatch{"Donation.4.PostBatch"};
inline constexpr QLatin1StringView ConfirmBatch{"Donation.5.ConfirmBatch"};
inline constexpr QLatin1StringView FindBatch{"Donation.6.FindBatch"};
inline constexpr QLatin1StringView DonationHistory{"Donation.DonationHistory"};
inline constexpr QLatin1StringView UnreceiptedDonations{"Donation.UnreceiptedDonations"};
inline constexpr QLatin1StringView UnresolvedDonations{"Donation.UnresolvedDonations"};
inline constexpr QLatin1StringView UnresolvedGifts{"Donation.UnresolvedGifts"};
inline constexpr QLatin1StringView StartDBForTesting{"Donation.StartDBForTesting"};

} // namespace VantoDonationScreens
