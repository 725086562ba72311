/*
 * Drives the table lookup combo box, which lists a list table's Description values and follows and
 * writes the data set's GenderID field. The fixture binds it to the fixture's gender list table
 * and people data set. The tests cover the optional null item, writing values, following changes
 * to the list table, searching by typing, and the list-table variant, which refuses a table
 * without IListTable.
 */
#include "KivVCL/Widgets/KivTableLookupComboBox.h"
#include "KivVCL/Widgets/ListTableDBLookupComboBox.h"
#include "tests/KivVCL/LookupComboFixture.h"
#include "tests/support/ErrorOf.h"

#include <QKeyEvent>

namespace {

class TableLookupCombo : public LookupComboFixture
{
protected:
  void SetUp() override
  {
    LookupComboFixture::SetUp();
    combo = new TKivTableLookupComboBox(&form);
    combo->SetListTable(&gender);
    combo->SetListField("Description");
    combo->SetDataSet(&people);
    combo->SetDataField("GenderID");
  }
  // Reads the drop-down's texts in display order, including any null item.
  QStringList Items() const
  {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
      items << combo->itemText(i);
    return items;
  }
  // The user picks item Index from the drop-down.
  void Choose(int index)
  {
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, the signal for a user's pick, so it is emitted by
    // hand to make the combo write to the data set.
    Q_EMIT combo->activated(index);
  }

  TKivTableLookupComboBox *combo;
};

TEST_F(TableLookupCombo, NullTextIsTheFirstItemAndStandsForNull)
{
  combo->SetNullText("(none)");
  // The null item comes first, ahead of the descriptions in alphabetical order.
  EXPECT_EQ(Items(), QStringList({"(none)", "female", "male", "unknown"}));
  EXPECT_EQ(combo->currentText(), "male");
  // The first people row has GenderID 20, shown as male.
  EXPECT_EQ(combo->Value(), QVariant(20));

  people.Next();  // a row whose GenderID is Null
  EXPECT_EQ(combo->currentText(), "(none)");
  EXPECT_TRUE(combo->Value().isNull());

  people.First();
  Choose(0);
  EXPECT_TRUE(Stored("GenderID").isNull()) << "choosing the NullText item writes Null";
  Choose(1);
  EXPECT_EQ(Stored("GenderID"), QVariant(10));
}

TEST_F(TableLookupCombo, TheNullItemIsAddedOnlyForANewText)
{
  const struct {
    const char *nullText;
    QStringList items;
  } cases[] = {
      {"", {"female", "male", "unknown"}},
      {"male", {"female", "male", "unknown"}},  // an item already has the text: no extra item
      {"-", {"-", "female", "male", "unknown"}},
  };
  for (const auto &c : cases) {
    combo->SetNullText(c.nullText);
    EXPECT_EQ(Items(), c.items) << c.nullText;
    combo->SetValue(QVariant());
    // Only when an extra item was added (four items) does Null select it, at index 0; otherwise
    // Null selects nothing, index -1.
    EXPECT_EQ(combo->currentIndex(), c.items.size() == 4 ? 0 : -1) << "Null with NullText " << c.nullText;
    EXPECT_TRUE(combo->Value().isNull());
  }
}

TEST_F(TableLookupCombo, WritingAValueSelectsItsItemAndIgnoresOtherKinds)
{
  combo->SetValue(30);
  EXPECT_EQ(combo->currentText(), "unknown");
  // A string is ignored even when its text is an existing ID.
  combo->SetValue(QString("10"));  // not an integer: ignored
  EXPECT_EQ(combo->currentText(), "unknown");
  combo->SetValue(99);  // no such ID: nothing selected
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_TRUE(combo->Value().isNull());
}

TEST_F(TableLookupCombo, FollowsTheListTable)
{
  gender.AddItem(15, "diverse");
  EXPECT_EQ(Items(), QStringList({"diverse", "female", "male", "unknown"}));
  EXPECT_EQ(combo->currentText(), "male") << "the value stays selected";

  // Closing the list table empties the list; reopening refills it and reselects the current
  // record's value.
  gender.Close();
  EXPECT_TRUE(Items().isEmpty());
  gender.Open();
  EXPECT_EQ(combo->currentText(), "male");
}

TEST_F(TableLookupCombo, TypingSearchesTheList)
{
  // Typing 'u' selects the first item starting with it and, like a pick, writes its ID 30.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, "u");
  QApplication::sendEvent(combo, &press);
  EXPECT_EQ(combo->currentText(), "unknown");
  EXPECT_EQ(Stored("GenderID"), QVariant(30));
}

TEST_F(TableLookupCombo, AListTableComboListsDescriptionsAndNeedsAListTable)
{
  auto *list = new TListTableDBLookupComboBox(&form);
  // The list-table combo defaults its list field to Description, so no SetListField call follows.
  EXPECT_EQ(list->ListField(), "Description");
  TVantoTable plain(tiCurrency);
  EXPECT_EQ(ErrorOf([&] { list->SetListTable(&plain); }), "Internal Error: ListTable must support IListTable.");
  list->SetNullText("(none)");
  list->SetListTable(&gender);
  list->SetDataSet(&people);
  list->SetDataField("GenderID");
  QStringList items;
  for (int i = 0; i < list->count(); ++i)
    items << list->itemText(i);
  EXPECT_EQ(items, QStringList({"(none)", "female", "male", "unknown"}));
  EXPECT_EQ(list->Value(), QVariant(20));
}

} // namespace
