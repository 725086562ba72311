// The donor tab in a small host window standing in for the contact window.

#include "../Donor/DonorTestSupport.h"

#include "Contact/VantoContact.h"
#include "Donor/VantoDonor.h"
#include "Donor/Widgets/VantoDonorTabFrm.h"
#include "KivVCL/KivQuery.h"
#include "Programs/VantoProgramModules.h"
#include "tests/support/TestSecurityManager.h"
#include "tests/support/UserEvents.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The donor tab frame sits in a tab widget behind a "General" page, so it is not the current page
// until a test selects it.
class DonorTab : public DonorDatabase
{
protected:
  void SetUp() override
  {
    DonorDatabase::SetUp();
    contacts.Connect(&connection);
    donors.Connect(&connection);
    donors.SetPrompt(&prompt);
    // The picker records the excluded ids it receives and returns the next scripted pick. When
    // none are left it returns 0, which the tab treats as a cancelled pick.
    frame = new TVantoDonorContactInfoTabFrame(&donors, [this](const QString &, const QList<int> &excluded) {
      excludedAtPick = excluded;
      return picks.isEmpty() ? 0 : picks.takeFirst();
    });
    tabs.addTab(new QWidget, "General");
    frame->AttachTo(&tabs);
    tabs.resize(600, 400);
    tabs.show();
  }
  void TearDown() override
  {
    // The frame is deleted before the modules disconnect.
    delete frame;
    donors.Disconnect();
    contacts.Disconnect();
  }
  // A tab can exist yet be hidden, so this checks the tab's visibility by its index.
  bool TabShown() { return tabs.isTabVisible(tabs.indexOf(frame)); }
  void ShowDonorTab()
  {
    tabs.setCurrentWidget(frame);
    // Loading happens once the page is current, so this waits for IsLoaded.
    ASSERT_TRUE(RunEventsUntil([&] { return frame->IsLoaded(); }));
  }
  QStringList ListRows()
  {
    QStringList rows;
    for (int row = 0; row < frame->RelatedList()->topLevelItemCount(); ++row) {
      const QTreeWidgetItem *item = frame->RelatedList()->topLevelItem(row);
      // Column 1 holds the id and column 2 the name, and a ticked column 0 marks the master with "
      // *".
      rows << item->text(1) + " " + item->text(2) + (item->checkState(0) == Qt::Checked ? " *" : "");
    }
    return rows;
  }

  TVantoModuleRegistry registry;
  TVantoProgramModules modules{registry};
  TVantoContactModule &contacts = modules.Get<TVantoContactModule>();
  TVantoDonorModule &donors = modules.Get<TVantoDonorModule>();
  ScriptedDonorPrompt prompt;
  const TestSecurityManager session{{"Donor.ManageDonors"}};
  QList<int> picks;
  QList<int> excludedAtPick;
  QTabWidget tabs;
  TVantoDonorContactInfoTabFrame *frame = nullptr;
};

// A non-donor's tab is hidden. Make Donor creates the row, shows the tab and then disables itself.
TEST_F(DonorTab, ShowsForDonorsOnlyAndMakeDonorTurnsItOn)
{
  frame->SetContactID(10);
  EXPECT_FALSE(TabShown());
  ASSERT_TRUE(frame->MakeDonorAction()->isEnabled());
  frame->MakeDonorAction()->trigger();
  EXPECT_TRUE(TabShown());
  EXPECT_FALSE(frame->MakeDonorAction()->isEnabled());
  EXPECT_EQ(Donors(), QStringList{"10:10:10"});
}

