/*
 * Tests TCoolComboBox typing completion, its multi-column drop-down and FillFromTable. The
 * CoolCombo fixture replaces the widget's clock with a counter that each simulated key press
 * advances, so timing behaviour is decided by the pause values alone. Keys are sent as press and
 * release events straight to the combo box, and results are read from its text and the line edit's
 * selection. CoolComboDropDown adds item values, which switch the view to a column-drawing
 * delegate.
 */
#include "KivVCL/Widgets/CoolComboBox.h"
#include "KivVCL/KivVarArrayDataSet.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QAbstractItemView>
#include <gtest/gtest.h>
#include <tuple>

namespace {

class CoolCombo : public testing::Test
{
protected:
  void SetUp() override
  {
    // The clock is static and this lambda captures the fixture, so TearDown must reset it before
    // the fixture is destroyed.
    TCoolComboBox::SetClock([this] { return now; });
    form.resize(600, 300);
    combo = new TCoolComboBox(&form);
    combo->setGeometry(10, 10, 80, 24);
    combo->addItems({"USD", "EUR"});
    // No item is selected at first, so the line edit starts empty.
    combo->setCurrentIndex(-1);
    form.show();
    // Receiving the focus starts every test without a recently-deleting state.
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(combo, &focus);
  }
  void TearDown() override { TCoolComboBox::SetClock(nullptr); }

