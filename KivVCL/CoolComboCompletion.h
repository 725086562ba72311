#pragma once

#include <QString>
#include <QStringList>

// What a code combo box looks like when a character key arrives.
struct TCoolComboKeyInput {
  QStringList Items;
  QString Text;
  int SelStart = 0;
  int SelLength = 0;
  int ItemIndex = -1;
  QChar Key;
  bool UniqueOnly = false;
  // Delete or Backspace was pressed recently in this control: typed letters keep their case.
  bool RecentlyDeleting = false;
};

// What the control shows after the key. When Consumed is false the control still handles
// the key itself, on the (possibly moved) selection.
struct TCoolComboKeyResult {
  QString Text;
  int SelStart = 0;
  int SelLength = 0;
  int ItemIndex = -1;
  bool Consumed = false;

  bool operator==(const TCoolComboKeyResult &) const = default;
};

// Completion while typing: the typed text is completed from the first item that begins with
// it (ignoring case) and the completed part stays selected for overtyping. With UniqueOnly
// only a text that exactly one item begins with is completed. Backspace and Escape are left
// alone.
TCoolComboKeyResult CoolComboComplete(const TCoolComboKeyInput &input);

// The first item at or after Start (wrapping round) that begins with Text ignoring case, or -1.
int CoolComboFindPrefix(const QStringList &items, const QString &text, int start = 0);
