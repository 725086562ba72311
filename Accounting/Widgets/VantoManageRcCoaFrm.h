#pragma once

#include "Accounting/VantoTable_RcCoa.h"
#include "KivVCL/Widgets/KivMdiChildFrm.h"

class QAction;
class QTabWidget;
class QTableView;
class TKivDataSetModel;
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
  QAction *PasteAction() const { return fPasteAction; }
  QAction *SaveAction() const { return fSaveAction; }
  QAction *CancelAction() const { return fCancelAction; }

  // Pastes the clipboard's rows into the grid that has the focus.
  void PasteActionExecute();
  // Posts the pending edit of the COAs, then the RCs, then the combinations.
  void SaveChanges();
  void CancelChanges();

protected:
  bool CloseQuery() override;

private:
  QTableView *MakeGrid(const QString &name, TKivDataSetModel *&model);
  QTableView *FocusedGrid() const;

  TVantoRcTable fRcs;
  TVantoCoaTable fCoas;
  TVantoValidRcCoaTable fCombinations;
  QTabWidget *fPages;
  QTableView *fRcGrid, *fCoaGrid, *fComboGrid;
  TKivDataSetModel *fRcModel = nullptr, *fCoaModel = nullptr, *fComboModel = nullptr;
  QAction *fPasteAction, *fSaveAction, *fCancelAction;
};
