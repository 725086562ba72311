/*
 * Loads DFM form text into a tree of objects and properties, checks the translation identifiers
 * each property receives, and renders the tree back. It also reloads edited trees. SampleForm
 * builds one text holding every structure the loader must handle, and Lines ends each line with
 * CRLF, as the rendered text does. A failed load must change neither the form nor the caller's
 * list, and a load whose rendering differs from its input stops with both texts saved to files.
 */
#include "KivTranslate/KivDfmUtils.h"
#include "KivVCL/KivError.h"
#include "tests/support/ErrorOf.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString Lines(std::initializer_list<const char *> lines)
{
  QString text;
  for (const char *line : lines)
    text += QString::fromUtf8(line) + QStringLiteral("\r\n");
  return text;
}

// A form with a button in a panel, an inline frame, a list view with columns, an empty
// collection, a shortcut and the two lists of a translatable form. InlineClasses is the
// line of the inline frame classes (or none).
QString SampleForm(const char *inlineClasses = "    'TSaveFrame')")
{
  QString text = Lines({"object MainForm: TMainForm", "  Left = 10", "  Caption = 'Main'", "  KivTranslatableProps.WideStrings = (",
                        "    'OKBtn.Caption'", "    'Caption'", "    'ListView1.Columns[0].Caption'", "    'Frame1.SaveBtn.Caption')"});
  // With no list line the form has no KivInlineClasses property, which leaves InlineClasses unset
  // rather than empty.
  if (inlineClasses)
    text += Lines({"  KivInlineClasses.WideStrings = (", inlineClasses});
  text += Lines({"  object Panel1: TPanel",
                 "    Left = 0",
                 "    object OKBtn: TButton",
                 "      Caption = 'OK'",
                 "      Hint = 'It'#39's fine'",
                 "    end",
                 "  end",
                 "  inline Frame1: TSaveFrame",
                 "    Left = 5",
                 "    inherited SaveBtn: TButton",
                 "      Caption = 'Save'",
                 "    end",
                 "  end",
                 "  object ListView1: TListView",
                 "    Columns = <",
                 "      item",
                 "        Caption = 'Name'",
                 "        Width = 100",
                 "      end",
                 "      item",
                 "        Caption = ",
                 "          'abc' +",
                 "          'def'",
                 "      end>",
                 "    Items = <>",
                 "    TabOrder = 0",
                 "  end",
                 "  object FindAction: TAction",
                 "    ShortCut = 16454",
                 "  end",
                 "  object TPanel",
                 "  end",
                 "end"});
  return text;
}

QStringList TranIDs(const QList<TDfmProperty *> &properties)
{
  QStringList ids;
  for (const TDfmProperty *property : properties)
    ids.append(property->TranID);
  return ids;
}

