/*
 * Tests the find-country dialog and the prompt that wraps it. The form titles itself with the
 * typed name and preselects the given index. Execute shows it modally; on OK it writes the chosen
 * entry's ID and returns true, and on Cancel it returns false.
 */
#include "Contact/Widgets/VantoFindCountryFrm.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const QList<KivGCMCountryLookup::TCountryPickEntry> choices = {{"Denmark", 208}, {"Djibouti", 262}, {"Germany", 276}};

TEST(FindCountry, AsksWithTheTypedNameAndAnswersTheChoice)
{
  // Index 1 of the choices preselects Djibouti.
  TVantoFindCountryForm form(QStringLiteral("Deutschland"), choices, 1);
  EXPECT_EQ(form.windowTitle(), "Find Deutschland");
  EXPECT_EQ(form.findChild<QLabel *>("PromptLabel")->text(), "Find Deutschland in the list.");
  EXPECT_EQ(form.CountryCombo()->currentText(), "Djibouti");

  TVantoFindCountryPrompt prompt;
  int countryID = 0;
  // The timer fires inside Execute's modal loop and picks entry 2, Germany, whose ID is 276.
  QTimer::singleShot(0, [] {
    auto *open = qobject_cast<TVantoFindCountryForm *>(QApplication::activeModalWidget());
    ASSERT_NE(open, nullptr);
    open->CountryCombo()->setCurrentIndex(2);
    open->OKBtn()->click();
  });
  EXPECT_TRUE(prompt.Execute(QStringLiteral("Deutschland"), choices, 1, countryID));
  EXPECT_EQ(countryID, 276);

  // The second run is cancelled, so Execute returns false.
  QTimer::singleShot(0, [] { qobject_cast<TVantoFindCountryForm *>(QApplication::activeModalWidget())->CancelBtn()->click(); });
  EXPECT_FALSE(prompt.Execute(QStringLiteral("Deutschland"), choices, 1, countryID));
}

} // namespace
