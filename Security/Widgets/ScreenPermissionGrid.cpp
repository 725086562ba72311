/*
 * Shows one row per screen in a QStandardItemModel; only the permission cell is editable, through
 * a combo-box delegate. An edit reaches PermissionCellChanged through the model's itemChanged
 * signal, and that calls OnPermissionChosen. The fFilling flag keeps the grid's own writes in
 * SetRows and SetRowRights from triggering the handler. fShownPermissions holds each row's last
 * accepted permission, so a failed choice can be put back. currentChanged keeps the current cell
 * in the permission column, and the roles column is stretched to fill the width the other columns
 * leave.
 */
#include "Security/Widgets/ScreenPermissionGrid.h"

#include "KivVCL/KivConnect.h"
#include "KivVCL/KivExceptionDisplay.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QLocale>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace {

// Include is green, Exclude red, and Based on Role or any other value uses the palette's normal
// text colour.
QColor PermissionColour(int permission, const QPalette &palette)
{
  switch (permission) {
  case spInclude: return QColor(0, 128, 0);
  case spExclude: return QColor(255, 0, 0);
  default: return palette.color(QPalette::Text);
  }
}

// The permission cell's editor: a drop-down list of the three permissions.
class TPermissionBoxDelegate : public QStyledItemDelegate
{
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
  {
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("PermissionBox"));
    for (const int permission : {spBasedOnRole, spInclude, spExclude}) {
      box->addItem(ScreenPermissionText(permission), permission);
      box->setItemData(box->count() - 1, PermissionColour(permission, box->palette()), Qt::ForegroundRole);
    }
    return box;
  }
  // Selects the entry whose text matches the cell; an unknown text gives index -1, which is no
  // selection.
  void setEditorData(QWidget *editor, const QModelIndex &index) const override
  {
    auto *box = static_cast<QComboBox *>(editor);
    box->setCurrentIndex(box->findText(index.data().toString()));
  }
  // Writes only when the text differs, so opening and closing the editor without a change fires
  // neither itemChanged nor the handler.
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
  {
    const QString text = static_cast<QComboBox *>(editor)->currentText();
    if (text != index.data().toString())
      model->setData(index, text);
  }
};

} // namespace

TScreenPermissionGrid::TScreenPermissionGrid(QWidget *parent) : QTableView(parent), fModel(new QStandardItemModel(this))
{
  setObjectName(QStringLiteral("ScreenGrid"));
  fModel->setHorizontalHeaderLabels({tr("Screen Name"), tr("Allowed"), tr("Permission"), tr("Also Found In Roles"), QString()});
  setModel(fModel);
  setItemDelegateForColumn(PermissionCol, new TPermissionBoxDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::AllEditTriggers);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(18);
  setColumnWidth(ScreenDescCol, 125);
  setColumnWidth(AllowedCol, 50);
  setColumnWidth(PermissionCol, 95);
  setColumnHidden(ScreenNameCol, true);
  KivConnect(fModel, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
    // Only permission cells changed outside SetRows and SetRowRights reach the handler.
    if (!fFilling && item->column() == PermissionCol)
      PermissionCellChanged(item->row());
  });
  // Starts with the empty placeholder row and the grid disabled.
  SetRows({});
}

