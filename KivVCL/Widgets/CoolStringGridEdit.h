/*
 * Declares the line-edit cell editor. Its grid, tab events and key presses are all passed to the
 * TCoolGridEditorLink member, which is consulted before QLineEdit.
 */
#pragma once

#include "KivVCL/Widgets/CoolGridEditor.h"

#include <QLineEdit>

// A text edit as a grid's cell editor.
class TCoolStringGridEdit : public QLineEdit, public ICoolGridEditor
{
  Q_OBJECT

public:
  explicit TCoolStringGridEdit(QWidget *parent = nullptr);

  void SetGrid(TCoolStringGrid *grid) override { fLink.SetGrid(grid); }
  void SetEditorText(int col, int row, const QString &text) override;

protected:
  bool event(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  TCoolGridEditorLink fLink;
};
