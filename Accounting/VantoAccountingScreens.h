#pragma once

#include <QLatin1StringView>

// The names of the Accounting module's screens, for its declaration, its openers and rights checks,
// the modules that depend on it, tests and benchmarks.
namespace VantoAccountingScreens {

inline constexpr QLatin1StringView ManageRcCoas{"Accounting.ManageRcCoas"};
inline constexpr QLatin1StringView ManagePeriods{"Accounting.ManagePeriods"};
inline constexpr QLatin1StringView ManageAssessments{"Accounting.ManageAssessments"};
inline constexpr QLatin1StringView ManageCurrencies{"Accounting.ManageCurrencies"};
inline constexpr QLatin1StringView ManagePaymentTypes{"Accounting.ManagePaymentTypes"};
inline constexpr QLatin1StringView TempOpenPeriod{"Accounting.TempOpenPeriod"};

} // namespace VantoAccountingScreens
