#pragma once

#include "Contact/Widgets/VantoContactInfoFrames.h"
#include "Donor/VantoDonorPrompt.h"
#include "Shell/Widgets/VantoModuleWidgets.h"

class TVantoDonorModule;

// The Donor module's widgets: the "Donor" tab of the contact window (as a tab provider)
// and the message boxes that ask the donor actions' questions.
class TVantoDonorWidgets : public TVantoModuleWidgets, public IVantoContactInfoTabProvider, public IVantoDonorPrompt
{
public:
  explicit TVantoDonorWidgets(TVantoDonorModule &module);
  ~TVantoDonorWidgets() override;

  IVantoContactInfoTabFrame *NewTabFrame(QWidget *parent) override;
  bool Confirm(const QString &question) override;

private:
  TVantoDonorModule &fModule;
};
