/*
 * Tests the contact property form. It loads the default and mailing-from country properties into
 * two sorted combos and saves the chosen names back as country IDs. On saving it asks the contact
 * recheck about both the new and the old mailing country. It also merges a chosen CSV file into
 * the country table. The fixture presets both properties before LoadSettings so the combos start
 * from known countries. RecordingUi collects the errors shown and RecordingContactRecheck records
 * which countries were asked about. WriteFile writes into a temporary folder that is removed with
 * the fixture.
 */
#include "../Contact/CountryTestSupport.h"
#include "Contact/Widgets/VantoContactPropFrm.h"
#include "KivGCM/KivGCMShippedCountries.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/UserEvents.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

class ContactPropForm : public CountryDatabase
{
protected:
  void SetUp() override
  {
    CountryDatabase::SetUp();
    // The properties must be stored before the form is built, because LoadSettings reads them into
    // the combos.
    connection.SetIntProp(vpDefaultCountryID, 276);
    connection.SetIntProp(vpMailingFromCountryID, 840);
    module.Connect(&connection);
    module.SetContactRecheck(&recheck);
    form = std::make_unique<TVantoContactPropForm>(&module);
    form->LoadSettings();
  }

  QString WriteFile(const QByteArray &bytes)
  {
    const QString path = folder.filePath(QStringLiteral("countries.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }

  RecordingContactRecheck recheck;
  RecordingUi ui;
  QTemporaryDir folder;
  std::unique_ptr<TVantoContactPropForm> form;
};

TEST_F(ContactPropForm, InternationalPagePresetsBothCountries)
{
  ASSERT_EQ(form->PageControl1()->count(), 2);
  EXPECT_EQ(form->PageControl1()->tabText(0), "International");
  EXPECT_EQ(form->PageControl1()->tabText(1), "Contact");
  EXPECT_EQ(form->DefaultCountryCombo()->currentText(), "Germany");
  EXPECT_EQ(form->MailingFromCountryCombo()->currentText(), "United States of America");
  // Sorted, with the alternative names.
  EXPECT_EQ(form->DefaultCountryCombo()->count(), 239 + 16);
  EXPECT_GE(form->DefaultCountryCombo()->findText("USA (United States)"), 0);
  EXPECT_TRUE(form->IsSetupComplete());
  // Changing the stored property directly flips the check, so IsSetupComplete follows the stored
  // value, not what the combo shows.
  connection.SetIntProp(vpMailingFromCountryID, 1);
  EXPECT_FALSE(form->IsSetupComplete());
}

TEST_F(ContactPropForm, SavingStoresBothAndReprintsTheOldAndNewMailingCountry)
{
  form->DefaultCountryCombo()->setCurrentText(QStringLiteral("Japan"));
  form->MailingFromCountryCombo()->setCurrentText(QStringLiteral("Germany"));
  form->SaveSettings();
  EXPECT_EQ(connection.GetIntProp(vpDefaultCountryID), 392);
  EXPECT_EQ(connection.GetIntProp(vpMailingFromCountryID), 276);
  // The new mailing country 276 comes first, then the old one, 840.
  EXPECT_EQ(recheck.askedCountries, (QList<int>{276, 840}));
  // After the save no stored row is left with its format marked as not applied.
  EXPECT_TRUE(StoredFormatNotApplied().isEmpty());
}

TEST_F(ContactPropForm, UpdateFromFileMergesTheChosenFile)
{
  QByteArray csv = KivGCMShippedCountries::Csv();
  // The quoted and the unquoted spelling are both replaced so that the name changes wherever it
  // appears in the CSV.
  csv.replace("\"Switzerland\"", "\"Swiss Confederation\"");
  csv.replace(",Switzerland,", ",Swiss Confederation,");
  const QString path = WriteFile(csv);
  form->ChooseUpdateFile = [&] { return path; };
  form->UpdateFromFileBtnClick();
  EXPECT_TRUE(ui.errors.isEmpty()) << ui.errors.join('\n').toStdString();
  EXPECT_EQ(Stored(756).Row.Description, "Swiss Confederation");
  EXPECT_GE(form->DefaultCountryCombo()->findText("Swiss Confederation"), 0);
  // The merge refills the combo with the new name but keeps the current selection.
  EXPECT_EQ(form->DefaultCountryCombo()->currentText(), "Germany");
}

TEST_F(ContactPropForm, AUtf8FileKeepsItsAccentedLetters)
{
  // The shipped single-byte letters (all within Latin-1) become UTF-8 too.
  QByteArray csv = QString::fromLatin1(KivGCMShippedCountries::Csv()).toUtf8();
  // The replacement name is given as UTF-8 bytes, and the file is written with leading bytes ahead
  // of the UTF-8 text. The stored description must decode back to the same string.
  csv.replace(",Switzerland,", ",Suisse \xC3\xA0 Gen\xC3\xA8ve,");
  form->ChooseUpdateFile = [&, path = WriteFile("\xEF\xBB\xBF" + csv)] { return path; };
  form->UpdateFromFileBtnClick();
  EXPECT_TRUE(ui.errors.isEmpty()) << ui.errors.join('\n').toStdString();
  EXPECT_EQ(Stored(756).Row.Description, QString::fromUtf8("Suisse \xC3\xA0 Gen\xC3\xA8ve"));
}

TEST_F(ContactPropForm, AFileThatIsNotCountryDataChangesNothing)
{
  const QString path = WriteFile("Name,Value\r\nA,B\r\n");
  form->ChooseUpdateFile = [&] { return path; };
  // The click goes through the event loop, so the error reaches RecordingUi the way a user's click
  // would.
  ClickThroughEvents(form->UpdateFromFileBtn());
  EXPECT_EQ(ui.errors, QStringList{"The country data does not begin with the expected header."});
  // The stored rows stay at 239, so nothing was merged.
  EXPECT_EQ(StoredRows().size(), 239);
}

} // namespace