  // A key pressed and released in the combo box at the clock's time plus Pause.
  void Press(int key, const QString &text, qint64 pause = 100)
  {
    // Time moves forward before the press, so the pause lies between this key and the previous
    // one.
    now += pause;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(combo, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(combo, &release);
  }
  void Type(const QString &text, qint64 pause = 100)
  {
    for (const QChar c : text)
      Press(Qt::Key_A + (c.toUpper().unicode() - 'A'), QString(c), pause);
  }
  QString Selected() const { return combo->lineEdit()->selectedText(); }

  qint64 now = 1'000'000;
  QWidget form;
  TCoolComboBox *combo;
};

TEST_F(CoolCombo, TypingCompletesFromTheItemsAndSelectsTheCompletedPart)
{
  Type("u");
  EXPECT_EQ(combo->currentText(), "USD");
  // The completed part is selected, so the next typed key replaces it.
  EXPECT_EQ(Selected(), "SD");
  EXPECT_EQ(combo->currentIndex(), 0);

  combo->lineEdit()->clear();
  Type("x");
  EXPECT_EQ(combo->currentText(), "x");
  // Text matching no item is left as typed, with no selection.
  EXPECT_EQ(Selected(), "");
}

TEST_F(CoolCombo, UniqueOnlyCompletesNothingWhileTwoItemsMatch)
{
  combo->clear();
  combo->addItems({"USD", "UAH"});
  combo->setCurrentIndex(-1);
  combo->SetAutoCompleteUniqueOnly(true);
  Type("u");
  EXPECT_EQ(combo->currentText(), "u");
  EXPECT_EQ(Selected(), "");
  Type("s");
  EXPECT_EQ(combo->currentText(), "USD");
  // Once "us" matches only USD, it completes as in the plain case.
  EXPECT_EQ(Selected(), "D");
}

TEST_F(CoolCombo, WithoutAutoCompleteTypingIsPlain)
{
  combo->SetAutoComplete(false);
  Type("u");
  EXPECT_EQ(combo->currentText(), "u");
}

// After Backspace the typed letters keep their case while the typing goes on; after a
// longer pause the item's own text shows again.
TEST_F(CoolCombo, TypedCaseIsKeptOnlyShortlyAfterBackspace)
{
  const struct {
    qint64 pause;
    const char *expected;
  } cases[] = {{7000, "UsD"}, {7600, "USD"}};
  for (const auto &c : cases) {
    combo->lineEdit()->clear();
    // The long pause keeps each case apart from the typing of the case before it.
    Type("u", 10'000);
    Press(Qt::Key_Backspace, "\b");  // removes the completed "SD"
    ASSERT_EQ(combo->currentText(), "U");
    Type("s", c.pause);
    // The typed case lasts for pauses up to a limit that lies between 7000 and 7600 clock units.
    EXPECT_EQ(combo->currentText(), c.expected) << "pause " << c.pause;
    EXPECT_EQ(Selected(), "D");
  }
}

TEST_F(CoolCombo, FocusEndsRecentlyDeleting)
{
  Type("u");
  Press(Qt::Key_Backspace, "\b");
  QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
  // Sending focus again cancels the recently-deleting state, so the item's own case shows at once.
  QApplication::sendEvent(combo, &focus);
  Type("s");
  EXPECT_EQ(combo->currentText(), "USD");
}

class CoolComboDropDown : public CoolCombo
{
protected:
  void SetUp() override
  {
    CoolCombo::SetUp();
    // Each entry reads code="column1","column2", giving the columns drawn for the item with that
    // text.
    combo->SetItemValues({R"(USD="USD","US Dollar")", R"(EUR="EUR","Euro")"});
  }
  int TextWidth(const QString &text) const { return combo->fontMetrics().horizontalAdvance(text); }
  // Row 0 of the drop-down as its delegate draws it on white.
  QImage DrawRow(int width)
  {
    QStyleOptionViewItem option;
    option.initFrom(combo->view());
    option.rect = QRect(0, 0, width, 20);
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Base, Qt::white);
    option.palette.setColor(QPalette::Text, Qt::black);
    QImage image(width, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Paints with the view's own delegate, so the image shows whatever the column delegate draws
    // for row 0.
    combo->view()->itemDelegate()->paint(&painter, option, combo->model()->index(0, 0));
    return image;
  }
};

TEST_F(CoolComboDropDown, ItemValuesGiveTheColumnsAndTheirWidths)
{
  EXPECT_EQ(combo->ColumnTexts(0), QStringList({"USD", "US Dollar"}));
  combo->addItem("CHF");
  EXPECT_EQ(combo->ColumnTexts(2), QStringList({"CHF"}));  // no entry: the item text alone

  combo->showPopup();
  const QList<int> widths = combo->ColumnWidths();
  ASSERT_EQ(widths.size(), 2);
  // Each column is its widest text plus 6 pixels, but never less than 30.
  EXPECT_EQ(widths[0], std::max(30, TextWidth("USD") + 6));
  EXPECT_EQ(widths[1], std::max(30, TextWidth("US Dollar") + 6));
  // The list is at least as wide as the two columns although the control is narrower.
  EXPECT_GE(combo->view()->width(), widths[0] + widths[1]);
  combo->hidePopup();
}

TEST_F(CoolComboDropDown, ColumnsAreSeparatedByAGreyLine)
{
  combo->showPopup();
  combo->hidePopup();
  // With a first column 36 wide, the line is expected at x = 2 + 36 - 3 = 35.
  const int separator = 2 + combo->ColumnWidths()[0] - 3;
  const QImage image = DrawRow(200);
  int greyRows = 0;
  for (int y = 0; y < image.height(); ++y)
    greyRows += image.pixelColor(separator, y) == QColor(128, 128, 128);
  EXPECT_EQ(greyRows, image.height());
  // The line is one pixel wide: the pixel just left of it is not grey.
  EXPECT_NE(image.pixelColor(separator - 1, 10), QColor(128, 128, 128));
}

TEST_F(CoolCombo, ColumnsAreDrawnOnlyWhileThereAreItemValues)
{
  const QAbstractItemDelegate *plain = combo->view()->itemDelegate();
  combo->SetItemValues({R"(USD="USD","US Dollar")"});
  const QAbstractItemDelegate *columns = combo->view()->itemDelegate();
  // Setting item values swaps in a different delegate.
  EXPECT_NE(columns, plain);
  combo->Clear();
  EXPECT_EQ(combo->count(), 0);
  EXPECT_TRUE(combo->ItemValues().isEmpty());
  // Clear removes both the items and their values and brings back the original delegate. Setting
  // values again reuses the same column delegate.
  EXPECT_EQ(combo->view()->itemDelegate(), plain);
  combo->SetItemValues({R"(X="X","Y")"});
  EXPECT_EQ(combo->view()->itemDelegate(), columns);
}

TEST_F(CoolCombo, FillFromTableListsCodesWithTheirDescriptions)
{
  TKivVarArrayDataSet table;
  table.AddFieldDef("ID", ftInteger);
  table.AddFieldDef("Code", ftWideString, 10);
  table.AddFieldDef("Description", ftWideString, 50);
  table.Open();
  for (const auto &[id, code, description] : {std::tuple{1, "USD", "US Dollar"}, std::tuple{2, "EUR", "Euro"}}) {
    table.Append();
    table.FieldByName("ID").SetValue(id);
    table.FieldByName("Code").SetValue(QString::fromLatin1(code));
    table.FieldByName("Description").SetValue(QString::fromLatin1(description));
    table.Post();
  }
  // Earlier item values exist before the fill, so the test shows FillFromTable replaces them.
  combo->SetItemValues({R"(OLD="OLD")"});
  combo->FillFromTable(table, "Code; Description", 0);
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(1), "EUR");
  EXPECT_EQ(combo->ColumnTexts(1), QStringList({"EUR", "Euro"}));
  // Each record gives one item whose text is its Code and whose columns are Code and Description.
  EXPECT_EQ(combo->ItemValues().size(), 2);
}

} // namespace
