/*
 * Tests the contact selection dialog. Typed text starts a search of the module's contact cache
 * only after the text has rested; results are listed best first, with the ContactID in column 1.
 * The view or edit, new and delete actions follow the session's rights, and view or edit and new
 * appear only once a contact window is installed. It also tests PickContact, the duplicate alert
 * from FindDuplicateContact and the rank thresholds of the row icons. The fixture opens a test
 * database with the module schema and connects the module; the module's cache lives under a
 * temporary folder.
 */
#include "../Contact/ContactTestSupport.h"
#include "Contact/VantoContact.h"
#include "Contact/VantoContactLiveSearch.h"
#include "Contact/VantoContactScreens.h"
#include "Contact/Widgets/VantoContactWidgets.h"
#include "Contact/Widgets/VantoSelectContactFrm.h"
#include "KivGCM/KivGCMAddressBlock.h"
#include "KivGCM/KivGCMNameRec.h"
#include "KivVCL/KivQuery.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestSecurityManager.h"
#include "tests/support/UserEvents.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class SelectContact : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db.Open(connection);
    module.Connect(&connection);
  }
  void TearDown() override { module.Disconnect(); }
  // The ContactIDs listed, in order.
  static QList<int> Listed(const TVantoSelectContactForm &form)
  {
    QList<int> ids;
    // Column 1 holds the ContactID as text.
    for (int row = 0; row < form.ResultList()->topLevelItemCount(); ++row)
      ids << form.ResultList()->topLevelItem(row)->text(1).toInt();
    return ids;
  }

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  // Declared before module because members are built in declaration order, so the folder exists
  // when the module takes its path.
  QTemporaryDir cacheRoot;
  TVantoContactModule module{cacheRoot.path()};
};

TEST_F(SelectContact, TypingSearchesOnceTheTextRestsAndListsTheBestFirst)
{
  TVantoSelectContactForm form(&module.ContactCache());
  EXPECT_EQ(form.windowTitle(), "Please Select a Contact...");
  form.NameEdit()->setText("designee");
  // Setting the text alone runs no search; the search waits for the text to rest.
  EXPECT_EQ(form.SearchCount(), 0); // not at once: the text must rest first
  // Events are run until the first search has happened.
  ASSERT_TRUE(RunEventsUntil([&] { return form.SearchCount() == 1; }));
  EXPECT_EQ(Listed(form), QList<int>({3, 4, 1, 2})); // DONOR shares the D
  EXPECT_EQ(form.ResultList()->topLevelItem(0)->text(0), "100");
  EXPECT_EQ(form.SelectedContactID(), 3);

  // The cursor keys typed in a box move in the list.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  // A Down key sent to the name box moves the selection from 3 to 4.
  QCoreApplication::sendEvent(form.NameEdit(), &down);
  EXPECT_EQ(form.SelectedContactID(), 4);

  form.NameEdit()->setText("general designee");
  form.NarrowCheck()->setChecked(true);
  // With the narrow check on, only contact 3 is listed.
  ASSERT_TRUE(RunEventsUntil([&] { return Listed(form) == QList<int>{3}; }));

  form.NameEdit()->setText("--- !!");
  // Text with no letters or digits lists nothing.
  ASSERT_TRUE(RunEventsUntil([&] { return Listed(form).isEmpty(); }));
}

TEST_F(SelectContact, PickAnswersTheChosenContactWithoutTheExcludedOnes)
{
  QTimer::singleShot(0, [] {
    auto *form = qobject_cast<TVantoSelectContactForm *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Choose a donor");
    form->OKBtn()->click();
  });
  // Contact 1 is excluded, so OK answers the first listed contact, 2.
  EXPECT_EQ(PickContact(module.ContactCache(), "Choose a donor", "donor", {1}), 2);

  QTimer::singleShot(0, [] { qobject_cast<TVantoSelectContactForm *>(QApplication::activeModalWidget())->CancelBtn()->click(); });
  // Cancel answers 0.
  EXPECT_EQ(PickContact(module.ContactCache(), {}, "donor", {}), 0);
}

} // namespace