TEST(DfmForms, IdentifiersAreFlatWithinAFormAndStepIntoListedInlineFrames)
{
  TDfmForm form;
  QList<TDfmProperty *> all;
  KivDfmUtils::LoadForm(form, SampleForm(), &all);

  // An identifier is the form name plus the property path. Objects inside a panel do not add the
  // panel's name (MainForm.OKBtn, not MainForm.Panel1.OKBtn), inline frames of a listed class add
  // theirs, and collection items add an index. The list follows the order of the text, and the
  // collection property itself also gets an identifier.
  EXPECT_EQ(TranIDs(all), (QStringList{"MainForm.Left", "MainForm.Caption", "MainForm.KivTranslatableProps.WideStrings",
                                       "MainForm.KivInlineClasses.WideStrings", "MainForm.Panel1.Left", "MainForm.OKBtn.Caption",
                                       "MainForm.OKBtn.Hint", "MainForm.Frame1.Left", "MainForm.Frame1.SaveBtn.Caption",
                                       "MainForm.ListView1.Columns", "MainForm.ListView1.Columns[0].Caption",
                                       "MainForm.ListView1.Columns[0].Width", "MainForm.ListView1.Columns[1].Caption",
                                       "MainForm.ListView1.Items", "MainForm.ListView1.TabOrder", "MainForm.FindAction.ShortCut"}));
  // The stored lines lack the form name. TranslatableProps holds them prefixed with it and sorted,
  // not in the order of the text.
  EXPECT_EQ(*form.TranslatableProps, (QStringList{"MainForm.Caption", "MainForm.Frame1.SaveBtn.Caption",
                                                  "MainForm.ListView1.Columns[0].Caption", "MainForm.OKBtn.Caption"}));
  EXPECT_EQ(*form.InlineClasses, QStringList{"TSaveFrame"});

  // Children holds only direct children, so Panel1, Frame1, ListView1, FindAction and the unnamed
  // panel are 0 to 4, and OKBtn is not among them.
  const TDfmObject &listView = *form.Children[2];
  const TDfmProperty &columns = *listView.Properties[0];
  ASSERT_EQ(columns.Items.size(), 2u);
  // Collection items sit two levels below their owner and take it as path parent. A multi-line
  // value keeps the line breaks and indentation it was read with, which lets RenderText reproduce
  // it.
  EXPECT_EQ(columns.Items[1]->Level, listView.Level + 2);
  EXPECT_EQ(columns.Items[1]->PathParent, &listView);
  EXPECT_EQ(columns.Items[1]->Properties[0]->Value, QStringLiteral("\r\n          'abc' +\r\n          'def'"));
  // FindProperty ignores case. An empty collection '<>' gets no items but keeps its text as the
  // value.
  EXPECT_TRUE(listView.FindProperty(u"items")->Items.empty());
  EXPECT_EQ(listView.FindProperty(u"Items")->Value, QStringLiteral("<>"));

  const TDfmObject &frame = *form.Children[1];
  EXPECT_EQ(frame.Kind, QStringLiteral("inline"));
  EXPECT_EQ(frame.ClassName, QStringLiteral("TSaveFrame"));
  const TDfmObject &unnamed = *form.Children[4];
  EXPECT_TRUE(unnamed.Name.isEmpty());
  EXPECT_EQ(unnamed.ClassName, QStringLiteral("TPanel"));
  // The root form is its own Form and path parent, and rendering the loaded tree gives back the
  // input text exactly.
  EXPECT_EQ(form.Form, &form);
  EXPECT_EQ(form.PathParent, &form);
  EXPECT_EQ(KivDfmUtils::RenderText(form), SampleForm());
}

TEST(DfmForms, InlineFrameOutsideTheListGivesFlatIdentifiers)
{
  // With no KivInlineClasses list, or with a list that lacks the frame's class, the frame's
  // contents are named as if they belonged to the form itself.
  for (const char *classes : {static_cast<const char *>(nullptr), "    'TOtherFrame')"}) {
    TDfmForm form;
    QList<TDfmProperty *> all;
    KivDfmUtils::LoadForm(form, SampleForm(classes), &all);
    EXPECT_TRUE(TranIDs(all).contains("MainForm.SaveBtn.Caption")) << (classes ? classes : "no list");
    EXPECT_FALSE(TranIDs(all).contains("MainForm.Frame1.SaveBtn.Caption"));
    EXPECT_EQ(form.InlineClasses.has_value(), classes != nullptr);
  }
}

TEST(DfmForms, ParseErrorsLeaveNothingBehind)
{
  // A text that ends too early reports what the parser was still looking for. Collection errors
  // quote the offending line, and a bad piece in the translatable list fails as ValueToString
  // does.
  const struct {
    QString Text;
    const char *Message;
  } cases[] = {
      {QString(), "Dfm parse error: No more strings to find objects."},
      {Lines({"object F: TF"}), "Dfm parse error: No more strings to find properties."},
      {Lines({"object F: TF", "  Left = 1"}), "Dfm parse error: No more strings to find properties."},
      {Lines({"object F: TF", "  object B: TB", "  end"}), "Dfm parse error: No more strings to find objects."},
      {Lines({"object F: TF", "  Cols = <", "    item", "    end", "end"}), "Collection must end with \"end>\": 'end'"},
      {Lines({"object F: TF", "  Cols = <x", "    item", "    end>", "end"}), "Collection must start with \"<\": '<x'"},
      {Lines({"object F: TF", "  Cols = <x", "end"}), "Collection Property must have 2 lines (<x)."},
      {Lines({"object F: TF", "  Cols = <", "    item", "    end", "    object X: TX", "    end>", "end"}),
       "Collection Item (Cols[1]) must be = 'item': object X: TX"},
      {Lines({"object F: TF", "  KivTranslatableProps.WideStrings = (", "    'a' +)", "end"}), "String expected"},
  };
  // The list starts with one foreign pointer and must hold only that pointer after each failure,
  // so nothing from the failed text may remain in it. The form must stay as empty as it was
  // constructed.
  for (const auto &c : cases) {
    TDfmForm form;
    QList<TDfmProperty *> all;
    TDfmProperty outside;
    all.append(&outside);
    EXPECT_EQ(ErrorOf([&] { KivDfmUtils::LoadForm(form, c.Text, &all); }), QString::fromUtf8(c.Message)) << c.Text.toStdString();
    EXPECT_EQ(all, QList<TDfmProperty *>{&outside});
    EXPECT_TRUE(form.Properties.empty() && form.Children.empty() && form.Name.isEmpty());
    EXPECT_FALSE(form.TranslatableProps.has_value());
  }
}

