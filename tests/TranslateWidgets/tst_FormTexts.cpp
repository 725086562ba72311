/*
 * Writes a live form as a DFM-style text holding only its translatable values, and checks that the
 * text parses back with the expected translation ids. It also checks that a language file holding
 * such a text translates a new form the first time the form is polished. RenderFormText returns
 * the text, the resource name and warnings for entries that have no value. KivActiveResources
 * activates a language file made in memory, and each test deactivates it again so that the forms
 * built afterwards stay untranslated.
 */
#include "KivTranslate/KivActiveResources.h"
#include "KivTranslate/KivDfmUtils.h"
#include "KivTranslate/KivResourceContainer.h"
#include "KivTranslate/KivResourceTexts.h"
#include "KivTranslate/Widgets/KivFormTextWriter.h"
#include "KivVCL/Widgets/KivTranslatableFrm.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A form with a button inside an unnamed container, an action with hint and shortcut, a
// list with columns, a tab page and a label inside an inline frame.
class TSampleForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  // Q_OBJECT gives the form its own class name, which the written text uses in its object header
  // and upper-cased as the resource name.
  TSampleForm()
  {
    setObjectName(QStringLiteral("SampleForm"));
    setWindowTitle(QStringLiteral("Sample"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    okButton = new QPushButton(QStringLiteral("OK"), panel);
    okButton->setObjectName(QStringLiteral("OKBtn"));
    findAction = new QAction(QStringLiteral("Find"), this);
    findAction->setObjectName(QStringLiteral("FindAction"));
    findAction->setStatusTip(QStringLiteral("Finds a country"));
    findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("CountryList"));
    list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Code")});
    tabs = new QTabWidget(this);
    page = new QWidget;
    page->setObjectName(QStringLiteral("GeneralSheet"));
    tabs->addTab(page, QStringLiteral("General"));
    frame = new TKivTranslatableFrame(this);
    frame->setObjectName(QStringLiteral("AddressFrame"));
    street = new QLabel(QStringLiteral("Street"), frame);
    street->setObjectName(QStringLiteral("StreetLbl"));
    // The frame's label is listed with its frame as a prefix. The button inside Panel1 is listed
    // without the panel.
    KivTranslatableProps = {"Caption",
                            "OKBtn.Caption",
                            "FindAction.Caption",
                            "FindAction.Hint",
                            "FindAction.ShortCut",
                            "CountryList.Columns[0].Caption",
                            "CountryList.Columns[1].Caption",
                            "GeneralSheet.Caption",
                            "AddressFrame.StreetLbl.Caption"};
  }
  QPushButton *okButton;
  QAction *findAction;
  QTreeWidget *list;
  QTabWidget *tabs;
  QWidget *page;
  TKivTranslatableFrame *frame;
  QLabel *street;
};

// Only parsed properties whose id the parsed form itself lists as translatable are kept, and the
// ids are sorted so the comparison does not depend on the writing order.
QStringList TranIDs(const QString &text)
{
  TDfmForm form;
  QList<TDfmProperty *> properties;
  KivDfmUtils::LoadForm(form, text, &properties);
  QStringList ids;
  for (const TDfmProperty *property : std::as_const(properties))
    if (form.TranslatableProps && form.TranslatableProps->contains(property->TranID))
      ids << property->TranID;
  ids.sort();
  return ids;
}

TEST(FormTexts, ALiveFormIsWrittenWithFlatIdsColumnsAndInlineFramesAndParsesBack)
{
  TSampleForm form;
  const TKivFormText text = RenderFormText(&form);
  EXPECT_EQ(text.ResourceName, "TSAMPLEFORM");
  EXPECT_TRUE(text.Warnings.isEmpty()) << text.Warnings.join('\n').toStdString();
  // Lines end in CR LF, and the form's own values come directly after its header.
  EXPECT_TRUE(text.Text.startsWith("object SampleForm: TSampleForm\r\n  Caption = 'Sample'\r\n")) << text.Text.toStdString();
  EXPECT_TRUE(text.Text.contains("  KivInlineClasses.WideStrings = (\r\n    'TKivTranslatableFrame')\r\n")) << text.Text.toStdString();
  // The shortcut is written as a number: 16454 is 16384 for Ctrl plus 70 for F.
  EXPECT_TRUE(text.Text.contains("  object FindAction: QAction\r\n    Caption = 'Find'\r\n    Hint = 'Finds a country'\r\n    ShortCut = 16454\r\n  end\r\n")) << text.Text.toStdString();
  EXPECT_TRUE(text.Text.contains("  inline AddressFrame: TKivTranslatableFrame\r\n")) << text.Text.toStdString();
  // Tab-widget helper objects that carry no listed value are not written at all.
  EXPECT_FALSE(text.Text.contains("ScrollLeftButton")) << "objects without translatable values are left out";
  EXPECT_EQ(TranIDs(text.Text), QStringList({"SampleForm.AddressFrame.StreetLbl.Caption", "SampleForm.Caption",
                                             "SampleForm.CountryList.Columns[0].Caption", "SampleForm.CountryList.Columns[1].Caption",
                                             "SampleForm.FindAction.Caption", "SampleForm.FindAction.Hint",
                                             "SampleForm.FindAction.ShortCut", "SampleForm.GeneralSheet.Caption",
                                             "SampleForm.OKBtn.Caption"}))
    << "a button inside a panel is named without the panel; the inline frame's label with the frame";
}

