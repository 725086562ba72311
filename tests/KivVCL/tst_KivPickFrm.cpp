/*
 * Drives the modal pick-list editor, TKivPickForm, through its three entry points and through its
 * add, modify and delete actions. A test queues a script with WhenShown before the blocking call.
 * The script inspects the visible form and closes it with BitBtn4, which accepts, or BitBtn5,
 * which cancels. The prompts for add, modify and delete are answered from ScriptedPrompter's
 * queued texts and answers, and the prompter records what was asked. Tests that build a form
 * directly need no script, because actions are triggered without showing the form.
 */
#include "KivVCL/Widgets/KivPickFrm.h"
#include "KivVCL/Widgets/KivWidgetPickList.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Readable failure messages for list entries.
static void PrintTo(const TKivStringItem &item, std::ostream *os)
{
  *os << item.Text.toStdString() << '#' << (item.ID ? std::to_string(*item.ID) : std::string("none"));
}

namespace {

class PickForm : public testing::Test
{
protected:
  // Runs Script on the editor once it is up; the script closes it.
  static void WhenShown(std::function<void(TKivPickForm &)> script)
  {
    // A zero timer fires only once the blocking call runs its event loop, so the script runs while
    // the dialog is up. Only the first visible TKivPickForm gets the script.
    QTimer::singleShot(0, [script] {
      for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TKivPickForm *>(window); form && form->isVisible())
          return script(*form);
      ADD_FAILURE() << "the editor is not shown";
    });
  }
  static QString Selected(TKivPickForm &form) { return form.SelectedItem() ? form.SelectedItem()->text() : QString("<none>"); }

  ScriptedPrompter prompter;
  // The IDs are out of order and "chf" is lower case, so tests can see a sort that ignores case
  // and keeps each ID with its text.
  TKivStringItems list{{"USD", 2}, {"EUR", 1}, {"chf", 3}};
};

// With no caption the title is "Choose one...", and the current text "USD" starts selected.
TEST_F(PickForm, PickFromListSelectsCurrentAndGivesTheChosenText)
{
  QString chosen;
  WhenShown([](TKivPickForm &form) {
    EXPECT_EQ(form.windowTitle(), "Choose one...");
    EXPECT_EQ(Selected(form), "USD");
    form.SelectText("EUR");
    form.BitBtn4->click();
  });
  PickFromList(list, "USD", chosen);
  EXPECT_EQ(chosen, "EUR");
  // The list comes back sorted without regard to case, IDs kept.
  EXPECT_EQ(list, TKivStringItems({{"chf", 3}, {"EUR", 1}, {"USD", 2}}));
}

// The added "CAD" has no ID and becomes the selection. Cancelling still returns the list with the
// addition, but chosen stays "USD". The prompter records title, label and default text.
TEST_F(PickForm, PickFromListCancelledAfterAnAddKeepsCurrentButReturnsTheAddition)
{
  prompter.texts = {QString("CAD")};
  QString chosen;
  WhenShown([](TKivPickForm &form) {
    form.AddAction->trigger();
    EXPECT_EQ(Selected(form), "CAD");
    form.BitBtn5->click();
  });
  PickFromList(list, "USD", chosen);
  EXPECT_EQ(chosen, "USD");
  EXPECT_EQ(list, TKivStringItems({{"CAD", std::nullopt}, {"chf", 3}, {"EUR", 1}, {"USD", 2}}));
  ASSERT_EQ(prompter.inputs.size(), 1);
  EXPECT_EQ(prompter.inputs[0], QStringList({"Add an item.", "Enter the new item:", ""}));
}

// When the current text is not in the list, nothing is selected, and accepting hands back the
// current text unchanged.
TEST_F(PickForm, PickFromListWithoutASelectionGivesCurrent)
{
  QString chosen;
  WhenShown([](TKivPickForm &form) {
    EXPECT_EQ(Selected(form), "<none>");  // Current is not in the list
    form.BitBtn4->click();
  });
  PickFromList(list, "GBP", chosen);
  EXPECT_EQ(chosen, "GBP");
}

