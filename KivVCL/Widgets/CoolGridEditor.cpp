/*
 * The state and key routing that a cell editor shares with its grid. Text changes are written to
 * the grid's current cell unless ShowQuietly is running. Tab, Enter, Escape, Up and Down are
 * offered to the grid's GridKeyDown before the control handles them.
 */
#include "KivVCL/Widgets/CoolGridEditor.h"

#include "KivVCL/Widgets/CoolStringGrid.h"

#include <QKeyEvent>

namespace {

bool IsTab(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; }

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

TCoolStringGrid *TCoolGridEditorLink::Grid() const { return fGrid; }

void TCoolGridEditorLink::SetGrid(TCoolStringGrid *grid) { fGrid = grid; }

void TCoolGridEditorLink::TextChanged(const QString &text) const
{
  if (fGrid && !fQuiet)
    fGrid->SetCellTextFromEditor(text);
}

void TCoolGridEditorLink::ShowQuietly(const std::function<void()> &show)
{
  // The previous state is restored, on an exception as well, so a nested ShowQuietly leaves the
  // outer call still quiet.
  const bool wasQuiet = fQuiet;
  fQuiet = true;
  try {
    show();
  } catch (...) {
    fQuiet = wasQuiet;
    throw;
  }
  fQuiet = wasQuiet;
}

bool TCoolGridEditorLink::TabEvent(QEvent *event, const std::function<void(QKeyEvent *)> &keyPress) const
{
  if (event->type() != QEvent::KeyPress)
    return false;
  auto *key = static_cast<QKeyEvent *>(event);
  // Ctrl+Tab and Alt+Tab are left to the normal event handling.
  if (!IsTab(key->key()) || (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
    return false;
  keyPress(key);
  return true;
}

bool TCoolGridEditorLink::KeyDown(QKeyEvent *event) const
{
  const int key = event->key();
  const bool gridKey = IsTab(key) || IsEnter(key) || key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down;
  if (!gridKey)
    return false;
  if (fGrid && fGrid->GridKeyDown(event)) {
    event->accept();
    return true;
  }
  // Escape, Up and Down that the grid declined go on to the control. Tab and Enter are reported as
  // handled anyway, so the control never inserts them.
  return IsTab(key) || IsEnter(key);
}
