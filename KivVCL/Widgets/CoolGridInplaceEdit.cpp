/*
 * A frameless line edit that the grid places over its current cell. User edits are written to the
 * grid through the link. Tab is routed from event() into keyPressEvent, so the link can pass it to
 * the grid instead of changing focus.
 */
#include "KivVCL/Widgets/CoolGridInplaceEdit.h"

#include "KivVCL/KivConnect.h"
#include "KivVCL/KivError.h"
#include "KivVCL/Widgets/CoolStringGrid.h"

#include <QKeyEvent>

TCoolGridInplaceEdit::TCoolGridInplaceEdit(TCoolStringGrid *grid, QWidget *parent) : QLineEdit(parent)
{
  fLink.SetGrid(grid);
  setFrame(false);
  // textEdited, unlike textChanged, is not emitted for setText, so the grid filling the editor
  // does not write back.
  KivConnect(this, &QLineEdit::textEdited, this, [this](const QString &text) { fLink.TextChanged(text); });
}

TCoolStringGrid &TCoolGridInplaceEdit::Grid() const
{
  if (!fLink.Grid())
    throw EKivError("Internal Error: Grid not assigned.");
  return *fLink.Grid();
}

bool TCoolGridInplaceEdit::event(QEvent *event)
{
  if (fLink.TabEvent(event, [this](QKeyEvent *key) { keyPressEvent(key); }))
    return true;
  return QLineEdit::event(event);
}

void TCoolGridInplaceEdit::keyPressEvent(QKeyEvent *event)
{
  // Called only for its check: it throws before any key is handled once the grid is gone.
  Grid();
  if (!fLink.KeyDown(event))
    QLineEdit::keyPressEvent(event);
}

void TCoolGridInplaceEdit::focusInEvent(QFocusEvent *event)
{
  QLineEdit::focusInEvent(event);
  // Queued, so the grid can move the focus on to its Editor after this focus change has finished.
  Grid().PostFocusEditor();
}