namespace {

TEST(ContactLiveSearch, RankLevelsOfTheRowIcons)
{
  // Ranks of 75 and over give level 0, 50 to 74 give level 1, and below 50 give level 2.
  const std::pair<int, int> cases[] = {{100, 0}, {75, 0}, {74, 1}, {50, 1}, {49, 2}, {0, 2}};
  for (const auto &[rank, level] : cases)
    EXPECT_EQ(VantoContactLiveSearch::RankLevel(rank), level) << rank;
}

TEST_F(SelectContact, ActionsFollowTheRightsAndNeedTheContactWindowToShowContacts)
{
  TVantoSelectContactForm form(&module.ContactCache());
  form.SetContactModule(&module);
  form.NameEdit()->setText("designee");
  // SearchNow runs the search at once without waiting for the text to rest.
  form.SearchNow(false);
  ASSERT_EQ(form.SelectedContactID(), 3);
  EXPECT_FALSE(form.ResultList()->topLevelItem(0)->icon(0).isNull());

  TestSecurityManager session;
  form.UpdateActions();
  // Without a contact window, edit and new are hidden; delete is shown but disabled without the
  // right.
  EXPECT_FALSE(form.EditContactAction()->isVisible()); // no contact window yet
  EXPECT_FALSE(form.NewContactAction()->isVisible());
  EXPECT_TRUE(form.DeleteAction()->isVisible());
  EXPECT_FALSE(form.DeleteAction()->isEnabled());

  QList<QList<int>> shown;
  // The contact window is a callback; here it records each list of IDs it is asked to show.
  module.SetContactWindow([&shown](const QList<int> &contactIDs) { shown << contactIDs; });
  session.Allowed = {"Contact.View", "Contact.Delete"};
  form.UpdateActions();
  // With only the view right, the action reads View Contact.
  EXPECT_EQ(form.EditContactAction()->text(), "View Contact");
  EXPECT_TRUE(form.EditContactAction()->isEnabled());
  EXPECT_TRUE(form.NewContactAction()->isVisible());
  // New is shown but stays disabled without Contact.New.
  EXPECT_FALSE(form.NewContactAction()->isEnabled());
  EXPECT_TRUE(form.DeleteAction()->isEnabled());
  form.EditContactAction()->trigger();
  EXPECT_EQ(shown, QList<QList<int>>{{3}});

  session.Allowed += {"Contact.Edit", "Contact.New"};
  form.UpdateActions();
  EXPECT_EQ(form.EditContactAction()->text(), "Edit Contact");
  form.NewContactAction()->trigger();
  // New opens the contact window with an empty ID list.
  EXPECT_EQ(shown.last(), QList<int>{});

  form.ResultList()->setCurrentItem(nullptr);
  // With no current row, edit and delete are disabled.
  EXPECT_FALSE(form.EditContactAction()->isEnabled());
  EXPECT_FALSE(form.DeleteAction()->isEnabled());
  form.HideNewAndDelete();
  EXPECT_FALSE(form.NewContactAction()->isVisible());
  EXPECT_FALSE(form.DeleteAction()->isVisible());
}

TEST_F(SelectContact, DeleteAsksTheUserAndSearchesAgainWithoutTheContact)
{
  TVantoContactWidgets widgets(module);
  ScriptedPrompter prompter;
  // A distinct contact is inserted so the search finds just one clear match.
  InsertContact(connection, 20004, {{"GivenName", "Zora"}, {"FamilyName", "Quill"}, {"FileAs", "Quill, Zora"}});
  const TestSecurityManager session({"Contact.Delete"});
  TVantoSelectContactForm form(&module.ContactCache());
  form.SetContactModule(&module);
  form.NameEdit()->setText("quill");
  form.SearchNow(true);
  ASSERT_EQ(form.SelectedContactID(), 20004);

  RecordingUi ui;
  prompter.answers = {QMessageBox::No};
  form.DeleteAction()->trigger();
  // A No ends the deletion without an error, and the contact stays first in the list.
  EXPECT_TRUE(ui.errors.isEmpty()) << "a No ends the deletion silently";
  EXPECT_EQ(Listed(form).first(), 20004);
  prompter.answers = {QMessageBox::Yes};
  form.DeleteAction()->trigger();
  // The question names the FileAs text and the ID and was asked once for each attempt.
  EXPECT_EQ(prompter.questions, QStringList(2, "Are you sure you want to delete Quill, Zora (20004)?"));
  EXPECT_FALSE(Listed(form).contains(20004));
  // The row is gone from the database, not only from the list.
  EXPECT_EQ(QueryOptionalValue(connection, "SELECT count(*) FROM Contact WHERE ContactID = 20004", 0).toInt(), 0);
}

TEST_F(SelectContact, LikelyDuplicatesAreShownWithoutTheSearchBoxesAndOkAnswersTheChosenContact)
{
  TVantoContactWidgets widgets(module);
  TNameRec name;
  name.GivenName = "General";
  name.FamilyName = "Designee";
  bool seen = false;
  // FindDuplicateContact shows a modal dialog, so the timer checks it from inside the modal loop.
  QTimer::singleShot(0, [&seen] {
    auto *form = qobject_cast<TVantoSelectContactForm *>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Potential duplicate alert.");
    EXPECT_TRUE(form->ExplanationLabel()->isVisible());
    EXPECT_FALSE(form->NameEdit()->isVisible());
    EXPECT_FALSE(form->DeleteAction()->isVisible());
    EXPECT_EQ(Listed(*form).first(), 3);
    seen = true;
    form->OKBtn()->click();
  });
  EXPECT_EQ(module.FindDuplicateContact(name, {}), 3);
  EXPECT_TRUE(seen);

  // A name with no likely match returns 0 without showing any dialog.
  name.GivenName = "Zed"; // no longer likely: no window
  name.FamilyName = "Zulu";
  EXPECT_EQ(module.FindDuplicateContact(name, {}), 0);
}

} // namespace
