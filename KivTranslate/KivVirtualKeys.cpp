/*
 * Converts between 8-bit virtual-key codes, short key names, Qt key values and 16-bit shortcut
 * words. A single table, built on first use, holds one entry per code, and every lookup scans it
 * in order, returning the first match. Number-pad keys carry Qt::KeypadModifier in their Qt value,
 * which keeps "Num -" (0x6D) apart from "-" (0xBD) even though both use Qt::Key_Minus. A shortcut
 * word holds the virtual key in its low byte and the Shift, Ctrl and Alt flags in the other bits.
 */
#include "KivTranslate/KivVirtualKeys.h"

#include <QList>

namespace {

// The keypad flag is kept in the Qt value: "Num +" is Keypad | Qt::Key_Plus.
constexpr int Keypad = int(Qt::KeypadModifier);

struct TVirtualKey {
  quint8 Code;
  QString Name;
  int QtKey; // with Qt::KeypadModifier for the number pad
};

QList<TVirtualKey> BuildKeys()
{
  QList<TVirtualKey> keys = {
      {0x08, QStringLiteral("BkSp"), Qt::Key_Backspace},
      {0x09, QStringLiteral("Tab"), Qt::Key_Tab},
      {0x0D, QStringLiteral("Enter"), Qt::Key_Return},
      {0x13, QStringLiteral("Pause"), Qt::Key_Pause},
      {0x1B, QStringLiteral("Esc"), Qt::Key_Escape},
      {0x20, QStringLiteral("Space"), Qt::Key_Space},
      {0x21, QStringLiteral("PgUp"), Qt::Key_PageUp},
      {0x22, QStringLiteral("PgDn"), Qt::Key_PageDown},
      {0x23, QStringLiteral("End"), Qt::Key_End},
      {0x24, QStringLiteral("Home"), Qt::Key_Home},
      {0x25, QStringLiteral("Left"), Qt::Key_Left},
      {0x26, QStringLiteral("Up"), Qt::Key_Up},
      {0x27, QStringLiteral("Right"), Qt::Key_Right},
      {0x28, QStringLiteral("Down"), Qt::Key_Down},
      {0x2D, QStringLiteral("Ins"), Qt::Key_Insert},
      {0x2E, QStringLiteral("Del"), Qt::Key_Delete},
      {0x6A, QStringLiteral("Num *"), Keypad | Qt::Key_Asterisk},
      {0x6B, QStringLiteral("Num +"), Keypad | Qt::Key_Plus},
      {0x6D, QStringLiteral("Num -"), Keypad | Qt::Key_Minus},
      {0x6E, QStringLiteral("Num ."), Keypad | Qt::Key_Period},
      {0x6F, QStringLiteral("Num /"), Keypad | Qt::Key_Slash},
      {0xBA, QStringLiteral(";"), Qt::Key_Semicolon},
      {0xBB, QStringLiteral("="), Qt::Key_Equal},
      {0xBC, QStringLiteral(","), Qt::Key_Comma},
      {0xBD, QStringLiteral("-"), Qt::Key_Minus},
      {0xBE, QStringLiteral("."), Qt::Key_Period},
      {0xBF, QStringLiteral("/"), Qt::Key_Slash},
      {0xC0, QStringLiteral("`"), Qt::Key_QuoteLeft},
      {0xDB, QStringLiteral("["), Qt::Key_BracketLeft},
      {0xDC, QStringLiteral("\\"), Qt::Key_Backslash},
      {0xDD, QStringLiteral("]"), Qt::Key_BracketRight},
      {0xDE, QStringLiteral("'"), Qt::Key_Apostrophe},
  };
  for (int digit = 0; digit <= 9; ++digit) {
    // Top-row digits use 0x30 to 0x39, and number-pad digits 0x60 to 0x69 with the keypad flag.
    keys.append({quint8(0x30 + digit), QString::number(digit), Qt::Key_0 + digit});
    keys.append({quint8(0x60 + digit), QStringLiteral("Num ") + QString::number(digit), Keypad | (Qt::Key_0 + digit)});
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    keys.append({quint8(letter), QString(QLatin1Char(letter)), Qt::Key_A + (letter - 'A')});
  for (int number = 1; number <= 24; ++number)
    keys.append({quint8(0x6F + number), QStringLiteral("F") + QString::number(number), Qt::Key_F1 + number - 1});
  return keys;
}

const QList<TVirtualKey> &Keys()
{
  // Built once, on first use; C++ makes the initialisation of a local static thread-safe.
  static const QList<TVirtualKey> keys = BuildKeys();
  return keys;
}

const TVirtualKey *FindByCode(quint8 code)
{
  for (const TVirtualKey &key : Keys())
    if (key.Code == code)
      return &key;
  return nullptr;
}

// Clears every modifier bit, leaving only the key.
constexpr int KeyMask = ~int(Qt::KeyboardModifierMask);

} // namespace

QString VirtualKeyName(quint8 virtualKey)
{
  const TVirtualKey *key = FindByCode(virtualKey);
  return key ? key->Name : QString();
}

std::optional<quint8> VirtualKeyFromName(QStringView name)
{
  // Names are compared with letter case ignored, so "esc" finds 0x1B.
  for (const TVirtualKey &key : Keys())
    if (key.Name.compare(name, Qt::CaseInsensitive) == 0)
      return key.Code;
  return std::nullopt;
}

int QtKeyFromVirtualKey(quint8 virtualKey)
{
  const TVirtualKey *key = FindByCode(virtualKey);
  return key ? key->QtKey : 0;
}

quint8 VirtualKeyFromQtKey(int keyWithKeypadModifier)
{
  for (const TVirtualKey &key : Keys())
    if (key.QtKey == keyWithKeypadModifier)
      return key.Code;
  // 0 means no match; no table entry has code 0.
  return 0;
}

int KeyCombinationFromShortCut(quint16 shortCut)
{
  // The low byte is the virtual key; the modifier flags are tested separately below.
  const int key = QtKeyFromVirtualKey(quint8(shortCut & 0xFF));
  // An unknown key gives 0, and its modifiers are dropped with it.
  if (key == 0)
    return 0;
  int combination = key;
  if (shortCut & ShortCutShift)
    combination |= int(Qt::ShiftModifier);
  if (shortCut & ShortCutCtrl)
    combination |= int(Qt::ControlModifier);
  if (shortCut & ShortCutAlt)
    combination |= int(Qt::AltModifier);
  return combination;
}

quint16 ShortCutFromKeyCombination(int combination)
{
  // Keeps the key and the keypad flag but drops the other modifiers for the lookup: Ctrl plus
  // number-pad 5 looks up Keypad | Qt::Key_5 and finds 0x65.
  const quint8 virtualKey = VirtualKeyFromQtKey((combination & KeyMask) | (combination & Keypad));
  if (virtualKey == 0)
    return 0;
  quint16 shortCut = virtualKey;
  if (combination & Qt::ShiftModifier)
    shortCut |= ShortCutShift;
  if (combination & Qt::ControlModifier)
    shortCut |= ShortCutCtrl;
  if (combination & Qt::AltModifier)
    shortCut |= ShortCutAlt;
  return shortCut;
}
