#include "Accounting/Widgets/VantoManageRcCoaFrm.h"

#include "Data/VantoConnection.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivDataSetModel.h"
#include "KivVCL/KivPasteRows.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

TVantoManageRcCoaForm::TVantoManageRcCoaForm(TVantoConnection *connection)
{
  setObjectName(QStringLiteral("VantoManageRcCoaForm"));
  setWindowTitle(tr("Manage RCs and COAs"));
  resize(580, 440);

  fSaveAction = ChildToolBar()->addAction(tr("Save Changes"), this, &TVantoManageRcCoaForm::SaveChanges);
  fSaveAction->setObjectName(QStringLiteral("SaveAction"));
  fSaveAction->setToolTip(tr("Save"));
  fSaveAction->setStatusTip(tr("Save"));
  fSaveAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  fCancelAction = ChildToolBar()->addAction(tr("Cancel Changes"), this, &TVantoManageRcCoaForm::CancelChanges);
  fCancelAction->setObjectName(QStringLiteral("CancelAction"));
  fPasteAction = new QAction(tr("Paste records to grid"), this);
  fPasteAction->setObjectName(QStringLiteral("PasteAction"));
  connect(fPasteAction, &QAction::triggered, this, &TVantoManageRcCoaForm::PasteActionExecute);
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("SaveAction.Caption"), QStringLiteral("SaveAction.Hint"),
                          QStringLiteral("CancelAction.Caption"), QStringLiteral("PasteAction.Caption")};

  fPages = new QTabWidget(this);
  fPages->setObjectName(QStringLiteral("Pages"));
  fRcGrid = MakeGrid(QStringLiteral("RcGrid"), fRcModel);
  fCoaGrid = MakeGrid(QStringLiteral("CoaGrid"), fCoaModel);
  fPages->addTab(fRcGrid, tr("RCs"));
  fPages->addTab(fCoaGrid, tr("COAs"));
  auto *combinations = new QGroupBox(tr("Valid Combinations"), this);
  combinations->setObjectName(QStringLiteral("CombinationsGroup"));
  auto *comboLayout = new QVBoxLayout(combinations);
  fComboGrid = MakeGrid(QStringLiteral("ComboGrid"), fComboModel);
  comboLayout->addWidget(fComboGrid);
  ClientLayout()->addWidget(fPages, 1);
  ClientLayout()->addWidget(combinations, 1);

  if (!connection)
    return;
  const struct {
    TVantoTable &table;
    const char *sql;
    TKivDataSetModel *model;
    const char *key;
  } grids[] = {
      {fRcs, "SELECT * FROM Rc ORDER BY Code", fRcModel, "RcID"},
      {fCoas, "SELECT * FROM Coa ORDER BY Code", fCoaModel, "CoaID"},
      {fCombinations, "SELECT * FROM ValidRcCoa ORDER BY RcCode, CoaCode", fComboModel, "ValidRcCoaID"},
  };
  for (const auto &grid : grids) {
    grid.table.SetConnection(connection);
    grid.table.SetCommandText(QString::fromLatin1(grid.sql));
    grid.table.Open();
    grid.table.FieldByName(QString::fromLatin1(grid.key)).SetVisible(false);
    grid.model->SetDataSet(&grid.table);
  }
}

QTableView *TVantoManageRcCoaForm::MakeGrid(const QString &name, TKivDataSetModel *&model)
{
  auto *grid = new QTableView(this);
  grid->setObjectName(name);
  model = new TKivDataSetModel(grid);
  grid->setModel(model);
  grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  grid->addAction(fPasteAction);
  grid->verticalHeader()->hide();
  return grid;
}

QTableView *TVantoManageRcCoaForm::FocusedGrid() const
{
  for (QTableView *grid : {fRcGrid, fCoaGrid, fComboGrid})
    if (grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()))
      return grid;
  return nullptr;
}

void TVantoManageRcCoaForm::PasteActionExecute()
{
  QTableView *grid = FocusedGrid();
  auto *model = grid ? qobject_cast<TKivDataSetModel *>(grid->model()) : nullptr;
  Check(model != nullptr, QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("Grid.DataSource")));
  auto *table = dynamic_cast<TKivTable *>(model->DataSet());
  Check(table != nullptr, QStringLiteral("Internal Error: %1 not assigned.").arg(QStringLiteral("Grid.DataSource.DataSet")));
  QList<TKivPasteColumn> columns;
  for (int column = 0; column < model->columnCount(); ++column)
    columns.append({model->FieldOfColumn(column)->FieldName(), nullptr});
  PasteRows(*table, columns, QGuiApplication::clipboard()->text());
}

void TVantoManageRcCoaForm::SaveChanges()
{
  for (TKivTable *table : {static_cast<TKivTable *>(&fCoas), static_cast<TKivTable *>(&fRcs), static_cast<TKivTable *>(&fCombinations)})
    if (table->Active())
      table->PostIfEditing();
}

void TVantoManageRcCoaForm::CancelChanges()
{
  for (TKivTable *table : {static_cast<TKivTable *>(&fCoas), static_cast<TKivTable *>(&fRcs), static_cast<TKivTable *>(&fCombinations)})
    if (table->Active() && table->IsEditing())
      table->Cancel();
}

bool TVantoManageRcCoaForm::CloseQuery()
{
  SaveChanges();
  return true;
}

KIV_TRANSLATABLE_FORM(TVantoManageRcCoaForm, [] { return new TVantoManageRcCoaForm(nullptr); })
