/*
 * Tests the format editor. It evaluates a format against editable sample values and shows the
 * result of the section that applies. Next to that it shows each section's own result, or the
 * error when the format cannot be parsed or ends without a DEFAULT section. The last constructor
 * argument is the word that replaces "and", as the output using "y" shows. FormatText returns the
 * edited text with the line breaks it came with.
 */
#include "Contact/Widgets/VantoFormatEditFrm.h"
#include "KivGCM/KivGCMShippedCountries.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

TEST(FormatEditor, EvaluatesTheSampleValuesAndExplainsEverySection)
{
  // The Missing section applies when GivenName is empty; otherwise the DEFAULT section applies.
  const QString format = QStringLiteral("[ Missing ] GivenName = '':\r\nTitle + ' ' + FamilyName;\r\n\r\n[ Default ]\r\nGivenName and SpouseGivenName;");
  TVantoFormatEditForm form(TGCMFormatKind::Greeting, QStringLiteral("Edit Greeting Format"), format, QStringLiteral("y"));
  // The sample GivenName is not empty, so DEFAULT is used and its "and" becomes "y".
  EXPECT_EQ(form.ResultMemo()->toPlainText(), "GivenName y SpouseGivenName");
  EXPECT_EQ(form.ResultsMemo()->toPlainText(), "[ Missing ]\nTitle FamilyName\n\n[ Default ]\nGivenName y SpouseGivenName");

  static_cast<QLineEdit *>(form.SampleEditor("GivenName"))->setText(QString());
  // Clearing the sample GivenName makes the Missing section apply.
  EXPECT_EQ(form.ResultMemo()->toPlainText(), "Title FamilyName");
  static_cast<QLineEdit *>(form.SampleEditor("SpouseGivenName"))->setText(QStringLiteral("Ana"));
  static_cast<QLineEdit *>(form.SampleEditor("GivenName"))->setText(QStringLiteral("Juan"));
  EXPECT_EQ(form.ResultMemo()->toPlainText(), "Juan y Ana");
  // The text comes back with the line breaks of the stored form.
  EXPECT_EQ(form.FormatText(), format);
}

TEST(FormatEditor, ShowsTheErrorInPlaceOfTheResult)
{
  TVantoFormatEditForm form(TGCMFormatKind::Address, QStringLiteral("Edit Address Format"), QStringLiteral("[ Default ] City + Foo;"),
                            QStringLiteral("and"));
  EXPECT_EQ(form.ResultMemo()->toPlainText(), "Unexpected Identifier: Foo");
  form.FormatMemo()->setPlainText(QStringLiteral("[ Only ] City = '': City;"));
  EXPECT_EQ(form.ResultMemo()->toPlainText(), "City");
  // The result still evaluates the only section, but the section list reports the missing DEFAULT.
  EXPECT_EQ(form.ResultsMemo()->toPlainText(), "No DEFAULT section at end.");
}

TEST(FormatEditor, AddressSamplesTakeSeveralStreetLines)
{
  // The first shipped row's address format supplies a real format to evaluate.
  TVantoFormatEditForm form(TGCMFormatKind::Address, QStringLiteral("Edit Address Format"),
                            KivGCMShippedCountries::Rows().first().AddressFormat, QStringLiteral("and"));
  // The street sample is a plain-text editor, so it holds several lines, and each appears on its
  // own line in the result.
  static_cast<QPlainTextEdit *>(form.SampleEditor("StreetAddress"))->setPlainText(QStringLiteral("1 Main St\nApt 2"));
  EXPECT_EQ(form.ResultMemo()->toPlainText(), "FullName\n1 Main St\nApt 2\nCity, StateProvince  PostalCode\nCountry");
}

} // namespace
