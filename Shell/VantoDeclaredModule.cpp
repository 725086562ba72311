/*
 * Adapts a data declaration to the module interface: each GetModuleInfo call rebuilds the
 * declaration, and upgrades run with no steps.
 */
#include "Shell/VantoDeclaredModule.h"

void TVantoDeclaredModule::GetModuleInfo(QStringList &dependencies, QStringList &reportViews, QStringList &reportObjects,
                                         TRoleScreenInfoArray &roleScreens, TScreenInfoArray &screens)
{
  TVantoModuleDeclaration declaration = Declare();
  dependencies = declaration.Dependencies;
  reportViews = declaration.ReportViews;
  // A declared module has no report objects, so this list is only cleared.
  reportObjects.clear();
  roleScreens = declaration.RoleScreens;
  screens = declaration.Screens;
}

void TVantoDeclaredModule::UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash)
{
  // With an empty step list, RunUpgradeSteps only sets Version to the program's database version.
  RunUpgradeSteps(connection, version, flash, {});
}
