#pragma once

#include "Shell/VantoDeclaredModule.h"

// The Security module: users, screen rights and the tables every other module needs
// (Module, Property and the ID counter function), the users' password copies, their
// screen overrides and the tamper-evident log.
class TVantoSecurityModule : public TVantoDeclaredModule
{
public:
  TVantoSecurityModule();
  void UpgradeDatabase(TVantoConnection &connection, int &version, IKivFlashWindow *flash) override;

protected:
  TVantoModuleDeclaration Declare() override;
};
