/*
 * Tests the country maintenance screen: a list of every country beside editors for the description
 * and each kind of format. Moving to another country, posting, closing or deleting stores or drops
 * the pending edits through the module's country table. Formats are checked when stored; a refused
 * format keeps the current country selected and shows the error through RecordingUi.
 * ScriptedPrompter answers the save and delete questions from a queue and gives Cancel once the
 * queue is empty. RecordingContactRecheck records the countries whose formats are sent for
 * reapplying. The form is also opened as a modal dialog and as an MDI child, whose close frees it.
 */
#include "../Contact/CountryTestSupport.h"
#include "Contact/Widgets/VantoCountryMaintFrm.h"
#include "Contact/Widgets/VantoNewCountryFrm.h"
#include "KivVCL/KivExceptionDisplay.h"
#include "KivVCL/Widgets/KivMdiMainFrm.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/UserEvents.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

class CountryMaint : public CountryDatabase
{
protected:
  void SetUp() override
  {
    CountryDatabase::SetUp();
    module.Connect(&connection);
    module.SetContactRecheck(&recheck);
    form = std::make_unique<TVantoCountryMaintForm>(module);
  }
  void TearDown() override { form.reset(); }

  void TypeDescription(const QString &text)
  {
    form->DescriptionEdit()->setText(text);
    // setText does not emit textEdited in Qt, so the signal is sent by hand to look like typing
    // and mark the form modified.
    Q_EMIT form->DescriptionEdit()->textEdited(text);
  }

  RecordingContactRecheck recheck;
  RecordingUi ui;
  ScriptedPrompter prompter;
  std::unique_ptr<TVantoCountryMaintForm> form;
};

TEST_F(CountryMaint, ListsEveryCountryByName)
{
  EXPECT_EQ(form->CountryList()->count(), 239);
  EXPECT_EQ(form->CountryList()->item(0)->text(), "Afghanistan");
  // SelectCountry returns whether the move happened; a refused store keeps the old country.
  ASSERT_TRUE(form->SelectCountry(276));
  EXPECT_EQ(form->DescriptionEdit()->text(), "Germany");
}

TEST_F(CountryMaint, MovingToAnotherCountryStoresTheChanges)
{
  ASSERT_TRUE(form->SelectCountry(276));
  TypeDescription(QStringLiteral("Deutschland"));
  EXPECT_TRUE(form->Modified());
  ASSERT_TRUE(form->SelectCountry(392));
  EXPECT_EQ(form->DescriptionEdit()->text(), "Japan");
  const TGCMCountryRecord germany = Stored(276);
  EXPECT_EQ(germany.Row.Description, "Deutschland");
  // A stored description change marks that field custom and clears FormatApplied for the row.
  EXPECT_TRUE(germany.IsCustom[ccDescription]);
  EXPECT_FALSE(germany.FormatApplied);
  // Untouched formats are stored exactly as they were.
  EXPECT_FALSE(germany.IsCustom[ccAddressFormat]);
  EXPECT_TRUE(ui.errors.isEmpty());
}

TEST_F(CountryMaint, ARefusedFormatKeepsTheCountryAndShowsWhy)
{
  ASSERT_TRUE(form->SelectCountry(392));
  // The trailing + leaves the expression unfinished, so the format cannot be parsed.
  form->FormatMemo(TGCMFormatKind::Address)->setPlainText(QStringLiteral("[ Default ] City +"));
  form->SelectCountry(276);
  // The refused store keeps both the current ID and the list selection on Japan.
  EXPECT_EQ(form->CurrentCountryID(), 392);
  EXPECT_EQ(form->CountryList()->currentItem()->text(), "Japan");
  ASSERT_EQ(ui.errors.size(), 1);
  EXPECT_TRUE(ui.errors.first().startsWith("Format is not in proper form: Address"));
  // Nothing of the refused format reaches the table.
  EXPECT_FALSE(Stored(392).IsCustom[ccAddressFormat]);
}

