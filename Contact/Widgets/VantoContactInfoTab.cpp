/*
 * Implements the shared contact-window tab. Each tab is added to the window hidden. A new contact,
 * or a data change on the module's channel, calls Reevaluate. Loading waits until the tab is the
 * visible page, and a timer checks for that every 200 ms.
 */
#include "Contact/Widgets/VantoContactInfoTab.h"

#include "Data/VantoConnection.h"
#include "KivVCL/KivTable.h"
#include "Shell/VantoModule.h"
#include "KivVCL/KivConnect.h"

#include <QTabWidget>

namespace {

constexpr int VisibleCheckMs = 200;

} // namespace

TVantoContactInfoTab::TVantoContactInfoTab(TVantoModule *module, int channel, QWidget *parent)
    : TKivTranslatableFrame(parent), fTabModule(module)
{
  fNotifier.SetChannel(channel);
  fNotifier.OnDataChange = [this](TKivDataChangeNotifier *) { Reevaluate(); };
  fVisibleTimer.setInterval(VisibleCheckMs);
  KivConnect(&fVisibleTimer, &QTimer::timeout, this, &TVantoContactInfoTab::LoadWhenVisible);
}

void TVantoContactInfoTab::AttachTo(QTabWidget *tabs)
{
  fTabs = tabs;
  tabs->addTab(this, TabCaption());
  // Starts hidden; only SetTabShown makes it visible.
  tabs->setTabVisible(tabs->indexOf(this), false);
}

void TVantoContactInfoTab::SetContactID(int contactID)
{
  fContactID = contactID;
  // The connection is read from the module on each contact change, and the notifier is switched
  // only when it differs, so a module that changed connection is followed.
  if (fTabModule && fNotifier.KivConnection() != fTabModule->Connection())
    fNotifier.SetKivConnection(fTabModule->Connection());
  Reevaluate();
}

bool TVantoContactInfoTab::IsModified() { return Table().Active() && Table().Modified(); }

void TVantoContactInfoTab::Post()
{
  if (Table().Active())
    Table().PostIfEditing();
}

void TVantoContactInfoTab::Cancel()
{
  if (Table().Active() && Table().IsEditing())
    Table().Cancel();
}

bool TVantoContactInfoTab::IsLoaded() { return Table().Active(); }

void TVantoContactInfoTab::SetTabShown(bool shown)
{
  if (fTabs)
    fTabs->setTabVisible(fTabs->indexOf(this), shown);
}

void TVantoContactInfoTab::LoadOnceVisible()
{
  LoadWhenVisible();
  // The page is not visible yet, so the timer keeps calling LoadWhenVisible until it is.
  if (!IsLoaded())
    fVisibleTimer.start();
}

void TVantoContactInfoTab::LoadWhenVisible()
{
  if (!isVisible())
    return;
  // Stopped before Load, so a Load that throws or leaves the table closed is not retried on the
  // next tick.
  fVisibleTimer.stop();
  Load();
}
