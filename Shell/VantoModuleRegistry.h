#pragma once

#include "Shell/RegistryTables.h"
#include "Shell/VantoModule.h"

#include <functional>

class TVantoConnection;

// The registry of modules held by the security manager: registration with its checks,
// the load order, connecting and disconnecting, screens and the set-up conditions.
class TVantoModuleRegistry
{
public:
  static const QString SecurityModuleName;

  // Registers Module (not owned); fails on a programming error in its declarations
  // and then leaves the tables as they were.
  void RegisterModule(TVantoModule *module);
  // Computes LoadOrder so that every module stands after the modules it depends on.
  void OrderModules();
  // Hands Connection to every used module in load order. When one fails, every used
  // module is disconnected again (also those that never connected) and the failure passes on.
  void ConnectModules(TVantoConnection *connection);
  // Detaches the used modules, the last loaded first.
  void DisconnectModules();
  // The used modules in load order.
  QList<TVantoModule *> GetUsedModules();
  // Every registered module in load order, with its Use flag.
  std::vector<TModuleInfoRow *> ModulesInLoadOrder() { return fModules.InLoadOrder(); }
  // Module's declared dependency Dependency; fails for a pair that was not declared.
  TVantoModule *FindDependentModule(const QString &moduleName, const QString &dependencyName) const;
  TVantoModule *FindModule(const QString &moduleName) const;
  // Asks the module of the screen to open it.
  void OpenScreen(const QString &screenName);

  void AddSetupCondition(TSetupWizardCondition *condition) { fSetupConditions.append(condition); }
  void RemoveSetupCondition(TSetupWizardCondition *condition) { fSetupConditions.removeOne(condition); }
  int SetupConditionCount() const { return int(fSetupConditions.size()); }
  TSetupWizardCondition *GetSetupCondition(int index) const { return fSetupConditions.at(index); }

  const QStringList &ReportViews() const { return fReportViews; }
  const QStringList &ReportObjects() const { return fReportObjects; }
  TModuleInfoTable &ModuleTable() { return fModules; }
  TDependencyInfoTable &DependencyTable() { return fDependencies; }
  TScreenInfoTable &ScreenTable() { return fScreens; }
  TRoleScreenInfoTable &RoleScreenTable() { return fRoleScreens; }

  // Shows the System Setup dialog; the widgets layer supplies it.
  std::function<void()> ShowSystemSetup;

private:
  TModuleInfoTable fModules;
  TDependencyInfoTable fDependencies;
  TScreenInfoTable fScreens;
  TRoleScreenInfoTable fRoleScreens;
  QStringList fReportViews;
  QStringList fReportObjects;
  QList<TSetupWizardCondition *> fSetupConditions;
};
