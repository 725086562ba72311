#include "Accounting/Widgets/VantoManageRcCoaFrm.h"

#include "Accounting/VantoRcCoaEdits.h"
#include "Data/VantoConnection.h"
#include "KivTranslate/Widgets/KivFormClasses.h"

#include <QAction>
#include <QGroupBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TVantoManageRcCoaForm::TVantoManageRcCoaForm(TVantoConnection *connection) : fEditing(this, ChildToolBar())
{
  setObjectName(QStringLiteral("VantoManageRcCoaForm"));
  setWindowTitle(tr("Manage RCs and COAs"));
  resize(580, 440);
  KivTranslatableProps = {QStringLiteral("Caption"),
                          QStringLiteral("SaveAction.Caption"),
                          QStringLiteral("SaveAction.Hint"),
                          QStringLiteral("CancelAction.Caption"),
                          QStringLiteral("PasteAction.Caption"),
                          QStringLiteral("DeleteAction.Caption")};

  // Saving posts the COAs, then the RCs, then the combinations: the order the grids are added.
  fCoaGrid = fEditing.AddGrid(QStringLiteral("CoaGrid"), fCoas);
  fRcGrid = fEditing.AddGrid(QStringLiteral("RcGrid"), fRcs);
  fComboGrid = fEditing.AddGrid(QStringLiteral("ComboGrid"), fCombinations);
  fDeleteAction = new QAction(tr("Delete"), this);
  fDeleteAction->setObjectName(QStringLiteral("DeleteAction"));
  connect(fDeleteAction, &QAction::triggered, this, &TVantoManageRcCoaForm::DeleteActionExecute);
  for (QTableView *grid : {fRcGrid, fCoaGrid})
    grid->addAction(fDeleteAction);
  fPages = new QTabWidget(this);
  fPages->setObjectName(QStringLiteral("Pages"));
  fPages->addTab(fRcGrid, tr("RCs"));
  fPages->addTab(fCoaGrid, tr("COAs"));
  auto *combinations = new QGroupBox(tr("Valid Combinations"), this);
  combinations->setObjectName(QStringLiteral("CombinationsGroup"));
  auto *comboLayout = new QVBoxLayout(combinations);
  comboLayout->addWidget(fComboGrid);
  ClientLayout()->addWidget(fPages, 1);
  ClientLayout()->addWidget(combinations, 1);

  if (!connection)
    return;
  for (TKivTable *table : {static_cast<TKivTable *>(&fRcs), static_cast<TKivTable *>(&fCoas), static_cast<TKivTable *>(&fCombinations)})
    table->SetConnection(connection);
  fEditing.OpenTable(fRcs, QStringLiteral("SELECT * FROM Rc ORDER BY Code"));
  fEditing.OpenTable(fCoas, QStringLiteral("SELECT * FROM Coa ORDER BY Code"));
  fEditing.OpenTable(fCombinations, QStringLiteral("SELECT * FROM ValidRcCoa ORDER BY RcCode, CoaCode"));
}

void TVantoManageRcCoaForm::DeleteActionExecute()
{
  const bool rcPage = fPages->currentWidget() == fRcGrid;
  TVantoListCodeTable &codes = rcPage ? static_cast<TVantoListCodeTable &>(fRcs) : static_cast<TVantoListCodeTable &>(fCoas);
  if (!codes.Active() || codes.IsEmpty())
    return;
  codes.CheckBrowseMode();
  VantoRcCoaEdits::DeleteCodeWithCombinations(codes, rcPage ? TRcCoaKind::Rc : TRcCoaKind::Coa);
}

bool TVantoManageRcCoaForm::CloseQuery()
{
  fEditing.SaveChanges();
  return true;
}

KIV_TRANSLATABLE_FORM(TVantoManageRcCoaForm, [] { return new TVantoManageRcCoaForm(nullptr); })
