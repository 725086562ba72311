#pragma once

#include "Shell/VantoDeclaredModule.h"

// The Donation module: batches, donations, gifts, journals and receipts.
class TVantoDonationModule : public TVantoDeclaredModule
{
public:
  TVantoDonationModule() : TVantoDeclaredModule(QStringLiteral("Donation")) {}

protected:
  TVantoModuleDeclaration Declare() override;
};
