#pragma once

#include "Shell/VantoModuleRegistry.h"

#include <memory>
#include <vector>

// The program's modules (see ListVantoModules), created and registered in their order.
class TVantoProgramModules
{
public:
  explicit TVantoProgramModules(TVantoModuleRegistry &registry);

  // The module of class Module; fails when the list has none.
  template <class Module> Module &Get() const
  {
    for (const auto &module : fModules)
      if (auto *found = dynamic_cast<Module *>(module.get()))
        return *found;
    throw EKivError(QStringLiteral("Internal Error: The program has no module of this class."));
  }

  // One entry of the module list: creates the module; its widgets are not this list's.
  template <class Module, class Widgets = void> void Add() { fModules.push_back(std::make_unique<Module>()); }

private:
  std::vector<std::unique_ptr<TVantoModule>> fModules;
};
