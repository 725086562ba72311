#pragma once

#include <QLatin1StringView>

// The names of the Contact module's screens, for its declaration, its openers and rights checks,
// the modules that depend on it, tests and benchmarks.
namespace VantoContactScreens {

inline constexpr QLatin1StringView Import{"Contact.Import"};
inline constexpr QLatin1StringView Search{"Contact.Search"};
inline constexpr QLatin1StringView View{"Contact.View"};
inline constexpr QLatin1StringView Edit{"Contact.Edit"};
inline constexpr QLatin1StringView New{"Contact.New"};
inline constexpr QLatin1StringView Delete{"Contact.Delete"};

} // namespace VantoContactScreens
