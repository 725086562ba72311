/*
 * Tests the main window against a fake security manager whose screens and set-up conditions each
 * test sets. The window logs in through the manager when it is built, sorts allowed screens into a
 * category tree or the File menu, and shows one numbered label per set-up condition. Other tests
 * cover docked MDI children lending their status panels to the main status bar, reusing an open
 * screen, a child refusing to close stopping logout and exit, the task-bar window list, and the
 * form guards that refuse illegal style combinations.
 */
#include "KivVCL/KivError.h"
#include "KivVCL/Widgets/KivMdiChildFrm.h"
#include "Security/VantoSecurityScreens.h"
#include "Shell/Widgets/VantoMainFrm.h"
#include "tests/ShellWidgets/FakeSecurityManager.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// Child captions are indented by two spaces so that order and nesting compare as one flat list.
QStringList TreeTexts(QTreeWidget *tree)
{
  QStringList texts;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem *category = tree->topLevelItem(i);
    texts << category->text(0);
    for (int j = 0; j < category->childCount(); ++j)
      texts << QStringLiteral("  ") + category->child(j)->text(0);
  }
  return texts;
}

// The File menu's entries between the two screen dividers.
QStringList ScreenMenuTexts(QMenu *menu)
{
  QStringList texts;
  bool inside = false;
  // Inside is set only after the begin divider is checked, so neither divider's own text is
  // collected.
  for (QAction *action : menu->actions()) {
    if (action->objectName() == "ScreenDividerEnd")
      break;
    if (inside)
      texts << action->text();
    if (action->objectName() == "ScreenDividerBegin")
      inside = true;
  }
  return texts;
}

class MainForm : public ::testing::Test
{
protected:
  MainForm()
  {
    // The last flag decides the place: Manage Users (false) goes into the tree and System Setup
    // (true) into the File menu, as the next tests expect.
    manager.Screens = {
        {VantoSecurityScreens::ManageUsers, "Manage Users", "Security", "Open this screen to mangage users of the database.", true, false},
        {VantoSecurityScreens::SystemSetup, "System Setup...", "Security", "Open this screen to setup the system.", true, true}};
    manager.Conditions.push_back(std::make_unique<FakeCondition>("Manage Users"));
    manager.Conditions.push_back(std::make_unique<FakeCondition>("System Setup..."));
    // The manager is built first and starts logged out; building the form is what logs it in.
    form = std::make_unique<TVantoMainForm>();
  }
  // The form goes first, while its manager is still installed.
  ~MainForm() override { form.reset(); }

  FakeSecurityManager manager;
  std::unique_ptr<TVantoMainForm> form;
};

TEST_F(MainForm, StartsWithTheVersionInItsCaptionAndLoggedInThroughTheManager)
{
  EXPECT_EQ(form->windowTitle(), "VANTO 0.5.0");
  EXPECT_TRUE(manager.LoggedIn);
  EXPECT_EQ(form->StatusBar()->PanelCount(), 4);
  EXPECT_EQ(form->StatusBar()->PanelText(1), "Charity");
  EXPECT_EQ(form->StatusBar()->PanelText(3), "(background)");
}

TEST_F(MainForm, AllowedScreensFillTheTreeTheFileMenuAndTheWizardPanel)
{
  EXPECT_EQ(TreeTexts(form->ScreenView()), QStringList({"Security", "  Manage Users"}));
  EXPECT_EQ(ScreenMenuTexts(form->FileMenu()), QStringList{"System Setup..."});
  ASSERT_EQ(form->WizardLabels().size(), 2);
  EXPECT_EQ(form->WizardLabels().at(0)->text(), "1. Manage Users");
  EXPECT_EQ(form->WizardLabels().at(1)->text(), "2. System Setup...");
  EXPECT_FALSE(form->SetupWizardPanel()->isHidden());
  // What this looks like, for a person to check by eye.
  form->show();
  const QString artifacts = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
  QDir().mkpath(artifacts);
  form->grab().save(artifacts + QStringLiteral("/main-window.png"));

  // Clicking the category row opens nothing; only the screen row below it reaches the manager, so
  // one screen name is recorded.
  form->ScreenViewClick(form->ScreenView()->topLevelItem(0));
  form->ScreenViewClick(form->ScreenView()->topLevelItem(0)->child(0));
  EXPECT_EQ(manager.Opened, QStringList{VantoSecurityScreens::ManageUsers});
}

