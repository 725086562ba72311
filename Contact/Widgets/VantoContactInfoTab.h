#pragma once

#include "Contact/Widgets/VantoContactInfoFrames.h"
#include "KivVCL/KivDataChangeNotifier.h"
#include "KivVCL/Widgets/KivTranslatableFrm.h"

#include <QTimer>

class TKivTable;
class TVantoModule;

// What the tabs other modules add to the contact window (the donor and designee tabs) share:
// the tab shows only for contacts that have the module's row, its table is read once the
// tab is the visible page, and it is evaluated again when the module's table changes on its
// channel.
class TVantoContactInfoTab : public TKivTranslatableFrame, public IVantoContactInfoTabFrame
{
public:
  void AttachTo(QTabWidget *tabs) override;
  void SetContactID(int contactID) override;
  bool IsModified() override;
  void Post() override;
  void Cancel() override;

  int ContactID() const { return fContactID; }
  bool IsLoaded();

protected:
  TVantoContactInfoTab(TVantoModule *module, int channel, QWidget *parent);

  // The tab's caption in the contact window.
  virtual QString TabCaption() = 0;
  // The module's row of the contact, open while the tab is loaded.
  virtual TKivTable &Table() = 0;
  // Shows or hides the tab and loads it or reads it again for the current contact.
  virtual void Reevaluate() = 0;
  virtual void Load() = 0;

  void SetTabShown(bool shown);
  // Loads the tab now when it is the visible page, else once it becomes visible.
  void LoadOnceVisible();

private:
  void LoadWhenVisible();

  TVantoModule *fTabModule;
  int fContactID = 0;
  QTabWidget *fTabs = nullptr;
  TKivDataChangeNotifier fNotifier;
  QTimer fVisibleTimer;
};
