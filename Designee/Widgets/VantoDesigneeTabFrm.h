#pragma once

#include "Contact/Widgets/VantoContactInfoFrames.h"
#include "Designee/VantoDesigneeTable.h"
#include "KivVCL/KivDataChangeNotifier.h"
#include "KivVCL/Widgets/KivTranslatableFrm.h"

#include <QTimer>

class QLabel;
class TVantoDesigneeDetailsFrame;
class TVantoDesigneeModule;

// The "Designee" tab of the contact window: the designee's details, shown for designees
// only, loaded once it is the visible page and read again on the designees' channel.
class TVantoDesigneeContactInfoTabFrame : public TKivTranslatableFrame, public IVantoContactInfoTabFrame
{
  Q_OBJECT

public:
  // NewDesignee opens the "New Designee" dialog for a contact.
  TVantoDesigneeContactInfoTabFrame(TVantoDesigneeModule *module, std::function<void(int contactID)> newDesignee,
                                    QWidget *parent = nullptr);

  void AttachTo(QTabWidget *tabs) override;
  void SetContactID(int contactID) override;
  bool IsModified() override { return fDesignee.Active() && fDesignee.Modified(); }
  void Post() override;
  void Cancel() override;
  QList<QAction *> ContactActions() override { return {fMakeDesigneeAction}; }

  bool IsLoaded() const { return fDesignee.Active(); }
  TVantoDesigneeDetailsFrame *Details() const { return fDetails; }
  QAction *MakeDesigneeAction() const { return fMakeDesigneeAction; }

private:
  bool IsDesignee();
  void Reevaluate();
  void LoadWhenVisible();
  void Load();

  TVantoDesigneeModule *fModule;
  std::function<void(int)> fNewDesignee;
  int fContactID = 0;
  QTabWidget *fTabs = nullptr;
  TVantoDesigneeTable fDesignee;
  TKivDataChangeNotifier fNotifier;
  QTimer fVisibleTimer;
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