TEST_F(CountryMaint, ACountryChangedElsewhereIsNotOverwrittenAndCancelShowsTheirChange)
{
  ASSERT_TRUE(form->SelectCountry(756));
  // A second connection edits 756 after the form loaded it, as another workstation would.
  TVantoConnection otherWorkstation;
  db.Open(otherWorkstation);
  TVantoCountryTable elsewhere(otherWorkstation);
  elsewhere.Open();
  ::EditAsUser(elsewhere, 756, [](TGCMCountryRow &row) { row.Description = QStringLiteral("Schweiz"); });

  TypeDescription(QStringLiteral("Suisse"));
  // KivRunShowingErrors returns false when the call raised an error, which it shows; here the post
  // hits the row changed elsewhere.
  EXPECT_FALSE(KivRunShowingErrors([&] { form->Post(); }));
  EXPECT_EQ(ui.errors, QStringList{TKivADODataSet::RowChangedMessage()});
  EXPECT_EQ(Stored(756).Row.Description, "Schweiz");
  // CancelEdit drops the local edit and rereads the row, so the other change shows and the next
  // post starts from the fresh row and succeeds.
  form->CancelEdit();
  EXPECT_FALSE(form->Modified());
  EXPECT_EQ(form->CurrentCountryID(), 756);
  EXPECT_EQ(form->DescriptionEdit()->text(), "Schweiz");
  TypeDescription(QStringLiteral("Suisse"));
  EXPECT_TRUE(KivRunShowingErrors([&] { form->Post(); }));
  EXPECT_EQ(Stored(756).Row.Description, "Suisse");
}

TEST_F(CountryMaint, RestoreDefaultTakesTheShippedFormatBack)
{
  ASSERT_TRUE(form->SelectCountry(756));
  QPushButton *restore = form->RestoreDefaultBtn(TGCMFormatKind::Greeting);
  // Restore is disabled while the format equals the shipped one and enabled only after it differs.
  EXPECT_FALSE(restore->isEnabled());
  const QString shipped = form->FormatMemo(TGCMFormatKind::Greeting)->toPlainText();
  form->FormatMemo(TGCMFormatKind::Greeting)->setPlainText(QStringLiteral("[ Default ] FamilyName;"));
  EXPECT_TRUE(restore->isEnabled());
  restore->click();
  EXPECT_EQ(form->FormatMemo(TGCMFormatKind::Greeting)->toPlainText(), shipped);
  EXPECT_FALSE(restore->isEnabled());
}

TEST_F(CountryMaint, DeleteAsksFirst)
{
  ASSERT_TRUE(form->SelectCountry(4));
  // The first delete is answered No and leaves 239 rows; the second is answered Yes.
  prompter.answers = {QMessageBox::No, QMessageBox::Yes};
  form->DeleteActionExecute();
  EXPECT_EQ(StoredRows().size(), 239);
  form->DeleteActionExecute();
  EXPECT_EQ(prompter.questions, (QStringList{"Are you sure you want to delete?", "Are you sure you want to delete?"}));
  EXPECT_EQ(StoredRows().size(), 238);
  EXPECT_EQ(form->CountryList()->count(), 238);
}

TEST_F(CountryMaint, NewCountryStartsFromTheCurrentOneAndNeedsAFreeID)
{
  ASSERT_TRUE(form->SelectCountry(756));
  QStringList seen;
  // First try the ID of Switzerland itself, then a free one.
  QTimer::singleShot(0, [&] {
    auto *dialog = qobject_cast<TVantoNewCountryForm *>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen << dialog->BasedOnLabel()->text() << QString::number(dialog->IDEdit()->value()) << dialog->AndWordEdit()->text();
    dialog->IDEdit()->setValue(756);
    // An ID that is already used shows an error and leaves the dialog open, so the same dialog is
    // filled in again.
    ClickThroughEvents(dialog->OKBtn());
    dialog->IDEdit()->setValue(757);
    dialog->CodeEdit()->setText(QStringLiteral("XCH"));
    dialog->NameEdit()->setText(QStringLiteral("Upper Rhine"));
    dialog->OKBtn()->click();
  });
  form->NewActionExecute();
  // The dialog opens with the current country as its base, the next free ID and the word "and".
  EXPECT_EQ(seen, (QStringList{"Formats based on: Switzerland", "757", "and"}));
  EXPECT_EQ(ui.errors, QStringList{"Country ID (756) is already used by Switzerland."});
  EXPECT_EQ(form->CurrentCountryID(), 757);
  EXPECT_EQ(form->DescriptionEdit()->text(), "Upper Rhine");
  const TGCMCountryRecord added = Stored(757);
  // A country added by the user is custom and copies its formats from the base country.
  EXPECT_TRUE(added.Custom);
  EXPECT_EQ(added.Row.AddressFormat, Stored(756).Row.AddressFormat);
}

