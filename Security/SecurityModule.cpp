/*
 * Declares the Security module. It has two screens in a Security category, and both are granted to
 * the securityadmin role. UpgradeDatabase passes RunUpgradeSteps a list of steps, each tagged with
 * a version, together with the connection's current version and an optional flash window. The one
 * step creates the module's tables and functions.
 */
#include "Security/SecurityModule.h"

#include "Data/VantoConnection.h"
#include "Data/VantoIdSchema.h"
#include "KivVCL/KivUserInterface.h"
#include "Security/VantoCipher.h"
#include "Security/VantoSecuritySchema.h"
#include "Security/VantoSecurityScreens.h"
#include "Shell/VantoModuleRegistry.h"
#include "Shell/VantoModuleVersions.h"

#include <QObject>

TVantoSecurityModule::TVantoSecurityModule() : TVantoDeclaredModule(TVantoModuleRegistry::SecurityModuleName) {}

TVantoModuleDeclaration TVantoSecurityModule::Declare()
{
  TVantoModuleDeclaration d;
  const QString category = QObject::tr("Security");
  AddScreenInfo(d.Screens, VantoSecurityScreens::ManageUsers, QObject::tr("Manage Users"), category,
                QObject::tr("Open this screen to mangage users of the database."), true, false);
  AddScreenInfo(d.Screens, VantoSecurityScreens::SystemSetup, QObject::tr("System Setup..."), category,
                QObject::tr("Open this screen to setup the system."), true, true);
  AddRoleScreenInfo(d.RoleScreens, QStringLiteral("securityadmin"), VantoSecurityScreens::ManageUsers);
  AddRoleScreenInfo(d.RoleScreens, QStringLiteral("securityadmin"), VantoSecurityScreens::SystemSetup);
  return d;
}

void TVantoSecurityModule::UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash)
{
  const UpgradeWork structureTables = [](TVantoConnection &c, IKivFlashWindow *f) {
    // The flash window is optional; when it is null, the step simply shows no progress text.
    if (f)
      f->SetText(QObject::tr("Structuring Security Tables..."));
    c.ExecuteCommand(VantoIdSchema::CitextExtensionSql());
    c.ExecuteCommand(VantoModuleVersions::ModuleTableSql());
    c.ExecuteCommand(VantoIdSchema::PropertyTableSql());
    c.ExecuteCommand(VantoSecuritySchema::UserScreenTableSql());
    c.ExecuteCommand(VantoSecuritySchema::UserScreenPrimaryKeySql());
    c.ExecuteCommand(VantoSecuritySchema::UsersTableSql());
    c.ExecuteCommand(VantoSecuritySchema::TblBkUpTableSql());
    c.ExecuteCommand(VantoIdSchema::GetNextIntSql());
    c.ExecuteCommand(VantoIdSchema::NextIdFunctionSql(QStringLiteral("TblBkUp")));
    c.ExecuteCommand(VantoSecuritySchema::MyUserScreensFunctionSql());
    c.ExecuteCommand(VantoSecuritySchema::SetUserScreenFunctionSql());
    // The vpLastAudOrg property starts as "None", stored enciphered with the organisation key
    // rather than as plain text.
    c.SetStrProp(vpLastAudOrg, Encrypt(QStringLiteral("None"), TVantoCipherKey::Organisation));
  };
  // The step is tagged with module version 0.2. Version is passed by reference, so RunUpgradeSteps
  // can move the caller's version forward.
  RunUpgradeSteps(connection, version, flash, {{ModuleVersion(0, 2), structureTables}});
}
