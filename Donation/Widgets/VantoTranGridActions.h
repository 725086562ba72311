#pragma once

#include <QAction>
#include <QPointer>

class TVantoTranGrid;

// An action on the current transaction of a grid; it forgets the grid when the grid goes
// and updates whenever the grid's state changes. Windows put it in the category
// "VANTO Tran Grid".
class TVANTOTranAction : public QAction
{
  Q_OBJECT

public:
  explicit TVANTOTranAction(QObject *parent = nullptr);

  TVantoTranGrid *TranGrid() const;
  void SetTranGrid(TVantoTranGrid *grid);
  // Sets the caption, shortcut and enabled state.
  virtual void Update() = 0;

protected:
  virtual void Execute() = 0;

private:
  QPointer<TVantoTranGrid> fGrid;
  QMetaObject::Connection fStateConnection;
};

// "Delete" (Ctrl+D): deletes the current transaction when its master can be deleted.
class TDeleteMasterRowAction : public TVANTOTranAction
{
  Q_OBJECT

public:
  using TVANTOTranAction::TVANTOTranAction;
  void Update() override;

protected:
  void Execute() override;
};

// "Save" (Ctrl+S): saves the current transaction when it is modified.
class TSaveMasterRowAction : public TVANTOTranAction
{
  Q_OBJECT

public:
  using TVANTOTranAction::TVANTOTranAction;
  void Update() override;

protected:
  void Execute() override;
};
