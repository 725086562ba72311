#pragma once

#include "Designee/VantoDesigneeTable.h"
#include "KivVCL/KivLinkTable.h"
#include "KivVCL/Widgets/KivMdiChildFrm.h"

class QAction;
class QTableView;
class TKivDataSetModel;
class TVantoDesigneeDetailsFrame;
class TVantoDesigneeModule;

// "Designees": every designee in a grid (redirected designees in grey) and the details of
// the current one, saved or cancelled from the tool bar; new designees come from "New
// Designee...".
class TVantoDesigneesForm : public TKivMdiChildForm
{
  Q_OBJECT

public:
  // NewDesignee opens the "New Designee" dialog without a contact.
  TVantoDesigneesForm(TVantoDesigneeModule *module, std::function<void()> newDesignee);

  // Moves to the designee (nothing when there is none).
  void PositionOn(int designeeID);

  TVantoDesigneeTable &Designees() { return fDesignees; }
  QTableView *Grid() const { return fGrid; }
  TVantoDesigneeDetailsFrame *Details() const { return fDetails; }
  QAction *SaveAction() const { return fSaveAction; }
  QAction *CancelAction() const { return fCancelAction; }
  QAction *NewDesigneeAction() const { return fNewDesigneeAction; }

  void SaveChanges();
  void CancelChanges();

protected:
  bool CloseQuery() override;

private:
  void RowChosen(int row);
  void UpdateActions();

  TVantoDesigneeModule *fModule;
  std::function<void()> fNewDesignee;
  TVantoDesigneeTable fDesignees;
  TKivTableLink fLink;
  TKivDataSetModel *fModel;
  QTableView *fGrid;
  TVantoDesigneeDetailsFrame *fDetails;
  QAction *fSaveAction, *fCancelAction, *fNewDesigneeAction;
};
