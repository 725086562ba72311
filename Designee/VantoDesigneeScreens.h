#pragma once

#include <QLatin1StringView>

// The names of the Designee module's screens, for its declaration, its openers and rights checks,
// the modules that depend on it, tests and benchmarks.
namespace VantoDesigneeScreens {

inline constexpr QLatin1StringView ManageDesignees{"Designee.ManageDesignees"};

} // namespace VantoDesigneeScreens
