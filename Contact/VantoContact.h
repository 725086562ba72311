#pragma once

#include "Shell/VantoDeclaredModule.h"

// The Contact module: contacts, countries and their formats, search and import.
class TVantoContactModule : public TVantoDeclaredModule
{
public:
  TVantoContactModule() : TVantoDeclaredModule(QStringLiteral("Contact")) {}

protected:
  TVantoModuleDeclaration Declare() override;
};