// With nothing selected, modify, delete and BitBtn3 are disabled. An empty caption falls back to
// the default title, and the result says whether the dialog was accepted.
TEST_F(PickForm, EditListDialogSelectsNothingAndAnswersOk)
{
  const struct {
    QString caption;
    bool ok;
    QString expectedTitle;
  } cases[] = {{"Payment Types", true, "Payment Types"}, {"", false, "Choose one..."}};
  for (const auto &c : cases) {
    // Capturing c by reference holds because the script runs before EditListDialog returns.
    WhenShown([&c](TKivPickForm &form) {
      EXPECT_EQ(form.windowTitle(), c.expectedTitle);
      EXPECT_EQ(Selected(form), "<none>");
      EXPECT_FALSE(form.ModifyAction->isEnabled());
      EXPECT_FALSE(form.DeleteAction->isEnabled());
      EXPECT_FALSE(form.BitBtn3->isEnabled());
      (c.ok ? form.BitBtn4 : form.BitBtn5)->click();
    });
    EXPECT_EQ(EditListDialog(list, c.caption), c.ok);
  }
}

// After the sort, row 0 is "chf", so the double click chooses "chf" and Execute returns true.
TEST_F(PickForm, ThePickListInterfaceRunsTheEditor)
{
  TKivWidgetPickList pickList;
  QString selected = "EUR";
  WhenShown([](TKivPickForm &form) {
    EXPECT_EQ(form.windowTitle(), "Designees");
    EXPECT_EQ(Selected(form), "EUR");
    form.ListBox1->setCurrentRow(0);  // the first click of a double click selects
    Q_EMIT form.ListBox1->itemDoubleClicked(form.ListBox1->item(0));
  });
  EXPECT_TRUE(pickList.Execute("Designees", list, selected));
  EXPECT_EQ(selected, "chf");
}

// std::nullopt stands for a cancelled prompt and an empty QString for an empty entry. Neither adds
// an item.
TEST_F(PickForm, AddIgnoresACancelledOrEmptyInput)
{
  prompter.texts = {std::nullopt, QString()};
  TKivPickForm form;
  form.SetItems(list);
  form.AddAction->trigger();
  form.AddAction->trigger();
  EXPECT_EQ(form.Items().size(), 3);
}

// The prompt offers the current text. The renamed item keeps ID 2 and is sorted again, so "Dollar"
// falls between "chf" and "EUR". An empty name is accepted and sorts first.
TEST_F(PickForm, ModifyRenamesTheSelectedItemAndKeepsItsID)
{
  prompter.texts = {QString("Dollar"), QString(), std::nullopt};
  TKivPickForm form;
  form.SetItems(list);
  form.SelectText("USD");
  EXPECT_TRUE(form.ModifyAction->isEnabled());
  form.ModifyAction->trigger();
  EXPECT_EQ(prompter.inputs.at(0), QStringList({"Modify an item.", "Modify this item:", "USD"}));
  EXPECT_EQ(form.Items(), TKivStringItems({{"chf", 3}, {"Dollar", 2}, {"EUR", 1}}));
  EXPECT_EQ(Selected(form), "Dollar");

  form.ModifyAction->trigger();  // an empty text is taken too
  EXPECT_EQ(form.Items(), TKivStringItems({{"", 2}, {"chf", 3}, {"EUR", 1}}));
  form.ModifyAction->trigger();  // cancelled: unchanged
  EXPECT_EQ(form.Items(), TKivStringItems({{"", 2}, {"chf", 3}, {"EUR", 1}}));
}

// Each case uses a fresh form with "EUR" selected, so only Yes removes an item. The prompter
// collects one question per case, three in all, each offering Yes, No and Cancel.
TEST_F(PickForm, DeleteAsksAndDeletesOnlyOnYes)
{
  const struct {
    QMessageBox::StandardButton answer;
    qsizetype remaining;
  } cases[] = {{QMessageBox::No, 3}, {QMessageBox::Cancel, 3}, {QMessageBox::Yes, 2}};
  for (const auto &c : cases) {
    prompter.answers = {c.answer};
    TKivPickForm form;
    form.SetItems(list);
    form.SelectText("EUR");
    form.DeleteAction->trigger();
    EXPECT_EQ(form.Items().size(), c.remaining) << "answer " << c.answer;
  }
  EXPECT_EQ(prompter.questions, QStringList(3, "Do you want to delete this item?"));
  EXPECT_EQ(prompter.questionButtons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

} // namespace
