/*
 * Adds special entries, kept in fSpecials, to the grid combo box. The list paints each one as its
 * caption plus the shortcut's native text, and its shortcut key triggers it. Choosing one from the
 * list puts back the text typed before the list opened. DoSpecialIndex either closes an open list
 * sitting on that entry or calls OnSpecialIndex.
 */
#include "KivVCL/Widgets/CoolStringGridShortcutComboBox.h"

#include "KivVCL/CoolStringGridRules.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/CoolStringGridComboList.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QKeySequence>

TCoolStringGridSpecialComboBox::TCoolStringGridSpecialComboBox(QWidget *parent) : TCoolStringGridComboBox(parent)
{
  List().SpecialText = [this](int index) {
    const TSpecialIndex *special = SpecialAt(index);
    if (!special)
      return QString();
    // ShortCut 0 means no shortcut, so no key text is added to the caption.
    const QString shortcut = special->ShortCut ? QKeySequence(special->ShortCut).toString(QKeySequence::NativeText) : QString();
    return CoolSpecialEntryText(special->Caption, shortcut);
  };
  KivConnect(this, &QComboBox::activated, this, &TCoolStringGridSpecialComboBox::ItemChosen);
}

void TCoolStringGridSpecialComboBox::AddSpecialIndex(int index, const QString &caption, int shortCut)
{
  fSpecials.append({index, caption, shortCut});
}

void TCoolStringGridSpecialComboBox::Clear()
{
  TCoolStringGridComboBox::Clear();
  ClearSpecialIndexes();
}

void TCoolStringGridSpecialComboBox::DoSpecialIndex(int index)
{
  // After hidePopup, ItemChosen puts back the typed text and calls DoSpecialIndex again.
  if (view()->isVisible() && view()->currentIndex().row() == index) {
    hidePopup();
    ItemChosen(index);
    return;
  }
  if (OnSpecialIndex)
    OnSpecialIndex(index);
}

void TCoolStringGridSpecialComboBox::showPopup()
{
  // Remembered so that ItemChosen can restore it after a special entry's text replaced it in the
  // edit part.
  fTypedText = currentText();
  TCoolStringGridComboBox::showPopup();
}

void TCoolStringGridSpecialComboBox::keyPressEvent(QKeyEvent *event)
{
  // The keypad flag is dropped, so a shortcut matches whether the key came from the keypad or the
  // main keyboard.
  const int pressed = event->keyCombination().toCombined() & ~int(Qt::KeypadModifier);
  for (const TSpecialIndex &special : std::as_const(fSpecials)) {
    if (special.ShortCut != 0 && special.ShortCut == pressed) {
      event->accept();
      DoSpecialIndex(special.Index);
      return;
    }
  }
  TCoolStringGridComboBox::keyPressEvent(event);
}

const TSpecialIndex *TCoolStringGridSpecialComboBox::SpecialAt(int index) const
{
  for (const TSpecialIndex &special : fSpecials)
    if (special.Index == index)
      return &special;
  return nullptr;
}

void TCoolStringGridSpecialComboBox::ItemChosen(int index)
{
  if (!SpecialAt(index))
    return;
  // Choosing the entry put its text into the edit part: the typed text comes back.
  if (isEditable() && currentText() != fTypedText)
    setEditText(fTypedText);
  DoSpecialIndex(index);
}
