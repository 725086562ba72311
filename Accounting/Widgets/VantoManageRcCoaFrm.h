#pragma once

#include "Accounting/VantoTable_RcCoa.h"
#include "Accounting/Widgets/VantoGridEditing.h"
#include "KivVCL/Widgets/KivMdiChildFrm.h"

class QTabWidget;
class QTableView;
class TVantoConnection;

// "Manage RCs and COAs": the RCs and the COAs in editable grids on two pages, the valid
// combinations below. Rows copied from a spreadsheet are pasted into the focused grid in
// one transaction.
class TVantoManageRcCoaForm : public TKivMdiChildForm
{
  Q_OBJECT

public:
  // Without a connection the window opens no table (the build renders it so).
  explicit TVantoManageRcCoaForm(TVantoConnection *connection);

  QTabWidget *Pages() const { return fPages; }
  QTableView *RcGrid() const { return fRcGrid; }
  QTableView *CoaGrid() const { return fCoaGrid; }
  QTableView *ComboGrid() const { return fComboGrid; }
  QAction *PasteAction() const { return fEditing.PasteAction(); }
  QAction *SaveAction() const { return fEditing.SaveAction(); }
  QAction *CancelAction() const { return fEditing.CancelAction(); }
  QAction *DeleteAction() const { return fDeleteAction; }
  void PasteActionExecute() { fEditing.PasteIntoFocusedGrid(); }
  // Deletes the current RC or COA of the page shown, together with its combinations.
  void DeleteActionExecute();

protected:
  bool CloseQuery() override;

private:
  TVantoCoaTable fCoas;
  TVantoRcTable fRcs;
  TVantoValidRcCoaTable fCombinations;
  TVantoGridEditing fEditing;
  QAction *fDeleteAction;
  QTabWidget *fPages;
  QTableView *fRcGrid, *fCoaGrid, *fComboGrid;
};
