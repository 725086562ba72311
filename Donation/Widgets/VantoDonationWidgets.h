#pragma once

#include "Shell/Widgets/VantoModuleWidgets.h"

class TVantoDonationModule;

// The Donation module's windows: its settings page, the new-batch dialog as the screen
// "Donation.NewBatch", and the answers to its questions: whether the user may open a
// screen (the session's screen rights) and Yes/No/Cancel questions as message boxes.
class TVantoDonationWidgets : public TVantoModuleWidgets
{
public:
  explicit TVantoDonationWidgets(TVantoDonationModule &module);
  ~TVantoDonationWidgets() override;

private:
  TVantoDonationModule &fModule;
};