TEST_F(MainForm, CategoriesAndScreensAreSortedWhateverTheDeclaredOrder)
{
  // All three go to the tree. Categories and the screens within them come out sorted: Alpha before
  // Beta and Alpha before Zeta, whatever the declared order.
  manager.Screens = {{"B.Zeta", "Zeta", "Beta", "", true, false},
                     {"A.Alpha", "Alpha", "Beta", "", true, false},
                     {"C.Gamma", "Gamma", "Alpha", "", true, false}};
  // Logging in again fires the login change, which rebuilds the tree from the new list.
  manager.Login();
  EXPECT_EQ(TreeTexts(form->ScreenView()), QStringList({"Alpha", "  Gamma", "Beta", "  Alpha", "  Zeta"}));
  EXPECT_TRUE(ScreenMenuTexts(form->FileMenu()).isEmpty());
}

TEST_F(MainForm, WizardPanelHidesWhenEveryConditionIsSatisfied)
{
  for (auto &condition : manager.Conditions)
    condition->Satisfied = true;
  // A satisfied condition's label is struck out, and once all are satisfied the panel hides.
  form->UpdateSetupWizardTimerTimer(true);
  EXPECT_TRUE(form->SetupWizardPanel()->isHidden());
  EXPECT_TRUE(form->WizardLabels().at(0)->font().strikeOut());

  manager.Conditions[1]->Satisfied = false;
  // With false the tick only refreshes, and a hidden panel stays hidden; only a call with true
  // shows it again.
  form->UpdateSetupWizardTimerTimer(false);
  EXPECT_TRUE(form->SetupWizardPanel()->isHidden()) << "a timer tick does not show a hidden panel";
  form->UpdateSetupWizardTimerTimer(true);
  EXPECT_FALSE(form->SetupWizardPanel()->isHidden());
  // The button hides the panel even while a condition is still unmet.
  form->KivSpeedButton1Click();
  EXPECT_TRUE(form->SetupWizardPanel()->isHidden());
}

TEST_F(MainForm, AddLabelRefusesANegativeIndex)
{
  EXPECT_EQ(ErrorOf([&] { form->AddLabel(-1); }), "Internal Error: AddLabel, Index must not be less than zero.");
}

TEST_F(MainForm, AuditCommandOnlyForTheAuditorLoginSpelledExactly)
{
  // The match is case-sensitive: the same name in other letter case does not show the command.
  for (const auto &[user, visible] : std::vector<std::pair<QString, bool>>{{"xtmob-hfqtsta", true}, {"XTMOB-hfqtsta", false}, {"anna", false}}) {
    manager.User = user;
    // The visibility is read again only when UpdateActions runs, so it follows each change of
    // user.
    form->UpdateActions();
    EXPECT_EQ(form->FileAuditAction()->isVisible(), visible) << user.toStdString();
  }
}

