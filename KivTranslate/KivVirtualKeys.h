#pragma once

#include <QString>
#include <QtCore/qnamespace.h>
#include <optional>

// Virtual-key codes (the key codes of stored shortcuts: letters and digits are their
// upper-case characters, F1 is 0x70, Del 0x2E, ...) with their English key names and
// their Qt keys. A stored shortcut is a 16-bit code: the virtual key in the low byte,
// 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.

constexpr quint16 ShortCutShift = 0x2000;
constexpr quint16 ShortCutCtrl = 0x4000;
constexpr quint16 ShortCutAlt = 0x8000;

// "A", "0", "F12", "BkSp", "Enter", "PgUp", "Num 5", ";" ...; empty for a code without name.
QString VirtualKeyName(quint8 virtualKey);
// The code of a key name (letter case ignored).
std::optional<quint8> VirtualKeyFromName(QStringView name);

// The Qt key of a virtual key, with Qt::KeypadModifier for the number pad's keys; 0 when
// it has none.
int QtKeyFromVirtualKey(quint8 virtualKey);
// The virtual key of a Qt key (Qt::KeypadModifier selects the number pad's); 0 when none.
quint8 VirtualKeyFromQtKey(int keyWithKeypadModifier);

// A stored shortcut as a Qt key combination (Qt::KeyboardModifiers | Qt::Key), as
// QKeySequence takes it; 0 for no shortcut or a key without Qt key.
int KeyCombinationFromShortCut(quint16 shortCut);
// A Qt key combination as a stored shortcut; 0 for a key without virtual key.
quint16 ShortCutFromKeyCombination(int combination);
