#pragma once

#include "KivVCL/Widgets/CoolGridEditor.h"

#include <QLineEdit>

// The plain in-cell editor of a TCoolStringGrid: what the user types is the current cell's
// text; the navigation keys and Enter go to the grid first; receiving the focus lets the
// grid hand it on to its Editor.
class TCoolGridInplaceEdit : public QLineEdit
{
  Q_OBJECT

public:
  explicit TCoolGridInplaceEdit(TCoolStringGrid *grid, QWidget *parent);
  // Fails with "Internal Error: Grid not assigned." when the grid is gone.
  TCoolStringGrid &Grid() const;

protected:
  bool event(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;

private:
  TCoolGridEditorLink fLink;
};
