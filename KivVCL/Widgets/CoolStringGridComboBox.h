#pragma once

#include "KivVCL/Widgets/CoolComboBox.h"
#include "KivVCL/Widgets/CoolGridEditor.h"

#include <QList>

class TCoolStringGridComboList;

// A code combo box as a grid's cell editor; its list can draw separator lines after
// chosen items. Editable, it shows the cell's text; as a list (not editable) it selects
// the item with that text, or none.
class TCoolStringGridComboBox : public TCoolComboBox, public ICoolGridEditor
{
  Q_OBJECT

public:
  explicit TCoolStringGridComboBox(QWidget *parent = nullptr);

  void SetGrid(TCoolStringGrid *grid) override { fLink.SetGrid(grid); }
  void SetEditorText(int col, int row, const QString &text) override;

  // Draws a separator line after item Index (added once).
  void AddSeparatorAfter(int index);
  void ClearSeparators() { fSeparators.clear(); }
  const QList<int> &Separators() const { return fSeparators; }
  // Empties the items and the separators.
  void Clear();

protected:
  bool event(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  TCoolStringGridComboList &List() const { return *fList; }
  TCoolGridEditorLink &Link() { return fLink; }

private:
  TCoolGridEditorLink fLink;
  QList<int> fSeparators;
  TCoolStringGridComboList *fList;
};
