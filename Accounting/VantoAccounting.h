#pragma once

#include "Shell/VantoDeclaredModule.h"

// The Accounting module: RC and COA codes, currencies, payment types, assessments and periods.
class TVantoAccountingModule : public TVantoDeclaredModule
{
public:
  TVantoAccountingModule() : TVantoDeclaredModule(QStringLiteral("Accounting")) {}

protected:
  TVantoModuleDeclaration Declare() override;
};
