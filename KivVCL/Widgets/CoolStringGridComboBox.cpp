/*
 * Makes a combo box a grid cell editor through fLink. Text changes are reported to the link, tab
 * events and key presses go to the link first, and SetEditorText loads a cell's text quietly.
 * Separator indexes are kept in fSeparators, and the list's SeparatorAfter callback looks them up
 * while painting.
 */
#include "KivVCL/Widgets/CoolStringGridComboBox.h"

#include "KivVCL/CoolStringGridRules.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/CoolStringGridComboList.h"

#include <QKeyEvent>

TCoolStringGridComboBox::TCoolStringGridComboBox(QWidget *parent) : TCoolComboBox(parent), fList(new TCoolStringGridComboList)
{
  setView(fList);
  // binary_search only gives right answers while fSeparators stays in ascending order.
  fList->SeparatorAfter = [this](int index) { return std::binary_search(fSeparators.begin(), fSeparators.end(), index); };
  KivConnect(this, &QComboBox::currentTextChanged, this, [this](const QString &text) { fLink.TextChanged(text); });
}

void TCoolStringGridComboBox::SetEditorText(int, int, const QString &text)
{
  fLink.ShowQuietly([&] {
    if (isEditable())
      setEditText(text);
    else
      setCurrentIndex(findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
  });
}

void TCoolStringGridComboBox::AddSeparatorAfter(int index) { CoolAddSortedIndex(fSeparators, index); }

void TCoolStringGridComboBox::Clear()
{
  TCoolComboBox::Clear();
  ClearSeparators();
}

bool TCoolStringGridComboBox::event(QEvent *event)
{
  return fLink.TabEvent(event, [this](QKeyEvent *key) { keyPressEvent(key); }) || TCoolComboBox::event(event);
}

void TCoolStringGridComboBox::keyPressEvent(QKeyEvent *event)
{
  // Alt+Down opens a closed list instead of going to the grid.
  const bool openList = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
  if (openList || !fLink.KeyDown(event))
    TCoolComboBox::keyPressEvent(event);
}
