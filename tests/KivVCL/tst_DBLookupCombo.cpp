/*
 * Tests the data-aware lookup combo box on the fixture's currency list and people dataset.
 * People's CurrencyID holds the key, and the combo shows the matching currency row's list text.
 * The tests cover showing the text, drawing two list fields in columns, writing the key when the
 * user chooses or types, resolving a partial text on leaving or Escape, the null-value key,
 * read-only mode, and following edits made to the currency rows. The helpers send synthetic
 * focus-out and key events straight to the combo.
 */
#include "KivVCL/Widgets/CoolComboItemDelegate.h"
#include "KivVCL/Widgets/KivDBLookupComboBoxEx.h"
#include "tests/KivVCL/LookupComboFixture.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

// A lookup combo box on Currency ("Code;Description") writing CurrencyID of people.
class DBLookupCombo : public LookupComboFixture
{
protected:
  void SetUp() override
  {
    LookupComboFixture::SetUp();
    // The list side (source, key field, list fields) describes the items; the data side (dataset
    // and field) is where the chosen key is written.
    combo = new TKivDBLookupComboBoxEx(&form);
    combo->setGeometry(10, 10, 80, 24);
    combo->SetListSource(&currency);
    combo->SetKeyField("CurrencyID");
    combo->SetListField("Code;Description");
    combo->SetDataSet(&people);
    combo->SetDataField("CurrencyID");
  }
  QStringList Items() const
  {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
      items << combo->itemText(i);
    return items;
  }
  // Sets the text directly, without key events; the text change alone writes the key, as
  // ChoosingWritesTheKey shows.
  void Type(const QString &text) { combo->lineEdit()->setText(text); }
  // Tab is the default reason; a popup reason is handled differently, as the end of the
  // partial-text test shows.
  void Leave(Qt::FocusReason reason = Qt::TabFocusReason)
  {
    QFocusEvent focus(QEvent::FocusOut, reason);
    QApplication::sendEvent(combo, &focus);
  }
  bool Press(QKeyCombination key)
  {
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(combo, &press);
    // Reports whether the combo accepted, that is consumed, the key.
    return press.isAccepted();
  }
  int TextWidth(const QString &text) const { return combo->fontMetrics().horizontalAdvance(text); }

  TKivDBLookupComboBoxEx *combo;
};

TEST_F(DBLookupCombo, ShowsTheListTextOfTheKey)
{
  // The first person's CurrencyID is 3, shown as GBP at index 2 of the list.
  EXPECT_EQ(Items(), QStringList({"CHF", "EUR", "GBP"}));
  EXPECT_EQ(combo->currentText(), "GBP");
  EXPECT_EQ(combo->RememberedIndex(), 2);
  people.Next();  // CurrencyID is Null
  EXPECT_EQ(combo->currentText(), "");
  EXPECT_EQ(combo->currentIndex(), -1);

  // The list text now comes from the second list field, the description.
  combo->SetListFieldIndex(1);  // the description gives the text
  people.First();
  EXPECT_EQ(Items(), QStringList({"Swiss Franc", "Euro", "Pound"}));
  EXPECT_EQ(combo->currentText(), "Pound");
  // An index past the list fields falls back to field 0.
  combo->SetListFieldIndex(7);  // out of range: the first list field
  EXPECT_EQ(combo->currentText(), "GBP");
}

