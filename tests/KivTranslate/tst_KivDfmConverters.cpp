/*
 * Checks the conversions between DFM property values and plain text: quoted runs with #n character
 * codes and '+' continuations, numeric shortcut codes shown as key names, and the mapping between
 * shortcut codes and Qt key combinations. Conversions meant to be reversible are run both ways,
 * and inputs that cannot be converted must fail with exact messages.
 */
#include "KivTranslate/KivDfmUtils.h"
#include "KivTranslate/KivVirtualKeys.h"
#include "KivVCL/KivError.h"
#include "tests/support/ErrorOf.h"

#include <gtest/gtest.h>

namespace {

TEST(DfmConverters, ValueToString)
{
  // Each #n is one UTF-16 code unit, so #55357#56832 forms a single character outside the basic
  // plane. Runs, codes and pieces joined by '+' across lines are concatenated, and a doubled quote
  // inside a run is one quote.
  const struct {
    QString Value;
    QString Plain;
  } cases[] = {
      {"'abc'", "abc"},
      {"''", ""},
      {"'It'#39's'", "It's"},
      {"'It''s'", "It's"},
      {"#13#10", "\r\n"},
      {"#196'rger'", QStringLiteral("Ärger")},
      {"\r\n    'ab' +\r\n    'cd' + #9", "abcd\t"},
      {"#55357#56832", QStringLiteral("\U0001F600")},
  };
  for (const auto &c : cases)
    EXPECT_EQ(KivDfmUtils::ValueToString(c.Value), c.Plain) << c.Value.toStdString();

  EXPECT_EQ(ErrorOf([] { KivDfmUtils::ValueToString("'a' + 5"); }), QStringLiteral("String expected"));
  EXPECT_EQ(ErrorOf([] { KivDfmUtils::ValueToString("'a' +"); }), QStringLiteral("String expected"));
  EXPECT_EQ(ErrorOf([] { KivDfmUtils::ValueToString("True"); }), QStringLiteral("String expected"));
  EXPECT_EQ(ErrorOf([] { KivDfmUtils::ValueToString("'abc"); }), QStringLiteral("Unterminated string"));
}

TEST(DfmConverters, StringToValue)
{
  // A line holds at most 64 characters of text, with a code such as #39 counting as one. One more
  // character switches to the split form with a leading line break; in the last case the first
  // line holds the quote and 63 x's.
  const QString x64(64, 'x');
  const struct {
    QString Plain;
    QString Value;
  } cases[] = {
      {"", "''"},
      {"OK", "'OK'"},
      {"It's", "'It'#39's'"},
      {"'", "#39"},
      {"Line 1\r\nLine 2", "'Line 1'#13#10'Line 2'"},
      {QStringLiteral("Ärger"), "#196'rger'"},
      {"\t\r\n", "#9#13#10"},
      {x64, "'" + x64 + "'"},
      {x64 + "y", "\r\n'" + x64 + "' +\r\n'y'"},
      {"'" + x64, "\r\n#39'" + x64.left(63) + "' +\r\n'x'"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(KivDfmUtils::StringToValue(c.Plain), c.Value) << c.Plain.toStdString();
}

TEST(DfmConverters, PlainTextSurvivesTheRoundTrip)
{
  const QString texts[] = {
      "",
      "&Save",
      "Don't 'quote' me",
      QStringLiteral("Grüße aus Köln – €5"),
      QString(150, 'a') + "'" + QString(70, '\n'),
      QStringLiteral("\U0001F600 emoji"),
      QString(200, QChar(0x7F)),
  };
  for (const QString &text : texts)
    EXPECT_EQ(KivDfmUtils::ValueToString(KivDfmUtils::StringToValue(text)), text) << text.toStdString();
}

TEST(DfmConverters, RegistryByPropertyName)
{
  // The converter is chosen by property name. A dotted path and a lower-case name still reach the
  // string converter, and ShortCut values are numbers shown as key names: 16454 (0x4046) reads as
  // Ctrl+F and 0 as empty text.
  TDfmObject owner;
  owner.Level = 1;
  TDfmProperty property;
  property.Owner = &owner;
  const struct {
    const char *Name;
    const char *Value;
    const char *Text;
  } cases[] = {
      {"Caption", "'It'#39's'", "It's"},
      {"Title.Caption", "'Name'", "Name"},
      {"hint", "'Tip'", "Tip"},
      {"ShortCut", "16454", "Ctrl+F"},
      {"ShortCut", "0", ""},
  };
  for (const auto &c : cases) {
    property.Name = c.Name;
    property.Value = c.Value;
    EXPECT_EQ(KivDfmUtils::ValueToText(property), QString::fromUtf8(c.Text)) << c.Name;
    property.Value.clear();
    KivDfmUtils::TextToValue(property, QString::fromUtf8(c.Text));
    EXPECT_EQ(property.Value, QString::fromUtf8(c.Value)) << c.Name;
  }

  property.Name = "Caption";
  KivDfmUtils::TextToValue(property, QString(65, 'x'));
  EXPECT_EQ(property.Value, "\r\n      '" + QString(64, 'x') + "' +\r\n      'x'") << "continuation lines two levels below the header";

  // A name with no converter fails in both directions, and an unknown key name fails instead of
  // writing 0.
  property.Name = "Left";
  EXPECT_EQ(ErrorOf([&] { KivDfmUtils::ValueToText(property); }), QStringLiteral("Property can not be converted for : Left"));
  EXPECT_EQ(ErrorOf([&] { KivDfmUtils::TextToValue(property, "1"); }), QStringLiteral("Property can not be converted for : Left"));
  property.Name = "ShortCut";
  EXPECT_EQ(ErrorOf([&] { KivDfmUtils::TextToValue(property, "Ctrl+Nonsense"); }), QStringLiteral("Unknown shortcut: Ctrl+Nonsense"));
}

TEST(DfmConverters, ShortCutNames)
{
  // Bits 0x2000, 0x4000 and 0x8000 are Shift, Ctrl and Alt, as 0x2008 and 0x8030 show, and the low
  // byte is the key. Names list the modifiers in that order.
  const struct {
    quint16 Code;
    const char *Text;
  } cases[] = {
      {0x4046, "Ctrl+F"},      {0xE02E, "Shift+Ctrl+Alt+Del"},
      {0x007B, "F12"},         {0, ""},
      {0x0087, "F24"},         {0x2008, "Shift+BkSp"},
      {0x8030, "Alt+0"},       {0x4065, "Ctrl+Num 5"},
      {0x406B, "Ctrl+Num +"},  {0x40BA, "Ctrl+;"},
      {0x000D, "Enter"},       {0x0022, "PgDn"},
      {0xA041, "Shift+Alt+A"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(KivDfmUtils::ShortCutToText(c.Code), QString::fromUtf8(c.Text)) << c.Code;
    EXPECT_EQ(KivDfmUtils::TextToShortCut(QString::fromUtf8(c.Text)), c.Code) << c.Text;
  }
  // Parsing ignores case and the order of modifiers, and a missing or unknown key gives 0 here
  // rather than an error.
  EXPECT_EQ(KivDfmUtils::TextToShortCut("alt+ctrl+shift+del"), 0xE02E);
  EXPECT_EQ(KivDfmUtils::TextToShortCut("Ctrl+"), 0);
  EXPECT_EQ(KivDfmUtils::TextToShortCut("Ctrl+Nonsense"), 0);
  EXPECT_EQ(KivDfmUtils::ShortCutToText(0x40FF), QString()) << "a key without name";
}

TEST(VirtualKeys, QtKeyCombinations)
{
  // Keypad keys map to a Qt key with KeypadModifier, so 0x0065 is keypad 5, while 0x00BD is the
  // main minus key. A lone Meta key has no shortcut code.
  EXPECT_EQ(KeyCombinationFromShortCut(0x4046), int(Qt::ControlModifier) | Qt::Key_F);
  EXPECT_EQ(KeyCombinationFromShortCut(0xE02E), int(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) | Qt::Key_Delete);
  EXPECT_EQ(KeyCombinationFromShortCut(0x0065), int(Qt::KeypadModifier) | Qt::Key_5);
  EXPECT_EQ(KeyCombinationFromShortCut(0x00BD), int(Qt::Key_Minus));
  EXPECT_EQ(KeyCombinationFromShortCut(0), 0);
  EXPECT_EQ(ShortCutFromKeyCombination(int(Qt::KeypadModifier) | Qt::Key_Minus), 0x006D);
  EXPECT_EQ(ShortCutFromKeyCombination(Qt::Key_Meta), 0);

  // Every virtual key with a Qt counterpart must survive the trip to a Qt combination and back
  // under each tested modifier set, and its name must read back to the same key.
  for (int key = 1; key <= 0xFF; ++key) {
    if (QtKeyFromVirtualKey(quint8(key)) == 0)
      continue;
    for (quint16 modifiers : {0, 0x2000, 0x4000, 0x8000, 0xE000}) {
      const quint16 code = quint16(modifiers | key);
      EXPECT_EQ(ShortCutFromKeyCombination(KeyCombinationFromShortCut(code)), code) << code;
    }
    EXPECT_EQ(VirtualKeyFromName(VirtualKeyName(quint8(key))), quint8(key));
  }
}

} // namespace
