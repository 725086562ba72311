/*
 * Gives a maintenance window editable grids over its table components, together with shared Save,
 * Cancel and Paste actions. fGrids and fTables are parallel lists, so OpenTable and SetCodeLookup
 * find a table's grid by its position, and AddGrid must run first for that table. A data link for
 * each table calls UpdateActions whenever editing starts or ends. Saving and cancelling walk the
 * tables in the order they were added.
 */
#include "Accounting/Widgets/VantoGridEditing.h"

#include "Accounting/Widgets/VantoCodeLookupDelegate.h"

#include "KivVCL/KivConnect.h"
#include "KivVCL/KivDataSetModel.h"
#include "KivVCL/KivError.h"
#include "KivVCL/KivFieldDataLink.h"
#include "KivVCL/KivPasteRows.h"
#include "KivVCL/KivTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTableView>
#include <QToolBar>

TVantoGridEditing::TVantoGridEditing(QWidget *form, QToolBar *toolBar) : fForm(form)
{
  // The form is the context of each action's lambda, so the lambdas stop being called once the
  // form is destroyed.
  fSaveAction = toolBar->addAction(QObject::tr("Save Changes"), form, [this] { SaveChanges(); });
  fSaveAction->setObjectName(QStringLiteral("SaveAction"));
  fSaveAction->setToolTip(QObject::tr("Save"));
  fSaveAction->setStatusTip(QObject::tr("Save"));
  fSaveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  fCancelAction = toolBar->addAction(QObject::tr("Cancel Changes"), form, [this] { CancelChanges(); });
  fCancelAction->setObjectName(QStringLiteral("CancelAction"));
  fPasteAction = new QAction(QObject::tr("Paste records to grid"), form);
  fPasteAction->setObjectName(QStringLiteral("PasteAction"));
  KivConnect(fPasteAction, &QAction::triggered, form, [this] { PasteIntoFocusedGrid(); });
  // No table is registered yet, so Save and Cancel start disabled.
  UpdateActions();
}

TVantoGridEditing::~TVantoGridEditing() = default;

void TVantoGridEditing::UpdateActions()
{
  bool editing = false;
  for (const TKivTable *table : fTables)
    editing = editing || table->IsEditing();
  fSaveAction->setEnabled(editing);
  fCancelAction->setEnabled(editing);
}

QTableView *TVantoGridEditing::AddGrid(const QString &name, TKivTable &table)
{
  auto *grid = new QTableView(fForm);
  grid->setObjectName(name);
  grid->setModel(new TKivDataSetModel(grid));
  grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  grid->addAction(fPasteAction);
  grid->verticalHeader()->hide();
  fGrids << grid;
  fTables << &table;
  auto link = std::make_unique<TKivFieldDataLink>();
  // The link only watches the table's editing state; fEditingLinks keeps it alive as long as this
  // object.
  link->OnEditingChange = [this](TKivFieldDataLink &) { UpdateActions(); };
  link->SetDataSet(&table);
  fEditingLinks.push_back(std::move(link));
  return grid;
}

void TVantoGridEditing::OpenTable(TKivTable &table, const QString &sql, const std::function<void()> &setUpFields)
{
  table.SetCommandText(sql);
  table.Open();
  // The key is hidden before setUpFields runs, so the callback can still change it.
  table.KeyField().SetVisible(false);
  if (setUpFields)
    setUpFields();
  // The grid takes its columns from the fields when it is bound.
  static_cast<TKivDataSetModel *>(fGrids.at(fTables.indexOf(&table))->model())->SetDataSet(&table);
}

void TVantoGridEditing::SetCodeLookup(TKivTable &table, const QString &fieldName, TVantoListCodeTable &codes)
{
  QTableView *grid = fGrids.at(fTables.indexOf(&table));
  auto *model = static_cast<TKivDataSetModel *>(grid->model());
  // Must run after OpenTable, because the columns exist only once the model is bound; every column
  // whose field matches, ignoring case, gets its own delegate owned by the grid.
  for (int column = 0; column < model->columnCount(); ++column)
    if (model->FieldOfColumn(column)->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
      grid->setItemDelegateForColumn(column, new TVantoCodeLookupDelegate(grid, codes));
}

void TVantoGridEditing::SaveChanges()
{
  // Tables are posted in the order they were added, which lets a window post a child table before
  // its parent.
  for (TKivTable *table : fTables)
    if (table->Active())
      table->PostIfEditing();
}

void TVantoGridEditing::CancelChanges()
{
  for (TKivTable *table : fTables)
    if (table->Active() && table->IsEditing())
      table->Cancel();
}

void TVantoGridEditing::PasteIntoFocusedGrid()
{
  QTableView *focused = nullptr;
  // When grids are nested, the last matching grid in the list wins.
  for (QTableView *grid : fGrids)
    if (grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()))
      focused = grid;
  auto *model = focused ? qobject_cast<TKivDataSetModel *>(focused->model()) : nullptr;
  // With no focused grid the model stays null, and the check fails before the model is used.
  Check(model != nullptr, QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("Grid.DataSource")));
  auto *table = dynamic_cast<TKivTable *>(model->DataSet());
  Check(table != nullptr && table->Active(),
        QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("Grid.DataSource.DataSet")));
  QList<TKivPasteColumn> columns;
  // One paste column per grid column, in grid order, named by the column's field.
  for (int column = 0; column < model->columnCount(); ++column)
    columns.append({model->FieldOfColumn(column)->FieldName(), nullptr});
  PasteRows(*table, columns, QApplication::clipboard()->text());
}