TEST(DfmForms, ARenderingMismatchLeavesBothTextsForInspection)
{
  // 'Left=1' lacks the spaces that rendering writes, so the rendered text differs from the input
  // and the load fails rather than keep a tree that would write back differently.
  const QString text = Lines({"object F: TF", "  Left=1", "end"});
  TDfmForm form;
  const QString message = ErrorOf([&] { KivDfmUtils::LoadForm(form, text, nullptr); });
  const QString head = QStringLiteral("Internal Error: DFM did not render correctly.  See the files: \r\n  ");
  ASSERT_TRUE(message.startsWith(head)) << message.toStdString();
  // After the heading, the message lists both paths, each preceded by CRLF and two spaces. The
  // files lie somewhere other than directly under /tmp and hold the input and the rendering.
  const QStringList files = message.mid(head.size()).split(QStringLiteral("\r\n  "));
  ASSERT_EQ(files.size(), 2);
  EXPECT_TRUE(files[0].endsWith(QStringLiteral("/Kiv_Original_Dfm.txt")));
  EXPECT_TRUE(files[1].endsWith(QStringLiteral("/Kiv_Rendered_Dfm.txt")));
  EXPECT_FALSE(files[0].startsWith(QStringLiteral("/tmp/Kiv_")));
  const auto contents = [](const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  };
  EXPECT_EQ(contents(files[0]), text);
  EXPECT_EQ(contents(files[1]), Lines({"object F: TF", "  Left = 1", "end"}));
  EXPECT_TRUE(form.Properties.empty());

  // A second mismatch writes over the first pair.
  const QString other = Lines({"object G: TG", "  Top=2", "end"});
  EXPECT_EQ(ErrorOf([&] { KivDfmUtils::LoadForm(form, other, nullptr); }), message);
  EXPECT_EQ(contents(files[0]), other);
}

TEST(DfmForms, EditedValuesRenderToATextThatParsesAgain)
{
  TDfmForm form;
  QList<TDfmProperty *> all;
  KivDfmUtils::LoadForm(form, SampleForm(), &all);
  // This is the first column's Caption. The new text has more than 64 characters, a quote, a
  // non-ASCII letter and a line break, so it is written as continuation lines with #n codes.
  TDfmProperty &caption = *form.Children[2]->Properties[0]->Items[0]->Properties[0];
  const QString longCaption = QStringLiteral("A column title that is longer than sixty-four characters, it's true: Ä\r\n");
  KivDfmUtils::TextToValue(caption, longCaption);
  // Children[3] is FindAction, whose only property is ShortCut. Shift+F3 is 0x2000 | 0x72 =
  // 0x2072, stored as 8306.
  KivDfmUtils::TextToValue(*form.Children[3]->Properties[0], QStringLiteral("Shift+F3"));

  const QString rendered = KivDfmUtils::RenderText(form);
  TDfmForm again;
  QList<TDfmProperty *> againAll;
  // The rendered text must pass the loader's own render check on reload. It must also give the
  // same identifiers and the same number of properties as before the edits.
  KivDfmUtils::LoadForm(again, rendered, &againAll);
  const TDfmProperty &reread = *again.Children[2]->Properties[0]->Items[0]->Properties[0];
  EXPECT_EQ(reread.TranID, QStringLiteral("MainForm.ListView1.Columns[0].Caption"));
  EXPECT_EQ(KivDfmUtils::ValueToText(reread), longCaption);
  EXPECT_EQ(again.Children[3]->Properties[0]->Value, QStringLiteral("8306"));
  EXPECT_EQ(againAll.size(), all.size());
}

} // namespace
