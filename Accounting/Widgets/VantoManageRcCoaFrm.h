#pragma once

#include "Accounting/VantoRcCoaEdits.h"
#include "Accounting/VantoTable_RcCoa.h"
#include "Accounting/Widgets/VantoGridEditing.h"
#include "KivVCL/KivLinkTable.h"
#include "KivVCL/Widgets/KivMdiChildFrm.h"

class QComboBox;
class QPushButton;
class QTabWidget;
class QTableView;
class TCoolComboBox;
class TVantoConnection;

// "Manage RCs and COAs": the RCs and the COAs in editable grids on two pages, the valid
// combinations below, shown for one RC or COA or all. Rows copied from a spreadsheet are
// pasted into the focused grid in one transaction; the combinations of one code are copied
// to another.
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
  QAction *FilterAction() const { return fFilterAction; }
  QAction *CopyAction() const { return fCopyAction; }
  QComboBox *FilterByComboBox() const { return fFilterByComboBox; }
  TCoolComboBox *FilterByBox() const { return fFilterByBox; }
  QPushButton *ShowAllBtn() const { return fShowAllBtn; }
  QPushButton *CopyCombinationsBtn() const { return fCopyCombinationsBtn; }
  TVantoValidRcCoaTable &Combinations() { return fCombinations; }
  void PasteActionExecute() { fEditing.PasteIntoFocusedGrid(); }
  // Deletes the current RC or COA of the page shown, together with its combinations.
  void DeleteActionExecute();
  // Shows only the combinations of the current RC or COA of the page shown.
  void FilterActionExecute();
  // Shows every combination.
  void ShowAllExecute();

  // The copy dialog of the running program; tests answer it themselves.
  std::function<bool(TVantoConnection &, TRcCoaKind, const QString &)> CopyDialog;

protected:
  bool CloseQuery() override;

private:
  TRcCoaKind PageKind() const;
  TVantoListCodeTable &PageCodes();
  TRcCoaKind FilterKind() const;
  // The filter list shows the codes of the chosen kind.
  void FillFilterBox();
  // Re-reads the combinations and shows those of the chosen code, or all.
  void ApplyFilter();
  void CopyCombinations(TRcCoaKind kind, const QString &source);
  void UpdateActions();
  QPushButton *AddButton(const QString &name, const QString &caption);

  TVantoCoaTable fCoas;
  TVantoRcTable fRcs;
  TVantoValidRcCoaTable fCombinations;
  TVantoGridEditing fEditing;
  TKivTableLink fRcLink, fCoaLink, fCombinationLink;
  QAction *fDeleteAction, *fFilterAction, *fCopyAction;
  QComboBox *fFilterByComboBox;
  TCoolComboBox *fFilterByBox;
  QPushButton *fShowAllBtn, *fCopyCombinationsBtn;
  QTabWidget *fPages;
  QTableView *fRcGrid, *fCoaGrid, *fComboGrid;
};
