#pragma once

#include "Contact/Widgets/VantoContactTabWidgets.h"
#include "Designee/Widgets/VantoDesigneesFrm.h"

#include <QPointer>

class TVantoDesigneeModule;

// The Designee module's widgets: its settings page, the "Designees" window as its screen,
// the "New Designee" dialog, and the designee tab and band of the contact window (as
// their provider).
class TVantoDesigneeWidgets : public TVantoContactTabWidgets<TVantoDesigneeModule>, public IVantoDesigneeProvider
{
public:
  explicit TVantoDesigneeWidgets(TVantoDesigneeModule &module);
  ~TVantoDesigneeWidgets() override;

  IVantoContactInfoTabFrame *NewTabFrame(QWidget *parent) override;
  IVantoDesigneeBandFrame *NewBandFrame(QWidget *parent) override;

  // Shows the Designees window, positioned on DesigneeID when it is not 0.
  void ShowDesignees(int designeeID);
  // The "New Designee" dialog, for ContactID or (0) a contact the user picks.
  void NewDesignee(int contactID);

private:
  QPointer<TVantoDesigneesForm> fDesignees;
};
