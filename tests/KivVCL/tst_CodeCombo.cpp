/*
 * Tests the code-combo helpers that fill a TCoolComboBox from the fixture's currency table, select
 * an entry by ID or code, and read an ID back from the shown or typed text. Code lookups are
 * expected to ignore letter case, and a miss gives 0.
 */
#include "Accounting/Widgets/VantoCodeCombo.h"
#include "KivVCL/Widgets/CoolComboBox.h"
#include "tests/KivVCL/LookupComboFixture.h"

namespace {

class CodeCombo : public LookupComboFixture
{
protected:
  void SetUp() override
  {
    LookupComboFixture::SetUp();
    // Parented to the fixture's form, so Qt deletes it along with the form.
    combo = new TCoolComboBox(&form);
  }
  TCoolComboBox *combo;
};

TEST_F(CodeCombo, ListsTheCodesWithTheirDescriptions)
{
  FillCodeCombo(*combo, currency);
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(0), "CHF");
  // The item text is the code alone, while ColumnTexts adds the description as a second column.
  EXPECT_EQ(combo->ColumnTexts(0), QStringList({"CHF", "Swiss Franc"}));
}

TEST_F(CodeCombo, SelectsByIDOrCodeAndReadsTheIDBack)
{
  const struct {
    std::optional<int> id;
    const char *code;
    const char *shown;
    int readBack;
  } cases[] = {
      {2, nullptr, "CHF", 2},
      {99, nullptr, "", 0},  // no such ID: nothing selected
      {std::nullopt, "GBP", "GBP", 3},
      {std::nullopt, "eur", "EUR", 1},  // codes are unique without regard to case
      {std::nullopt, "XYZ", "", 0},
  };
  for (const auto &c : cases) {
    // Stale text is set before each case, so a failed selection must clear it instead of leaving
    // "old".
    combo->setEditText("old");
    if (c.id)
      FillCodeComboSelectID(*combo, currency, *c.id);
    else
      FillCodeComboSelectCode(*combo, currency, c.code);
    EXPECT_EQ(combo->currentText(), c.shown) << (c.code ? c.code : "ID");
    EXPECT_EQ(CodeComboID(*combo, currency), c.readBack) << (c.code ? c.code : "ID");
  }
}

TEST_F(CodeCombo, ReadsTheIDOfTypedText)
{
  FillCodeCombo(*combo, currency);
  const struct {
    const char *text;
    int id;
  } cases[] = {{"EUR", 1}, {"gbp", 3}, {"GB", 0}, {"", 0}};
  for (const auto &c : cases) {
    combo->setEditText(c.text);
    // Only a whole code matches, ignoring case. A prefix such as "GB" and empty text both give 0.
    EXPECT_EQ(CodeComboID(*combo, currency), c.id) << c.text;
  }
}

} // namespace
