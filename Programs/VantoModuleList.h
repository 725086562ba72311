#pragma once

#include "Accounting/VantoAccounting.h"
#include "Contact/VantoContact.h"
#include "Designee/VantoDesignee.h"
#include "Donation/VantoDonation.h"
#include "Donor/VantoDonor.h"
#include "Security/SecurityModule.h"

class TVantoAccountingWidgets;
class TVantoContactWidgets;
class TVantoDesigneeWidgets;
class TVantoDonationWidgets;
class TVantoDonorWidgets;
class TVantoSecurityWidgets;

// The program's modules in their fixed order, each after the modules it needs, with the
// widgets that add a module's screens, settings pages and prompts where it has any.
// A module is added by its line here (docs/ARCHITECTURE.md, "Adding a module"). Programs
// without windows never create the widgets, so a declaration of their class is all this
// list needs.
template <class ModuleList> void ListVantoModules(ModuleList &list)
{
  list.template Add<TVantoSecurityModule, TVantoSecurityWidgets>();
  list.template Add<TVantoContactModule, TVantoContactWidgets>();
  list.template Add<TVantoDonorModule, TVantoDonorWidgets>();
  list.template Add<TVantoAccountingModule, TVantoAccountingWidgets>();
  list.template Add<TVantoDesigneeModule, TVantoDesigneeWidgets>();
  list.template Add<TVantoDonationModule, TVantoDonationWidgets>();
}
