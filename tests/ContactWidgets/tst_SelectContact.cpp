#include "Contact/VantoContact.h"
#include "Contact/Widgets/VantoSelectContactFrm.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/UserEvents.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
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
    for (int row = 0; row < form.ResultList()->topLevelItemCount(); ++row)
      ids << form.ResultList()->topLevelItem(row)->text(1).toInt();
    return ids;
  }

  TestDatabase db{TestSchema::Modules};
  TVantoConnection connection;
  QTemporaryDir cacheRoot;
  TVantoContactModule module{cacheRoot.path()};
};

TEST_F(SelectContact, TypingSearchesOnceTheTextRestsAndListsTheBestFirst)
{
  TVantoSelectContactForm form(&module.ContactCache());
  EXPECT_EQ(form.windowTitle(), "Please Select a Contact...");
  form.NameEdit()->setText("designee");
  EXPECT_EQ(form.SearchCount(), 0); // not at once: the text must rest first
  ASSERT_TRUE(RunEventsUntil([&] { return form.SearchCount() == 1; }));
  EXPECT_EQ(Listed(form), QList<int>({3, 4, 1, 2})); // DONOR shares the D
  EXPECT_EQ(form.ResultList()->topLevelItem(0)->text(0), "100");
  EXPECT_EQ(form.SelectedContactID(), 3);

  // The cursor keys typed in a box move in the list.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(form.NameEdit(), &down);
  EXPECT_EQ(form.SelectedContactID(), 4);

  form.NameEdit()->setText("general designee");
  form.NarrowCheck()->setChecked(true);
  ASSERT_TRUE(RunEventsUntil([&] { return Listed(form) == QList<int>{3}; }));

  form.NameEdit()->setText("--- !!");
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
  EXPECT_EQ(PickContact(module.ContactCache(), "Choose a donor", "donor", {1}), 2);

  QTimer::singleShot(0, [] { qobject_cast<TVantoSelectContactForm *>(QApplication::activeModalWidget())->CancelBtn()->click(); });
  EXPECT_EQ(PickContact(module.ContactCache(), {}, "donor", {}), 0);
}

} // namespace
