#pragma once

#include <QPointer>
#include <QString>
#include <functional>

class QEvent;
class QKeyEvent;
class TCoolStringGrid;

// A control that a TCoolStringGrid shows over its current cell in place of the plain
// in-cell editor.
class ICoolGridEditor
{
public:
  virtual ~ICoolGridEditor() = default;
  // The grid the control edits for, or nullptr.
  virtual void SetGrid(TCoolStringGrid *grid) = 0;
  // Shows the text of the cell at (Col, Row).
  virtual void SetEditorText(int col, int row, const QString &text) = 0;
  // The distance in pixels between the plain editor's edge Side (0 left, 1 top, 2 right,
  // 3 bottom) and the control's: -1 lets the control cover it with one pixel to spare.
  virtual int GetEditorOffset(int /*side*/) const { return -1; }
};

// What every cell editor shares: its grid, the cell text written back on every change,
// and the navigation keys handed to the grid before the control sees them.
class TCoolGridEditorLink
{
public:
  TCoolStringGrid *Grid() const;
  void SetGrid(TCoolStringGrid *grid);
  // The control's text changed: the grid's current cell takes it (not while the control is
  // shown a cell's text through ShowQuietly).
  void TextChanged(const QString &text) const;
  // Runs Show, which puts a cell's text into the control, without writing it back.
  void ShowQuietly(const std::function<void()> &show);
  // For the control's event(): Tab and Shift+Tab are keys of the control (not a focus
  // change) and go to KeyDown. True when Event was such a key.
  bool TabEvent(QEvent *event, const std::function<void(QKeyEvent *)> &keyPress) const;
  // For the control's key press: Tab, Enter, Escape, Up and Down go to the grid first.
  // True when the control must not handle Event: the grid consumed it, or it is Tab or
  // Enter (their characters are dropped).
  bool KeyDown(QKeyEvent *event) const;

private:
  QPointer<TCoolStringGrid> fGrid;
  bool fQuiet = false;
};
