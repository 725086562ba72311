#pragma once

#include "Programs/VantoProgramModules.h"
#include "Shell/Widgets/VantoModuleWidgets.h"

#include <memory>
#include <type_traits>
#include <vector>

// The widgets of the program's modules (see ListVantoModules), created for the modules
// that have any and removed again, the last created first, before the modules go.
class TVantoProgramWidgets
{
public:
  explicit TVantoProgramWidgets(TVantoProgramModules &modules);
  ~TVantoProgramWidgets();

  template <class Module, class Widgets = void> void Add()
  {
    if constexpr (!std::is_void_v<Widgets>)
      fWidgets.push_back(std::make_unique<Widgets>(fModules.Get<Module>()));
  }

private:
  TVantoProgramModules &fModules;
  std::vector<std::unique_ptr<TVantoModuleWidgets>> fWidgets;
};
