#include "Programs/VantoProgramModules.h"

#include "Accounting/VantoAccounting.h"
#include "Contact/VantoContact.h"
#include "Designee/VantoDesignee.h"
#include "Donation/VantoDonation.h"
#include "Donor/VantoDonor.h"
#include "Security/SecurityModule.h"

TVantoProgramModules::TVantoProgramModules(TVantoModuleRegistry &registry)
{
  fModules.push_back(std::make_unique<TVantoSecurityModule>());
  fModules.push_back(std::make_unique<TVantoContactModule>());
  fModules.push_back(std::make_unique<TVantoDonorModule>());
  fModules.push_back(std::make_unique<TVantoAccountingModule>());
  fModules.push_back(std::make_unique<TVantoDesigneeModule>());
  fModules.push_back(std::make_unique<TVantoDonationModule>());
  for (const auto &module : fModules)
    registry.RegisterModule(module.get());
}
