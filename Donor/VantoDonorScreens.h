#pragma once

#include <QLatin1StringView>

// The names of the Donor module's screens, for its declaration, its openers and rights checks,
// the modules that depend on it, tests and benchmarks.
namespace VantoDonorScreens {

inline constexpr QLatin1StringView ManageDonors{"Donor.ManageDonors"};

} // namespace VantoDonorScreens