// The tab is visible but stays unloaded until it becomes the current page.
TEST_F(DonorTab, LoadsOnlyOnceItIsTheVisiblePage)
{
  SetDonors({"10:10:10"});
  frame->SetContactID(10);
  EXPECT_TRUE(TabShown());
  EXPECT_FALSE(frame->IsLoaded());
  ShowDonorTab();
  EXPECT_TRUE(frame->ActiveCheck()->isChecked());
  frame->GlobalDonorCodeEdit()->setText("G-7");
  // setText does not emit textEdited, so the signal is emitted by hand to mark the frame modified.
  Q_EMIT frame->GlobalDonorCodeEdit()->textEdited("G-7");
  EXPECT_TRUE(frame->IsModified());
  frame->Post();
  EXPECT_EQ(Scalar("SELECT GlobalDonorCode FROM Donor WHERE DonorID = 10").toString(), "G-7");
}

// Adding relates the picked donor with the current one as master, and the picker is never offered
// 1 to 4 or the current donor. Ticking 20 moves the master role. Remove All then returns both
// donors to lone, active rows.
TEST_F(DonorTab, AddChangeMasterAndRemoveAllThroughTheControls)
{
  SetDonors({"10:10:10", "20:20:20"});
  frame->SetContactID(10);
  ShowDonorTab();
  EXPECT_TRUE(ListRows().isEmpty());
  picks = {20};
  ClickThroughEvents(frame->AddBtn());
  EXPECT_EQ(excludedAtPick, QList<int>({1, 2, 3, 4, 10}));
  EXPECT_EQ(ListRows(), QStringList({"10 Donor 10 *", "20 Donor 20"}));

  frame->RelatedList()->topLevelItem(1)->setCheckState(0, Qt::Checked);
  // The master change is applied through events, so this waits for it.
  EXPECT_TRUE(RunEventsUntil([&] { return Donors() == QStringList({"10:10:20", "20:20:20"}); }));
  EXPECT_EQ(ListRows(), QStringList({"10 Donor 10", "20 Donor 20 *"}));
  // Unticking the master ticks it again.
  frame->RelatedList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(ListRows(), QStringList({"10 Donor 10", "20 Donor 20 *"}));

  ClickThroughEvents(frame->RemoveAllBtn());
  EXPECT_EQ(Donors(), QStringList({"10:10:10", "20:20:20"}));
  EXPECT_TRUE(ListRows().isEmpty());
}

// Unticking Active asks for a pick and redirects to it, and ticking again reactivates. With no
// scripted picks left, the third click cancels.
TEST_F(DonorTab, UntickingActiveRedirectsAndTickingReactivates)
{
  SetDonors({"10:10:10", "20:20:20"});
  frame->SetContactID(10);
  ShowDonorTab();
  picks = {20};
  ClickThroughEvents(frame->ActiveCheck());
  EXPECT_EQ(Donors(), QStringList({"10:20:10", "20:20:10"}));
  EXPECT_FALSE(frame->ActiveCheck()->isChecked());
  EXPECT_EQ(frame->ActiveDonorLink()->text(), "20 - Donor 20");

  ClickThroughEvents(frame->ActiveCheck());
  EXPECT_EQ(Donors(), QStringList({"10:10:10", "20:20:10"}));
  EXPECT_TRUE(frame->ActiveCheck()->isChecked());
  // A cancelled pick leaves the donor active and the box ticked.
  ClickThroughEvents(frame->ActiveCheck());
  EXPECT_TRUE(frame->ActiveCheck()->isChecked());
  EXPECT_EQ(Donors(), QStringList({"10:10:10", "20:20:10"}));
}

// Reserved donor 1 keeps every changing control disabled and the global code read-only.
TEST_F(DonorTab, ReservedDonorsCannotBeChanged)
{
  frame->SetContactID(1);
  ShowDonorTab();
  for (QWidget *control : {static_cast<QWidget *>(frame->ActiveCheck()), static_cast<QWidget *>(frame->RedirectBtn()),
                           static_cast<QWidget *>(frame->AddBtn()), static_cast<QWidget *>(frame->RemoveAllBtn())})
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  EXPECT_TRUE(frame->GlobalDonorCodeEdit()->isReadOnly());
}

} // namespace
