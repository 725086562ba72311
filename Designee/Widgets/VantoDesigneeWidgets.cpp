/*
 * Wires the Designee module into the shell. The constructor installs the settings page, the
 * Designees screen opener and this object as the contact window's designee provider, and the
 * destructor undoes each of these. The tab and band frames get callbacks that open the New
 * Designee dialog or the Designees window.
 */
#include "Designee/Widgets/VantoDesigneeWidgets.h"

#include "Designee/VantoDesignee.h"
#include "Designee/VantoDesigneeScreens.h"
#include "Designee/Widgets/VantoDesigneePropFrm.h"
#include "Designee/Widgets/VantoDesigneeTabFrm.h"
#include "Designee/Widgets/VantoNewDesigneeFrm.h"

TVantoDesigneeWidgets::TVantoDesigneeWidgets(TVantoDesigneeModule &module) : TVantoContactTabWidgets(module)
{
  fModule.SetPropForm(std::make_unique<TVantoDesigneeModulePropForm>(&fModule));
  fModule.SetScreenOpener(VantoDesigneeScreens::ManageDesignees, [this] { ShowDesignees(0); });
  ContactInfoProviders().AddDesigneeProvider(this);
}

TVantoDesigneeWidgets::~TVantoDesigneeWidgets()
{
  ContactInfoProviders().RemoveDesigneeProvider(this);
  // The opener is replaced with an empty one so it no longer calls into this object; the window is
  // deleted only if the QPointer still holds it.
  fModule.SetScreenOpener(VantoDesigneeScreens::ManageDesignees, [] {});
  delete fDesignees.data();
  fModule.SetPropForm(nullptr);
}

IVantoContactInfoTabFrame *TVantoDesigneeWidgets::NewTabFrame(QWidget *parent)
{
  return new TVantoDesigneeContactInfoTabFrame(
      &fModule, [this](int contactID) { NewDesignee(contactID); }, parent);
}

IVantoDesigneeBandFrame *TVantoDesigneeWidgets::NewBandFrame(QWidget *parent)
{
  return new TVantoDesigneeContactInfoBandFrame(
      &fModule, [this](int designeeID) { ShowDesignees(designeeID); }, parent);
}

void TVantoDesigneeWidgets::ShowDesignees(int designeeID)
{
  ShowOrCreateMdiChild(fDesignees, &fModule, std::function<void()>([this] { NewDesignee(0); }));
  fDesignees->PositionOn(designeeID);
  // Only a request for a specific designee brings the window to the front.
  if (designeeID != 0) {
    QWidget *main = fDesignees->WindowWidget()->window();
    main->raise();
    main->activateWindow();
  }
}

void TVantoDesigneeWidgets::NewDesignee(int contactID)
{
  TVantoNewDesigneeForm form(fModule.Connection(),
                             [this](const QString &caption, const QList<int> &excluded) { return PickContact(caption, excluded); });
  // With contactID 0 the user picks the contact. PickContact receives the caption and the IDs to
  // exclude, as the form supplies them.
  form.Execute(contactID);
}
