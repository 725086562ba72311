#pragma once

#include <QPointer>
#include <QTableView>
#include <functional>

class TCoolGridInplaceEdit;
class TCoolStringGridCells;
class QPainter;

// A grid of texts (row 0 the header, shown as the column headers) that edits its current
// cell with one control at a time: the plain in-cell editor, or the control set as Editor.
// The grid keeps that control over the current cell, hands it the cell's text when editing
// starts or the cursor moves, takes its text back on every change, and receives the
// navigation keys from it, so the cursor moves with Tab, Enter and the arrows whatever
// control is shown. The cursor moves only through MoveCurrent, which asks SelectCell.
class TCoolStringGrid : public QTableView
{
  Q_OBJECT

public:
  explicit TCoolStringGrid(QWidget *parent = nullptr);
  ~TCoolStringGrid() override;

  int ColCount() const;
  void SetColCount(int count);
  int RowCount() const;
  void SetRowCount(int count);
  const QString &Cells(int col, int row) const;
  void SetCells(int col, int row, const QString &text);
  // Inserts an empty row before Row, or removes Row (the cursor keeps its cell's place).
  void InsertRow(int row);
  void RemoveRow(int row);

  int Col() const { return fCol; }
  int Row() const { return fRow; }
  // Moves the cursor to (Col, Row) when SelectCell allows it; true when it moved there.
  bool MoveCurrent(int col, int row);

  // The width of a column; -1 hides it.
  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  int DefaultRowHeight() const { return fDefaultRowHeight; }
  void SetDefaultRowHeight(int height);
  // The first row below the header shown at the top, and how many rows are fully shown.
  int TopRow() const;
  void SetTopRow(int row);
  int VisibleRowCount() const;
  int ClientWidth() const;
  int ClientHeight() const;

  // Editing on: the editor is shown over the current cell (the grid always shows it).
  bool Editing() const { return fEditing; }
  void SetEditing(bool editing);

  // The control shown in place of the plain editor, or nullptr for the plain editor. The
  // grid hides it, not frees it, when another one replaces it; it becomes a child of the
  // grid's viewport.
  QWidget *Editor() const { return fEditor; }
  void SetEditor(QWidget *editor);
  // The distance between the plain editor's and Editor's edges when Editor does not
  // answer ICoolGridEditor.
  int EditorOffset = -1;
  TCoolGridInplaceEdit *InplaceEditor() const { return fInplace; }

  // Fired whenever the current cell's text is handed to the editor.
  std::function<void(TCoolStringGrid &grid, int col, int row, const QString &text)> OnUpdateEditorFromGrid;
  void UpdateEditorFromGrid();
  // Puts Text into the plain editor and stores it as the current cell's text.
  void SetCellTextFromEditor(const QString &text);

  // Sets column Index to the client width minus the other columns.
  void StretchColumn(int index);
  // Draws the text of cell (Col, Row) clipped to Rect, 2 pixels in from the left (the right
  // on right-to-left grids) and the top.
  void DrawCellText(QPainter &painter, int col, int row, const QRect &rect) const;
  // Draws Text as DrawCellText draws a cell's text.
  void DrawText(QPainter &painter, const QString &text, const QRect &rect) const;
  // Draws one cell below the header; the default fills it and draws its text.
  virtual void DrawCell(QPainter &painter, int col, int row, const QRect &rect);

  // The grid's key handling, also for keys that come from the editors: true when it
  // consumed Event. Tab and Shift+Tab move through the cells, Up and Down between rows.
  virtual bool GridKeyDown(QKeyEvent *event);

  QColor Color() const;
  QColor FixedColor() const;

  // Gives the focus to the editor (the plain one without Editor) once the current event is
  // over, after the grid has finished its own cell change.
  void PostFocusEditor();

protected:
  // Whether the cursor may move to (Col, Row).
  virtual bool SelectCell(int col, int row);
  // Stores Text as the text of cell (Col, Row) edited by the user.
  virtual void SetEditText(int col, int row, const QString &text);
  // Shows or hides the editor as the editing mode says and puts it over the current cell.
  void ApplyEditorMode();
  // The area of cell (Col, Row) in the viewport; empty when it is out of view.
  QRect CellRect(int col, int row) const;

  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;

private:
  void FocusEditor();
  void HideControl(QWidget *control);
  void UpdateCell(int col, int row);
  bool MoveByKey(int key, Qt::KeyboardModifiers modifiers);

  TCoolStringGridCells *fCells;
  TCoolGridInplaceEdit *fInplace = nullptr;
  QPointer<QWidget> fEditor;
  int fCol = 0;
  int fRow = 1;
  int fDefaultRowHeight = 17;
  bool fEditing = false;
  bool fDestroying = false;
};
