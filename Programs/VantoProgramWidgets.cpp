/*
 * Builds the widgets for each module that has any, in the module list's order, and looks each
 * module up by its class.
 */
#include "Programs/VantoProgramWidgets.h"

#include "Accounting/Widgets/VantoAccountingWidgets.h"
#include "Contact/Widgets/VantoContactWidgets.h"
#include "Designee/Widgets/VantoDesigneeWidgets.h"
#include "Donation/Widgets/VantoDonationWidgets.h"
#include "Donor/Widgets/VantoDonorWidgets.h"
#include "Programs/VantoModuleList.h"
#include "Security/Widgets/VantoSecurityWidgets.h"

TVantoProgramWidgets::TVantoProgramWidgets(TVantoProgramModules &modules) : fModules(modules) { ListVantoModules(*this); }

TVantoProgramWidgets::~TVantoProgramWidgets()
{
  // Popped one at a time so the last-created widgets are destroyed first. A vector's own
  // destructor does not promise any order.
  while (!fWidgets.empty())
    fWidgets.pop_back();
}