TEST_F(DBLookupCombo, TwoListFieldsAreDrawnInColumns)
{
  ASSERT_NE(dynamic_cast<TCoolComboItemDelegate *>(combo->view()->itemDelegate()), nullptr);
  EXPECT_EQ(combo->ColumnTexts(0), QStringList({"CHF", "Swiss Franc"}));
  const QList<int> widths = combo->ColumnWidths();
  ASSERT_EQ(widths.size(), 2);
  // Each column is its widest text plus 6, but never less than 30.
  EXPECT_EQ(widths[0], std::max({30, TextWidth("CHF") + 6, TextWidth("EUR") + 6, TextWidth("GBP") + 6}));
  EXPECT_EQ(widths[1], std::max({30, TextWidth("Swiss Franc") + 6, TextWidth("Euro") + 6, TextWidth("Pound") + 6}));
  combo->showPopup();
  EXPECT_GE(combo->view()->width(), widths[0] + widths[1]) << "the list is at least as wide as the columns";
  combo->hidePopup();

  // The columns are separated by a grey line, as in the code combo box.
  QStyleOptionViewItem option;
  option.initFrom(combo->view());
  option.rect = QRect(0, 0, 200, 20);
  option.state = QStyle::State_Enabled;
  QImage image(200, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  combo->view()->itemDelegate()->paint(&painter, option, combo->model()->index(0, 0));
  // Samples one pixel in the row's middle near the first column's right edge and expects mid-grey,
  // the line between the columns.
  EXPECT_EQ(image.pixelColor(2 + widths[0] - 3, 10), QColor(128, 128, 128));

  // With a single list field the column delegate is removed.
  combo->SetListField("Code");  // one list field: drawn as a plain list
  EXPECT_EQ(dynamic_cast<TCoolComboItemDelegate *>(combo->view()->itemDelegate()), nullptr);
}

TEST_F(DBLookupCombo, ChoosingWritesTheKeyAndAnUnknownTextClearsIt)
{
  combo->setCurrentIndex(1);
  Q_EMIT combo->activated(1);
  // EUR's key is 1; choosing also moves the currency dataset to the chosen row.
  EXPECT_EQ(Stored("CurrencyID"), QVariant(1));
  EXPECT_EQ(currency.FieldByName("Code").AsString(), "EUR") << "the list moved to the chosen row";

  // An exact item text writes its key (CHF is 2). A text that is no item writes Null but stays in
  // the box.
  Type("CHF");
  EXPECT_EQ(Stored("CurrencyID"), QVariant(2));
  Type("CH");
  EXPECT_TRUE(Stored("CurrencyID").isNull());
  EXPECT_EQ(combo->currentText(), "CH") << "the typed text stays";
}

// Leaving, or pressing Escape, with a text that is no item picks the first item that
// begins with it, else the item shown before.
TEST_F(DBLookupCombo, APartialTextPicksTheFirstItemBeginningWithIt)
{
  // Typed "e" picks EUR, the first item beginning with it regardless of case, and "Gb" picks GBP.
  // "x" matches nothing, so GBP, shown before, stays. Both ways of leaving are run for each case.
  const struct {
    const char *typed;
    const char *shown;
    QVariant stored;
  } cases[] = {
      {"e", "EUR", 1},
      {"Gb", "GBP", 3},
      {"x", "GBP", 3},  // nothing begins with it: the item shown before
      {"", "", QVariant()},  // an emptied box leaves the field empty
  };
  for (const bool escape : {false, true}) {
    for (const auto &c : cases) {
      // The previous round's key write may leave people editing, so Edit is only called when it is
      // not.
      if (!people.IsEditing())
        people.Edit();
      people.FieldByName("CurrencyID").SetValue(3);
      people.Post();
      ASSERT_EQ(combo->currentText(), "GBP");
      Type(c.typed);
      if (escape)
        EXPECT_EQ(Press(Qt::Key_Escape), *c.typed != 0) << "Escape is consumed when an item was picked";
      else
        Leave();
      EXPECT_EQ(combo->currentText(), c.shown) << c.typed << (escape ? " Escape" : " leaving");
      EXPECT_EQ(Stored("CurrencyID"), c.stored) << c.typed << (escape ? " Escape" : " leaving");
    }
  }

  Type("e");
  // Losing the focus to the combo's own popup does not resolve the text: "e" stays and the key
  // stays Null from the Type above.
  Leave(Qt::PopupFocusReason);  // the drop-down list opened
  EXPECT_EQ(combo->currentText(), "e");
  EXPECT_TRUE(Stored("CurrencyID").isNull());
}

TEST_F(DBLookupCombo, NullValueKeyClearsAndReadOnlyWritesNothing)
{
  // Once set, this key combination clears both the field and the shown text, and the key is
  // reported as consumed.
  combo->SetNullValueKey(QKeyCombination(Qt::ControlModifier, Qt::Key_Delete));
  EXPECT_TRUE(Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Delete)));
  EXPECT_TRUE(Stored("CurrencyID").isNull());
  EXPECT_EQ(combo->currentText(), "");

  // Cancel drops the pending Null, so the stored key is 3 again before read-only mode starts.
  people.Cancel();
  combo->SetReadOnly(true);
  combo->setCurrentIndex(0);
  // In read-only mode a choice writes nothing and the text reverts to the stored key's text; the
  // null-value key is ignored too.
  Q_EMIT combo->activated(0);
  EXPECT_EQ(Stored("CurrencyID"), QVariant(3));
  EXPECT_EQ(combo->currentText(), "GBP") << "the key is shown again";
  Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Delete));
  EXPECT_EQ(Stored("CurrencyID"), QVariant(3));
}

TEST_F(DBLookupCombo, FollowsChangesOfTheListRows)
{
  // Changing the current key's row changes the items, its column texts and the shown text; the key
  // itself is unchanged.
  ASSERT_TRUE(currency.Locate("Code", "GBP"));
  currency.Edit();
  currency.FieldByName("Description").SetValue("Pound Sterling");
  currency.FieldByName("Code").SetValue("GBX");
  currency.Post();
  EXPECT_EQ(Items(), QStringList({"CHF", "EUR", "GBX"}));
  EXPECT_EQ(combo->ColumnTexts(2), QStringList({"GBX", "Pound Sterling"}));
  EXPECT_EQ(combo->currentText(), "GBX") << "the key's row now shows another text";

  // The new row sorts first, and the shown text still follows the stored key.
  currency.AddCode(4, "AUD", "Australian Dollar");
  EXPECT_EQ(Items(), QStringList({"AUD", "CHF", "EUR", "GBX"}));
  EXPECT_EQ(combo->currentText(), "GBX");

  // Another screen saves a row that is not the list's current one.
  TSampleCurrencyTable other;
  // A second table on the same connection saves a change to CHF. The list's current row stays on
  // AUD, yet CHF's column texts are refreshed.
  other.SetConnection(&connection);
  other.Open();
  ASSERT_TRUE(other.Locate("Code", "CHF"));
  other.Edit();
  other.FieldByName("Description").SetValue("Franc");
  other.Post();
  EXPECT_EQ(currency.FieldByName("Code").AsString(), "AUD");
  EXPECT_EQ(combo->ColumnTexts(1), QStringList({"CHF", "Franc"}));
}

} // namespace
