#pragma once

#include "Shell/VantoModuleRegistry.h"

#include <memory>
#include <vector>

// The six modules of the program, created and registered in their fixed order:
// Security, Contact, Donor, Accounting, Designee, Donation.
class TVantoProgramModules
{
public:
  explicit TVantoProgramModules(TVantoModuleRegistry &registry);

private:
  std::vector<std::unique_ptr<TVantoModule>> fModules;
};
