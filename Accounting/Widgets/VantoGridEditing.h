#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QTableView;
class QToolBar;
class QWidget;
class TKivDataSetModel;
class TKivFieldDataLink;
class TKivTable;
class TVantoListCodeTable;

// The editing that the Accounting maintenance windows share: editable grids over table
// components, "Save Changes" and "Cancel Changes" on the window's tool bar, and "Paste
// records to grid" in each grid's pop-up menu (rows go in one transaction).
class TVantoGridEditing
{
public:
  TVantoGridEditing(QWidget *form, QToolBar *toolBar);
  ~TVantoGridEditing();

  // A grid over Table; Table is posted in the order grids were added when saving.
  QTableView *AddGrid(const QString &name, TKivTable &table);
  // Opens the table of a grid with Sql; its grid shows every column but the key.
  // SetUpFields, when given, labels, hides or converts the fields before the grid shows them.
  void OpenTable(TKivTable &table, const QString &sql, const std::function<void()> &setUpFields = {});

  // The column of Table's grid that shows FieldName is edited with a drop-down of Codes.
  void SetCodeLookup(TKivTable &table, const QString &fieldName, TVantoListCodeTable &codes);

  QAction *SaveAction() const { return fSaveAction; }
  QAction *CancelAction() const { return fCancelAction; }
  QAction *PasteAction() const { return fPasteAction; }

  void SaveChanges();
  void CancelChanges();
  // Pastes the clipboard's rows into the grid that has the focus.
  void PasteIntoFocusedGrid();

private:
  // "Save Changes" and "Cancel Changes" are enabled while a table is edited or inserted.
  void UpdateActions();

  QWidget *fForm;
  std::vector<std::unique_ptr<TKivFieldDataLink>> fEditingLinks;
  QList<QTableView *> fGrids;
  QList<TKivTable *> fTables;
  QAction *fSaveAction, *fCancelAction, *fPasteAction;
};
