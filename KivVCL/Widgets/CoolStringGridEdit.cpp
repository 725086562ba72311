/*
 * Connects a QLineEdit to the grid through fLink. Each text change is reported, cell text is
 * loaded quietly, and tab events and key presses go to the link before the line edit.
 */
#include "KivVCL/Widgets/CoolStringGridEdit.h"

#include "KivVCL/KivConnect.h"

#include <QKeyEvent>

TCoolStringGridEdit::TCoolStringGridEdit(QWidget *parent) : QLineEdit(parent)
{
  KivConnect(this, &QLineEdit::textChanged, this, [this](const QString &text) { fLink.TextChanged(text); });
}

void TCoolStringGridEdit::SetEditorText(int, int, const QString &text)
{
  fLink.ShowQuietly([&] { setText(text); });
}

bool TCoolStringGridEdit::event(QEvent *event)
{
  return fLink.TabEvent(event, [this](QKeyEvent *key) { keyPressEvent(key); }) || QLineEdit::event(event);
}

void TCoolStringGridEdit::keyPressEvent(QKeyEvent *event)
{
  if (!fLink.KeyDown(event))
    QLineEdit::keyPressEvent(event);
}