void TScreenPermissionGrid::SetRows(const QList<TVantoUserPermissions::TRow> &rows)
{
  // Read before the rows are dropped. E.g. row 7 with 5 new rows becomes row 4, and -1 (no current
  // cell) becomes 0.
  const int currentRow = currentIndex().row();
  fFilling = true;
  fModel->setRowCount(0);
  fShownPermissions.clear();
  // The list separator of the locale: a semicolon where the comma is the decimal point.
  const QString separator = QLocale().decimalPoint() == QStringLiteral(",") ? QStringLiteral("; ") : QStringLiteral(", ");
  for (const TVantoUserPermissions::TRow &row : rows) {
    QList<QStandardItem *> items;
    // The cell order follows the column enum. Allowed and Permission start empty, and SetRowRights
    // fills them.
    for (const QString &text : {row.ScreenDesc, QString(), QString(), row.OtherRoles.join(separator), row.ScreenName}) {
      auto *item = new QStandardItem(text);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      items << item;
    }
    items[PermissionCol]->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    fModel->appendRow(items);
    // The entry is appended before SetRowRights, which only updates entries that already exist.
    fShownPermissions << row.Permission;
    SetRowRights(fModel->rowCount() - 1, row.Allow, row.Permission);
  }
  if (rows.isEmpty()) {
    QList<QStandardItem *> empty;
    // The placeholder's cells have no flags, so nothing in it can be selected or edited.
    for (int col = 0; col <= ScreenNameCol; ++col) {
      auto *item = new QStandardItem;
      item->setFlags(Qt::NoItemFlags);
      empty << item;
    }
    fModel->appendRow(empty);
  }
  fFilling = false;
  setEnabled(!rows.isEmpty());
  if (!rows.isEmpty())
    setCurrentIndex(fModel->index(qBound(0, currentRow, int(rows.size()) - 1), PermissionCol));
  StretchRolesColumn();
}

void TScreenPermissionGrid::SetRowRights(int row, bool allow, int permission)
{
  // The old flag is restored instead of cleared, so a call from inside SetRows keeps the flag set
  // until SetRows ends.
  const bool filling = fFilling;
  fFilling = true;
  fModel->item(row, AllowedCol)->setText(allow ? tr("Yes") : QString());
  QStandardItem *cell = fModel->item(row, PermissionCol);
  cell->setText(ScreenPermissionText(permission));
  cell->setForeground(PermissionColour(permission, palette()));
  QFont font = this->font();
  font.setBold(allow);
  for (const int col : {ScreenDescCol, AllowedCol})
    fModel->item(row, col)->setFont(font);
  // Also records the permission as the row's accepted one; a row with no entry is only redrawn.
  if (row < fShownPermissions.size())
    fShownPermissions[row] = permission;
  fFilling = filling;
}

int TScreenPermissionGrid::RowCount() const { return fModel->rowCount(); }

QString TScreenPermissionGrid::Cell(int col, int row) const { return fModel->index(row, col).data().toString(); }

int TScreenPermissionGrid::RowOfScreen(const QString &screenName) const
{
  for (int row = 0; row < fModel->rowCount(); ++row)
    if (Cell(ScreenNameCol, row) == screenName)
      return row;
  return -1;
}

void TScreenPermissionGrid::ChoosePermission(int row, const QString &text) { fModel->setData(fModel->index(row, PermissionCol), text); }

// This runs after the model already holds the new text. If the handler does not complete, the row
// is redrawn with its stored permission: e.g. choosing Include when it is refused puts back Based
// on Role. The Allowed cell keeps what it shows.
void TScreenPermissionGrid::PermissionCellChanged(int row)
{
  const QString text = Cell(PermissionCol, row);
  const bool done = KivRunShowingErrors([&] {
    if (OnPermissionChosen)
      OnPermissionChosen(row, Cell(ScreenNameCol, row), text);
  });
  if (!done && row < fShownPermissions.size())
    SetRowRights(row, !Cell(AllowedCol, row).isEmpty(), fShownPermissions.at(row));
}

void TScreenPermissionGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
  // Any click or key that lands in another column is moved to the same row's permission cell.
  if (current.isValid() && current.column() != PermissionCol) {
    setCurrentIndex(fModel->index(current.row(), PermissionCol));
    return;
  }
  QTableView::currentChanged(current, previous);
}

void TScreenPermissionGrid::resizeEvent(QResizeEvent *event)
{
  QTableView::resizeEvent(event);
  StretchRolesColumn();
}

void TScreenPermissionGrid::StretchRolesColumn()
{
  // E.g. a 400-pixel viewport leaves 400 − 125 − 50 − 95 = 130 pixels for the roles column; it
  // never drops below 10.
  const int used = columnWidth(ScreenDescCol) + columnWidth(AllowedCol) + columnWidth(PermissionCol);
  setColumnWidth(RolesCol, qMax(10, viewport()->width() - used));
}
