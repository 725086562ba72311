#pragma once

#include <QLatin1StringView>

// The names of the Security module's screens, for its declaration, its openers and rights checks,
// the modules that depend on it, tests and benchmarks.
namespace VantoSecurityScreens {

inline constexpr QLatin1StringView ManageUsers{"Security.ManageUsers"};
inline constexpr QLatin1StringView SystemSetup{"Security.SystemSetup"};

} // namespace VantoSecurityScreens
