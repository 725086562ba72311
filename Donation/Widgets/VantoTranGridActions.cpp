/*
 * Actions bind to a grid through SetTranGrid, which moves the StateChanged connection to Update.
 * QPointer clears the grid when the grid is destroyed. On trigger, Update runs before Execute, so
 * Execute happens only while the action is still enabled for the grid's current state.
 */
#include "Donation/Widgets/VantoTranGridActions.h"

#include "Donation/Widgets/VantoTranGrid.h"
#include "KivVCL/KivConnect.h"

TVANTOTranAction::TVANTOTranAction(QObject *parent) : QAction(parent)
{
  setProperty("Category", QStringLiteral("VANTO Tran Grid"));
  KivConnect(this, &QAction::triggered, this, [this] {
    Update();
    if (isEnabled())
      Execute();
  });
}

TVantoTranGrid *TVANTOTranAction::TranGrid() const { return fGrid; }

void TVANTOTranAction::SetTranGrid(TVantoTranGrid *grid)
{
  // The old grid is disconnected so it no longer updates this action.
  disconnect(fStateConnection);
  fGrid = grid;
  if (grid)
    fStateConnection = KivConnect(grid, &TVantoTranGrid::StateChanged, this, &TVANTOTranAction::Update);
  Update();
}

void TDeleteMasterRowAction::Update()
{
  setText(tr("Delete"));
  setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  const TVantoTranGrid *grid = TranGrid();
  setEnabled(grid && grid->CurrentTransaction() && grid->CurrentTransaction()->CanDelete());
}

void TDeleteMasterRowAction::Execute() { TranGrid()->DeleteMasterRow(TranGrid()->CurrentTransaction()); }

void TSaveMasterRowAction::Update()
{
  setText(tr("Save"));
  setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  const TVantoTranGrid *grid = TranGrid();
  setEnabled(grid && grid->CurrentTransaction() && grid->IsModified(grid->CurrentTransaction()));
}

void TSaveMasterRowAction::Execute() { TranGrid()->SaveTransaction(TranGrid()->CurrentTransaction()); }
