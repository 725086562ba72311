#pragma once

#include "Shell/VantoModule.h"

// What a module declares to the registry besides its name.
struct TVantoModuleDeclaration {
  QStringList Dependencies;
  QStringList ReportViews;
  TScreenInfoArray Screens;
  TRoleScreenInfoArray RoleScreens;
};

// A required module whose declarations are data. Its database steps raise the version
// without work until the module's objects are defined.
class TVantoDeclaredModule : public TVantoModule
{
public:
  explicit TVantoDeclaredModule(QString name) : fName(std::move(name)) {}

  QString GetModuleName() override { return fName; }
  bool IsRequired() override { return true; }
  void GetModuleInfo(QStringList &dependencies, QStringList &reportViews, QStringList &reportObjects,
                     TRoleScreenInfoArray &roleScreens, TScreenInfoArray &screens) override;
  void UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash) override;

protected:
  // Built on every call, so that captions follow the current language.
  virtual TVantoModuleDeclaration Declare() = 0;

private:
  QString fName;
};