TEST_F(MainForm, LeftPanelEdgeDragsDownToFivePixels)
{
  QWidget *panel = form->LeftPanel();
  auto send = [&](QEvent::Type type, int x) {
    QMouseEvent event(type, QPointF(x, 10), panel->mapToGlobal(QPointF(x, 10)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &event);
  };
  form->show();
  // The press lands 2 pixels inside the right edge, and from then on the width follows the mouse x
  // plus those 2 pixels.
  send(QEvent::MouseButtonPress, panel->width() - 2);
  // Here -40 + 2 = -38, which is clamped up to the 5-pixel minimum.
  send(QEvent::MouseMove, -40);
  EXPECT_EQ(panel->width(), 5);
  // Here 97 + 2 = 99.
  send(QEvent::MouseMove, 97);
  EXPECT_EQ(panel->width(), 99);
  send(QEvent::MouseButtonRelease, 97);
}

// A screen with two status panels that may refuse to close.
class TwoPanelScreen : public TKivMdiChildForm
{
public:
  TwoPanelScreen()
  {
    ChildStatusBar()->AddPanel(60, "one");
    ChildStatusBar()->AddPanel(70, "two");
    // Called after the panels are added, so that the form records them before it is docked.
    UpdateStatusBarBookkeeping();
  }
  bool MayClose = true;

protected:
  bool CloseQuery() override { return MayClose; }
};

QStringList PanelTexts(TKivStatusBar *bar)
{
  QStringList texts;
  for (int i = 0; i < bar->PanelCount(); ++i)
    texts << bar->PanelText(i);
  return texts;
}

TEST_F(MainForm, MaximisedChildMergesItsPanelsAndRestoringGivesThemBack)
{
  form->show();
  QPointer<TwoPanelScreen> screen;
  ASSERT_TRUE(ShowOrCreateMdiChild(screen));
  form->MdiArea()->setActiveSubWindow(screen->SubWindow());
  EXPECT_TRUE(screen->Docked());
  // The main bar has four panels, and the docked child's two go in before the last one: 3 + 2 + 1
  // = 6, which puts the 70-wide panel at index 4.
  EXPECT_EQ(PanelTexts(form->StatusBar()), QStringList({"(local)", "Charity", "anna", "one", "two", "(background)"}));
  EXPECT_EQ(form->StatusBar()->PanelWidth(4), 70);

  screen->MDIChild_UpdateMdiDockState(true);
  EXPECT_EQ(form->StatusBar()->PanelCount(), 6) << "docking twice changes nothing";

  // Child panel 0 is main panel 3 while docked, and the text is copied only when
  // MDIChild_UpdateStatusBar is called for it.
  screen->ChildStatusBar()->SetPanelText(0, "uno");
  screen->MDIChild_UpdateStatusBar(0);
  EXPECT_EQ(form->StatusBar()->PanelText(3), "uno");

  // Restoring the child undocks it and takes its panels back out of the main bar.
  screen->SubWindow()->showNormal();
  EXPECT_FALSE(screen->Docked());
  EXPECT_EQ(PanelTexts(form->StatusBar()), QStringList({"(local)", "Charity", "anna", "(background)"}));
}

TEST_F(MainForm, OpeningAnOpenScreenBringsTheSameWindowForward)
{
  form->show();
  QPointer<TwoPanelScreen> first, second;
  ASSERT_TRUE(ShowOrCreateMdiChild(first));
  ASSERT_TRUE(ShowOrCreateMdiChild(second));
  EXPECT_EQ(form->MdiArea()->activeSubWindow(), second->SubWindow());
  TwoPanelScreen *original = first;
  // False means no new window: the existing one in the holder is brought forward and the holder is
  // left as it was.
  EXPECT_FALSE(ShowOrCreateMdiChild(first));
  EXPECT_EQ(first.data(), original);
  EXPECT_EQ(form->MdiArea()->activeSubWindow(), first->SubWindow());

  first->SubWindow()->close();
  // A closed sub-window is deleted later, so the posted deletions are run before the holder is
  // checked for null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull()) << "a closed screen clears its holder";
  EXPECT_TRUE(ShowOrCreateMdiChild(first));
}

TEST_F(MainForm, ChildThatRefusesToCloseCancelsLogoutAndExit)
{
  form->show();
  QPointer<TwoPanelScreen> screen;
  ShowOrCreateMdiChild(screen);
  screen->MayClose = false;

  // The fake fires the before-logout link while still logged in, so the abort thrown from the
  // refusing child leaves it logged in.
  EXPECT_THROW(manager.Logout(), EKivAbort);
  EXPECT_TRUE(manager.LoggedIn);
  EXPECT_FALSE(form->close());
  EXPECT_FALSE(screen.isNull());

  screen->MayClose = true;
  // Once closing is allowed, logging out closes the screen and empties the tree, since a
  // logged-out manager returns no screens.
  manager.Logout();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(screen.isNull()) << "logging out closes the screens";
  EXPECT_TRUE(TreeTexts(form->ScreenView()).isEmpty());
}

TEST_F(MainForm, MainWindowWaitsForTheOtherTaskBarWindows)
{
  form->show();
  auto *editor = new TKivFormLX;
  editor->SetTaskBarButton(true);
  editor->show();
  QPointer<TVantoMainForm> watch = form.get();

  // Closing is refused while another task-bar window is open; the main window only hides.
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isHidden()) << "the main window hides while another task-bar window is open";
  delete editor;
  EXPECT_TRUE(form->isHidden());
  // Deleting the editor takes it off the list, and the main window stays hidden rather than coming
  // back.
  EXPECT_EQ(TKivFormLX::TaskBarForms().size(), 1) << "the other window left the list";
}

TEST(FormFamily, GuardsRefuseTaskBarButtonsOnMdiChildren)
{
  struct Case {
    std::function<void()> call;
    const char *message;
  };
  TKivFormLX child, topLevel, plain;
  child.SetFormStyle(fsMDIChild);
  topLevel.SetTaskBarButton(true);
  const Case cases[] = {
      {[&] { child.SetTaskBarButton(true); }, "A MDI child or a contained form can not have its own task bar button."},
      {[&] { topLevel.SetFormStyle(fsMDIChild); }, "Internal Error: An MDI child form can not have a taskbar button."},
      {[&] { plain.MDIChild_UpdateMdiDockState(true); }, "Internal Error: MDIChild_UpdateMdiDockState can only be called from MDI child forms."},
      {[&] { plain.MDIChild_UpdateStatusBar(0); }, "Internal Error: MDIChild_UpdateStatusBar can only be called from MDI child forms."},
  };
  // Each guard throws its message, and the checks below show that the refused change left the
  // form's state as it was.
  for (const Case &c : cases)
    EXPECT_EQ(ErrorOf(c.call), c.message);
  EXPECT_FALSE(child.TaskBarButton());
  EXPECT_EQ(topLevel.FormStyle(), fsNormal);
}

} // namespace
