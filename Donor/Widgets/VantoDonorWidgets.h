#pragma once

#include "Contact/Widgets/VantoContactTabWidgets.h"
#include "Donor/VantoDonor.h"
#include "Donor/VantoDonorPrompt.h"

// The Donor module's widgets: the "Donor" tab of the contact window (as a tab provider)
// and the message boxes that ask the donor actions' questions.
class TVantoDonorWidgets : public TVantoContactTabWidgets<TVantoDonorModule>, public IVantoDonorPrompt
{
public:
  explicit TVantoDonorWidgets(TVantoDonorModule &module);
  ~TVantoDonorWidgets() override;

  // IVantoDonorPrompt: a message box with Yes, No and Cancel.
  bool Confirm(const QString &question) override;
  IVantoContactInfoTabFrame *NewTabFrame(QWidget *parent) override;
};
