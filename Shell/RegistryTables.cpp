/*
 * Builds the four registry tables, each with its key field names and a lambda that takes the key
 * from a row. TModuleInfoTable also orders modules by LoadOrder, breaking ties by registration
 * order.
 */
#include "Shell/RegistryTables.h"

TModuleInfoTable::TModuleInfoTable()
    : TRegistryTable({QStringLiteral("ModuleName")}, [](const TModuleInfoRow &row) { return QStringList{row.ModuleName}; })
{
}

std::vector<TModuleInfoRow *> TModuleInfoTable::InLoadOrder(bool descending)
{
  std::vector<TModuleInfoRow *> ordered;
  // The outer loop puts rows in registration order first, so the stable sort below keeps that
  // order among equal LoadOrder values. A row whose Handler is not in fRegistrationOrder is left
  // out.
  for (TVantoModule *module : fRegistrationOrder)
    for (TModuleInfoRow &row : Rows())
      if (row.Handler == module)
        ordered.push_back(&row);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TModuleInfoRow *a, const TModuleInfoRow *b) { return a->LoadOrder < b->LoadOrder; });
  // Reversing after the sort also reverses ties, so in descending order modules with equal
  // LoadOrder come last-registered first.
  if (descending)
    std::reverse(ordered.begin(), ordered.end());
  return ordered;
}

TDependencyInfoTable::TDependencyInfoTable()
    : TRegistryTable({QStringLiteral("ModuleName"), QStringLiteral("DependentModuleName")},
                     [](const TDependencyInfoRow &row) { return QStringList{row.ModuleName, row.DependentModuleName}; })
{
}

TScreenInfoTable::TScreenInfoTable()
    : TRegistryTable({QStringLiteral("ScreenName")}, [](const TScreenInfoRow &row) { return QStringList{row.ScreenName}; })
{
}

TRoleScreenInfoTable::TRoleScreenInfoTable()
    : TRegistryTable({QStringLiteral("RoleName"), QStringLiteral("ScreenName")},
                     [](const TRoleScreenInfoRow &row) { return QStringList{row.RoleName, row.ScreenName}; })
{
}