TEST_F(CountryMaint, FromTheSetupDialogItIsAWindowOfItsOwn)
{
  // The true argument opens the form as a window of its own rather than as an MDI child.
  TVantoCountryMaintForm dialog(module, true);
  ASSERT_TRUE(dialog.SelectCountry(392));
  dialog.FormatMemo(TGCMFormatKind::Greeting)->setPlainText(QStringLiteral("[ Default ] Title + ' ' + FamilyName;"));
  prompter.answers = {QMessageBox::Yes};
  QTimer::singleShot(0, [&] { dialog.close(); });
  dialog.ShowModal();
  // Answering Yes on close stores the greeting change, asks the recheck about 392 and marks the
  // row's format applied.
  EXPECT_TRUE(Stored(392).IsCustom[ccGreetingFormat]);
  EXPECT_EQ(recheck.askedCountries, QList<int>{392});
  EXPECT_TRUE(Stored(392).FormatApplied);
}

TEST_F(CountryMaint, InTheProgramFrameItIsAScreenOrAWindowOfItsOwn)
{
  form.reset();
  TKivMdiMainForm frame;
  // Created with new because the frame lists it as its MDI child and the closed child frees
  // itself.
  auto *screen = new TVantoCountryMaintForm(module);
  EXPECT_NE(screen->SubWindow(), nullptr);
  EXPECT_EQ(frame.MdiChildren(), QList<TKivFormLX *>{screen});
  {
    TVantoCountryMaintForm dialog(module, true);
    EXPECT_EQ(dialog.SubWindow(), nullptr);
    EXPECT_TRUE(dialog.isWindow());
    // Pending deferred deletions are run first, so the child list is checked after them and the
    // modal form is still not among them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame.MdiChildren(), QList<TKivFormLX *>{screen});
  }
}

TEST_F(CountryMaint, ARefusedSaveOnClosingShowsWhyAndKeepsTheWindowOpen)
{
  ASSERT_TRUE(form->SelectCountry(392));
  form->FormatMemo(TGCMFormatKind::Address)->setPlainText(QStringLiteral("[ Default ] City +"));
  prompter.answers = {QMessageBox::Yes};
  form->show();
  // close returns false because the Yes answer tries to store the bad format, which is refused.
  EXPECT_FALSE(form->close());
  ASSERT_EQ(ui.errors.size(), 1);
  EXPECT_TRUE(ui.errors.first().startsWith("Format is not in proper form: Address"));
  EXPECT_TRUE(form->Modified());
  EXPECT_FALSE(Stored(392).IsCustom[ccAddressFormat]);
}

// Closing with changes: Yes stores them, No drops them, Cancel keeps the window open.
struct CloseCase {
  const char *name;
  QMessageBox::StandardButton answer;
  bool closes;
  QString stored;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CloseCase &c, std::ostream *os) { *os << c.name; }

class ClosingWithChanges : public CountryMaint, public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(ClosingWithChanges, AsksAndThenAppliesFormatChanges)
{
  ASSERT_TRUE(form->SelectCountry(840));
  TypeDescription(QStringLiteral("USA"));
  prompter.answers = {GetParam().answer};
  form->show();
  EXPECT_EQ(form->close(), GetParam().closes);
  EXPECT_EQ(prompter.questions, QStringList{"Do you want to save changes?"});
  EXPECT_EQ(Stored(840).Row.Description, GetParam().stored);
  if (GetParam().answer == QMessageBox::Yes) {
    EXPECT_EQ(recheck.askedCountries, QList<int>{840});
    EXPECT_TRUE(StoredFormatNotApplied().isEmpty());
  }
  // Releasing ownership stops TearDown's reset from deleting the form a second time.
  if (GetParam().closes)
    form.release();  // a closed MDI child frees itself
}

const CloseCase closeCases[] = {
    {"Yes", QMessageBox::Yes, true, "USA"},
    {"No", QMessageBox::No, true, "United States of America"},
    {"Cancel", QMessageBox::Cancel, false, "United States of America"},
};

// The name generator makes each instance end with its button name.
INSTANTIATE_TEST_SUITE_P(Answers, ClosingWithChanges, ::testing::ValuesIn(closeCases),
                         [](const ::testing::TestParamInfo<CloseCase> &info) { return info.param.name; });

} // namespace
