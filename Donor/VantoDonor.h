#pragma once

#include "Shell/VantoDeclaredModule.h"

// The Donor module: which contacts are donors, and donor groups.
class TVantoDonorModule : public TVantoDeclaredModule
{
public:
  TVantoDonorModule() : TVantoDeclaredModule(QStringLiteral("Donor")) {}

protected:
  TVantoModuleDeclaration Declare() override;
};
