#pragma once

#include "Security/VantoUserPermissions.h"

#include <QTableView>
#include <functional>

class QStandardItemModel;

// The grid of screen permissions of the permission dialog: "Screen Name", "Allowed",
// "Permission" (chosen from "Based on Role", "Include", "Exclude" in the cell), "Also
// Found In Roles" and the hidden screen name. Only the permission column takes the
// current cell. Kept in this one class so that another grid can take its place.
class TScreenPermissionGrid : public QTableView
{
  Q_OBJECT

public:
  enum { ScreenDescCol = 0, AllowedCol = 1, PermissionCol = 2, RolesCol = 3, ScreenNameCol = 4 };

  explicit TScreenPermissionGrid(QWidget *parent = nullptr);

  // One row per screen; with none a single empty row, and the grid neither enabled nor
  // editable. The current row stays where it was as far as the rows allow.
  void SetRows(const QList<TVantoUserPermissions::TRow> &rows);
  // Rewrites the Allowed and Permission cells of Row.
  void SetRowRights(int row, bool allow, int permission);
  int RowCount() const;
  QString Cell(int col, int row) const;
  // The rows' screen names in grid order.
  int RowOfScreen(const QString &screenName) const;

  // What the user does in a permission cell: the text chosen. The handler's failure is shown
  // and the cell goes back to the text it had.
  std::function<void(int row, const QString &screenName, const QString &text)> OnPermissionChosen;
  // Chooses Text in the permission cell of Row as the user does in the cell's editor.
  void ChoosePermission(int row, const QString &text);

protected:
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void PermissionCellChanged(int row);
  void StretchRolesColumn();

  QStandardItemModel *fModel;
  QList<int> fShownPermissions;
  bool fFilling = false;
};