TEST(FormTexts, EntriesWithoutAValueAreDroppedWithAWarningAndAnAncestorsValuesAreLeftOut)
{
  TSampleForm form;
  // Three entries have no value: the component does not exist, the hint is empty, and a push
  // button has no shortcut; warnings come in the order the entries were listed.
  form.KivTranslatableProps << "GoneBtn.Caption" << "OKBtn.Hint" << "OKBtn.ShortCut";
  const TKivFormText text = RenderFormText(&form);
  ASSERT_EQ(text.Warnings.size(), 3);
  EXPECT_TRUE(text.Warnings[0].contains("GoneBtn.Caption"));
  EXPECT_FALSE(text.Text.contains("GoneBtn"));

  TSampleForm ancestor;
  TSampleForm derived;
  derived.okButton->setText(QStringLiteral("Accept"));
  const TKivFormText inherited = RenderFormText(&derived, &ancestor);
  EXPECT_TRUE(inherited.Text.startsWith("inherited SampleForm: TSampleForm\r\n")) << inherited.Text.toStdString();
  // The six-space indent puts the button two levels down, under its panel, and only its changed
  // caption is written.
  EXPECT_TRUE(inherited.Text.contains("inherited OKBtn: QPushButton\r\n      Caption = 'Accept'\r\n"));
  EXPECT_FALSE(inherited.Text.contains("'Sample'")) << "the ancestor's caption is not repeated";
}

TEST(FormTexts, ALongCaptionIsContinuedOnIndentedLinesThatParseBack)
{
  TSampleForm form;
  // The caption runs past one line and holds a quote, a CR LF pair and a non-ASCII letter, so the
  // writer has to split, escape and encode it and still get the same text back.
  form.okButton->setText(QString(70, QLatin1Char('x')) + QStringLiteral("'\r\n\u00c4"));
  const TKivFormText text = RenderFormText(&form);
  TDfmForm parsed;
  QList<TDfmProperty *> properties;
  KivDfmUtils::LoadForm(parsed, text.Text, &properties);
  const auto caption = std::find_if(properties.cbegin(), properties.cend(),
                                    [](const TDfmProperty *property) { return property->TranID == "SampleForm.OKBtn.Caption"; });
  ASSERT_NE(caption, properties.cend());
  EXPECT_EQ(KivDfmUtils::ValueToText(**caption), form.okButton->text());
}

// Activates a language file made in memory holding Text as the sample form's form text.
void ActivateFormText(const QString &text)
{
  // The form text is stored as raw data under the form's resource name; the second container is
  // empty.
  const TKivResourceContainer resources(
    {TKivResourceEntry{TKivResId(rtRcData), TKivResId(QStringLiteral("TSAMPLEFORM")), 0, text.toUtf8()}});
  KivActiveResources::Activate(QStringLiteral("Sample.DEU"), resources, TKivResourceContainer());
}

TEST(FormTexts, AnActiveLanguageFileTranslatesAFormWhenItIsFirstShown)
{
  TSampleForm english;
  QString text = RenderFormText(&english).Text;
  // The replacement 16459 is 16384 + 75, Ctrl with K. In the text, #223 is the character code that
  // comes back as ß.
  text.replace("'Sample'", "'Beispiel'")
    .replace("'OK'", "'Gut'")
    .replace("'Finds a country'", "'Sucht ein Land'")
    .replace("16454", "16459")
    .replace("'Name'", "'Bezeichnung'")
    .replace("'General'", "'Allgemein'")
    .replace("'Street'", "'Stra'#223'e'");
  ActivateFormText(text);

  TSampleForm form;
  // Building the form alone leaves the English texts in place.
  EXPECT_EQ(form.windowTitle(), "Sample") << "texts are applied when the form is polished, its widgets built";
  form.ensurePolished();
  EXPECT_EQ(form.windowTitle(), "Beispiel");
  EXPECT_EQ(form.okButton->text(), "Gut");
  EXPECT_EQ(form.findAction->statusTip(), "Sucht ein Land");
  // The translated hint reaches both the status tip and the tool tip.
  EXPECT_EQ(form.findAction->toolTip(), "Sucht ein Land");
  EXPECT_EQ(form.findAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
  EXPECT_EQ(form.list->headerItem()->text(0), "Bezeichnung");
  // The second column was not changed in the text, so it keeps its English caption.
  EXPECT_EQ(form.list->headerItem()->text(1), "Code");
  EXPECT_EQ(form.tabs->tabText(0), "Allgemein");
  EXPECT_EQ(form.street->text(), QString::fromUtf8("Stra\u00dfe"));
  // The language file is deactivated, so forms built after this are no longer translated.
  KivActiveResources::Deactivate();

  TSampleForm untranslated;
  untranslated.ensurePolished();
  EXPECT_EQ(untranslated.windowTitle(), "Sample");
}

TEST(FormTexts, OnlyListedPropertiesAreApplied)
{
  TSampleForm english;
  QString text = RenderFormText(&english).Text;
  // Deleting the form's own Caption line from the written list of translatable entries means the
  // translated value in the text is ignored.
  text.replace("'Sample'", "'Beispiel'").replace("    'Caption'\r\n", QString());
  ActivateFormText(text);
  TSampleForm form;
  form.ensurePolished();
  EXPECT_EQ(form.windowTitle(), "Sample");
  KivActiveResources::Deactivate();
}

} // namespace

#include "tst_FormTexts.moc"
