#pragma once

#include "Contact/Widgets/VantoContactInfoTab.h"
#include "Designee/VantoDesigneeTable.h"
#include "KivVCL/KivDataChangeNotifier.h"
#include "KivVCL/Widgets/KivTranslatableFrm.h"

class QLabel;
class TVantoDesigneeDetailsFrame;
class TVantoDesigneeModule;

// The "Designee" tab of the contact window: the designee's details, shown for designees
// only, loaded once it is the visible page and read again on the designees' channel.
class TVantoDesigneeContactInfoTabFrame : public TVantoContactInfoTab
{
  Q_OBJECT

public:
  // NewDesignee opens the "New Designee" dialog for a contact.
  TVantoDesigneeContactInfoTabFrame(TVantoDesigneeModule *module, std::function<void(int contactID)> newDesignee,
                                    QWidget *parent = nullptr);

  void Cancel() override;
  QList<QAction *> ContactActions() override { return {fMakeDesigneeAction}; }

  TVantoDesigneeDetailsFrame *Details() const { return fDetails; }
  QAction *MakeDesigneeAction() const { return fMakeDesigneeAction; }

protected:
  QString TabCaption() override;
  TKivTable &Table() override { return fDesignee; }
  void Reevaluate() override;
  void Load() override;

private:
  bool IsDesignee();

  TVantoDesigneeModule *fModule;
  std::function<void(int)> fNewDesignee;
  TVantoDesigneeTable fDesignee;
  TVantoDesigneeDetailsFrame *fDetails;
  QAction *fMakeDesigneeAction;
};

// The band "This contact is a designee." of the contact window: full height for a
// designee, height 0 otherwise; its link opens the Designees window on the designee.
class TVantoDesigneeContactInfoBandFrame : public TKivTranslatableFrame, public IVantoDesigneeBandFrame
{
  Q_OBJECT

public:
  TVantoDesigneeContactInfoBandFrame(TVantoDesigneeModule *module, std::function<void(int designeeID)> openDesignee,
                                     QWidget *parent = nullptr);

  QWidget *Widget() override { return this; }
  void SetContactID(int contactID) override;
  void SetChangeCallback(std::function<void()> callback) override { fChanged = std::move(callback); }

  bool IsShown() const { return fShown; }
  QLabel *Link() const { return fLink; }

private:
  void Reevaluate();

  TVantoDesigneeModule *fModule;
  std::function<void(int)> fOpenDesignee;
  std::function<void()> fChanged;
  int fContactID = 0;
  bool fShown = false;
  TKivDataChangeNotifier fNotifier;
  QLabel *fLink;
};
