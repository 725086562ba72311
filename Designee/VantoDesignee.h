#pragma once

#include "Shell/VantoDeclaredModule.h"

// The Designee module: the people and ministries gifts are meant for.
class TVantoDesigneeModule : public TVantoDeclaredModule
{
public:
  TVantoDesigneeModule() : TVantoDeclaredModule(QStringLiteral("Designee")) {}

protected:
  TVantoModuleDeclaration Declare() override;
};
