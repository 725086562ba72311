/*
 * Keeps modules, their dependencies, screens and role grants in tables. RegisterModule checks one
 * module's declaration against copies of the tables and commits them only when every check passes.
 * OrderModules must run after registration to give each row its LoadOrder, which connecting,
 * disconnecting, GetUsedModules and the installer iterate by. Lookups fail with an internal error
 * instead of returning null.
 */
#include "Shell/VantoModuleRegistry.h"

#include "KivVCL/KivError.h"

const QString TVantoModuleRegistry::SecurityModuleName = QStringLiteral("Security");

void TVantoModuleRegistry::RegisterModule(TVantoModule *module)
{
  Check(module != nullptr, QStringLiteral("Internal Error: SetQHandler expectes a TVantoModule"));
  const QString name = module->GetModuleName();

  // Work on copies so that a module with a faulty declaration leaves nothing behind.
  TModuleInfoTable modules = fModules;
  TDependencyInfoTable dependencies = fDependencies;
  TScreenInfoTable screens = fScreens;
  TRoleScreenInfoTable roleScreens = fRoleScreens;

  modules.Add({name, 0, module->IsRequired(), module->IsRequired(), module});
  modules.fRegistrationOrder.push_back(module);

  QStringList dependencyNames, reportViews, reportObjects;
  TRoleScreenInfoArray roleGrants;
  TScreenInfoArray screenInfos;
  module->GetModuleInfo(dependencyNames, reportViews, reportObjects, roleGrants, screenInfos);

  // Screens are named under their module: for module "Contact", "Contact.Search" passes and
  // "Search" fails.
  const QString prefix = name + QLatin1Char('.');
  for (const TScreenInfoRec &screen : screenInfos) {
    Check(screen.ScreenName.startsWith(prefix),
          QStringLiteral("Internal Error: ScreenID (%1) needs to start with (%2.)").arg(screen.ScreenName, name));
    // Each screen row records its owning module, which OpenScreen uses to route a request to that
    // module.
    screens.Add({screen.ScreenName, name, screen.ScreenDesc, screen.ScreenCat, screen.ScreenHint, false, 2, screen.Visible,
                 screen.MenuItem});
  }

  // Every module but Security gets an implicit dependency on Security, so the ordering treats
  // Security as a prerequisite of all others and GetDependentModule may reach it.
  if (name != SecurityModuleName && !dependencyNames.contains(SecurityModuleName))
    dependencyNames.append(SecurityModuleName);
  for (const QString &dependency : dependencyNames) {
    // A self-dependency could never pass the circularity check in OrderModules; it is rejected
    // here with its own message.
    Check(dependency != name, QStringLiteral("Internal Error: Module (%1) depends on itself.").arg(name));
    dependencies.Add({name, dependency});
  }

  for (const TRoleScreenInfoRec &grant : roleGrants) {
    Check(KnownRoles().contains(grant.RoleName), QStringLiteral("Internal Error: Role (%1) not allowed.").arg(grant.RoleName));
    roleScreens.Add({grant.RoleName, grant.ScreenName});
  }

  // Reached only when every check passed, so a throw above leaves all four tables as they were.
  fModules = std::move(modules);
  fDependencies = std::move(dependencies);
  fScreens = std::move(screens);
  fRoleScreens = std::move(roleScreens);
  fReportViews += reportViews;
  fReportObjects += reportObjects;
  // Set last, so GetDependentModule works only for a module whose registration went through.
  module->fRegistry = this;
}

void TVantoModuleRegistry::OrderModules()
{
  // Starts from the current load order, so a second call refines the previous result.
  QStringList order;
  for (const TModuleInfoRow *row : fModules.InLoadOrder())
    order << row->ModuleName;
  // Case-insensitive, as the Module table compares module names; -1 means the name is not
  // registered.
  auto position = [&order](const QString &name) {
    for (int i = 0; i < order.size(); ++i)
      if (order.at(i).compare(name, Qt::CaseInsensitive) == 0)
        return i;
    return -1;
  };

  // One pass: a dependency found after its module moves to stand directly before it.
  for (const TDependencyInfoRow &row : fDependencies.Rows()) {
    const int a = position(row.ModuleName);
    const int b = position(row.DependentModuleName);
    Check(a >= 0 && b >= 0, QStringLiteral("Internal Error: Dependent module (%1) does not exist.").arg(row.DependentModuleName));
    // Example: order [A, Security] with A depending on Security gives a = 0, b = 1, so Security
    // moves to index 0: [Security, A].
    if (a < b)
      order.move(b, a);
  }
  // The single pass is then verified: any module not standing after its dependency is reported as
  // a circular reference.
  for (const TDependencyInfoRow &row : fDependencies.Rows())
    Check(position(row.ModuleName) > position(row.DependentModuleName),
          QStringLiteral("Internal Error: Circular Module Reference (%1->%2)").arg(row.ModuleName, row.DependentModuleName));

  // LoadOrder is each module's final index in the list.
  for (TModuleInfoRow &row : fModules.Rows())
    row.LoadOrder = position(row.ModuleName);
}

void TVantoModuleRegistry::ConnectModules(TVantoConnection *connection)
{
  try {
    for (TModuleInfoRow *row : fModules.InLoadOrder())
      if (row->Use)
        row->Handler->Connect(connection);
  } catch (...) {
    DisconnectModules();
    throw;
  }
}

void TVantoModuleRegistry::DisconnectModules()
{
  // InLoadOrder(true) walks in reverse, so each module detaches before the modules it depends on.
  for (TModuleInfoRow *row : fModules.InLoadOrder(true))
    if (row->Use)
      row->Handler->Disconnect();
}

QList<TVantoModule *> TVantoModuleRegistry::GetUsedModules()
{
  QList<TVantoModule *> used;
  for (const TModuleInfoRow *row : fModules.InLoadOrder())
    if (row->Use)
      used << row->Handler;
  return used;
}

TVantoModule *TVantoModuleRegistry::FindDependentModule(const QString &moduleName, const QString &dependencyName) const
{
  // Dependency rows are keyed by the pair (module, dependency), so only declared pairs, including
  // the implicit Security one, are found.
  const QStringList key{moduleName, dependencyName};
  Check(fDependencies.Find(key) != nullptr,
        QStringLiteral("Internal Error: %1 (%2) does not exist.")
            .arg(fDependencies.KeyFields().join(QLatin1Char(';')), key.join(QLatin1Char(';'))));
  return FindModule(dependencyName);
}

TVantoModule *TVantoModuleRegistry::FindModule(const QString &moduleName) const
{
  const TModuleInfoRow *row = fModules.Find({moduleName});
  Check(row != nullptr, QStringLiteral("Internal Error: ModuleName (%1) does not exist.").arg(moduleName));
  return row->Handler;
}

void TVantoModuleRegistry::OpenScreen(const QString &screenName)
{
  // The screen table maps the name to its owning module; a screen without an opener in that module
  // is then ignored.
  const TScreenInfoRow *screen = fScreens.Find({screenName});
  Check(screen != nullptr, QStringLiteral("Internal Error: ScreenName (%1) does not exist.").arg(screenName));
  FindModule(screen->ModuleName)->OpenScreen(screenName);
}
