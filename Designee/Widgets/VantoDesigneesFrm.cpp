/*
 * Shows every designee with its contact's FileAs in a read-only grid beside a details frame, with
 * tool bar actions to save or cancel the current record's edit and to start a new designee. The
 * grid reads the designee table through a TKivDataSetModel wrapped in a greying proxy. Clicks move
 * the table's current record. The table's row, data and edit events flow back to re-select the
 * grid row, refresh the details and update the actions. Without a module or connection the form is
 * built but no table is opened.
 */
#include "Designee/Widgets/VantoDesigneesFrm.h"

#include "Data/VantoConnection.h"
#include "Designee/VantoDesignee.h"
#include "Designee/Widgets/VantoDesigneeDetailsFrm.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/KivDataSetModel.h"
#include "KivVCL/Widgets/KivPrompter.h"
#include "Designee/VantoDesigneeRules.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTableView>
#include <QToolBar>

namespace {

// Shows redirected designees' ID and name, and the redirection of active designees, in grey.
class TDesigneeGreying : public QIdentityProxyModel
{
public:
  TDesigneeGreying(TKivDataSetModel *source, QObject *parent) : QIdentityProxyModel(parent), fSource(source) { setSourceModel(source); }

  // Only the text colour is changed; every other role passes through from the source model as it
  // is.
  QVariant data(const QModelIndex &index, int role) const override
  {
    if (role == Qt::ForegroundRole && Grey(index))
      return QColor(Qt::gray);
    return QIdentityProxyModel::data(index, role);
  }

private:
  // Reads one field of a record straight from the source data set by field name. The identity
  // proxy keeps rows one to one, so a proxy row is also the record index. A missing data set or
  // field gives a null QVariant.
  QVariant Value(int row, const char *name) const
  {
    TKivDataSet *dataSet = fSource->DataSet();
    TKivField *field = dataSet ? dataSet->FindField(QString::fromLatin1(name)) : nullptr;
    return field ? dataSet->RecordValue(row, field->Index()) : QVariant();
  }
  bool Grey(const QModelIndex &index) const
  {
    // Only columns bound to a field can be grey.
    const TKivField *field = fSource->FieldOfColumn(index.column());
    if (!field)
      return false;
    // A row counts as active when its DesigneeID equals its ActiveDesigneeID. For example, 7 and 7
    // greys only that row's ActiveDesigneeID cell, while 7 and 9 greys its DesigneeID and FileAs
    // cells instead.
    const bool active = Value(index.row(), "DesigneeID") == Value(index.row(), "ActiveDesigneeID");
    // Field names are compared in lower case, so the database's spelling of the column names does
    // not matter.
    const QString name = field->FieldName().toLower();
    if (name == QLatin1String("activedesigneeid"))
      return active;
    return !active && (name == QLatin1String("designeeid") || name == QLatin1String("fileas"));
  }
  TKivDataSetModel *fSource;
};

} // namespace

TVantoDesigneesForm::TVantoDesigneesForm(TVantoDesigneeModule *module, std::function<void()> newDesignee)
    : fModule(module), fNewDesignee(std::move(newDesignee)), fModel(new TKivDataSetModel(this)), fGrid(new QTableView),
      fDetails(new TVantoDesigneeDetailsFrame), fSaveAction(new QAction(tr("Save Changes"), this)),
      fCancelAction(new QAction(tr("Cancel Changes"), this)), fNewDesigneeAction(new QAction(tr("New Designee..."), this))
{
  setObjectName(QStringLiteral("VantoDesigneesForm"));
  setWindowTitle(tr("Designees"));
  resize(760, 420);
  fGrid->setObjectName(QStringLiteral("Grid"));
  fSaveAction->setObjectName(QStringLiteral("SaveAction"));
  fCancelAction->setObjectName(QStringLiteral("CancelAction"));
  fNewDesigneeAction->setObjectName(QStringLiteral("NewDesigneeAction"));
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("SaveAction.Caption"), QStringLiteral("CancelAction.Caption"),
                          QStringLiteral("NewDesigneeAction.Caption")};
  for (QAction *action : {fSaveAction, fCancelAction, fNewDesigneeAction})
    ChildToolBar()->addAction(action);
  // The grid shows the proxy rather than fModel, so the greying applies. With edit triggers off,
  // editing happens only in the details frame.
  fGrid->setModel(new TDesigneeGreying(fModel, this));
  fGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  auto *panes = new QHBoxLayout;
  panes->addWidget(fGrid, 2);
  panes->addWidget(fDetails, 1);
  ClientLayout()->addLayout(panes, 1);

  KivConnect(fSaveAction, &QAction::triggered, this, &TVantoDesigneesForm::SaveChanges);
  KivConnect(fCancelAction, &QAction::triggered, this, &TVantoDesigneesForm::CancelChanges);
  // Any pending edit is posted before the new-designee callback runs.
  KivConnect(fNewDesigneeAction, &QAction::triggered, this, [this] {
    SaveChanges();
    fNewDesignee();
  });
  KivConnect(fGrid, &QTableView::clicked, this, [this](const QModelIndex &index) { RowChosen(index.row()); });
  // Keeps the grid selection, details and actions in step whenever the model reports a new current
  // row. A negative row leaves the selection as it is.
  KivConnect(fModel, &TKivDataSetModel::currentRowChanged, this, [this](int row) {
    if (row >= 0)
      fGrid->selectRow(row);
    fDetails->ShowRow();
    UpdateActions();
  });
  // Without a module or connection, no query, link, model data set or details table is set up.
  if (!module || !module->Connection())
    return;
  fDesignees.SetConnection(module->Connection());
  fDesignees.SetCommandText(
      QStringLiteral("SELECT Designee.*, Contact.FileAs FROM Designee INNER JOIN Contact ON Designee.ContactID = Contact.ContactID"));
  fDesignees.Open();
  // Edit state decides whether Save and Cancel are enabled, so the actions are refreshed after
  // every edit, cancel and post.
  fDesignees.OnEvent = [this](TKivDataSet &, TKivDataSetEvent event) {
    if (event == TKivDataSetEvent::AfterEdit || event == TKivDataSetEvent::AfterCancel || event == TKivDataSetEvent::AfterPost)
      UpdateActions();
  };
  fLink.OnDataChange = [this](TKivTableLink &) {
    fDetails->ShowRow();
    UpdateActions();
  };
  fLink.SetKivTable(&fDesignees);
  fModel->SetDataSet(&fDesignees);
  fDetails->SetTable(&fDesignees, module->Connection(), module && VantoDesigneeRules::SessionMayManageDesignees());
  fDetails->OnChanged = [this] { UpdateActions(); };
  UpdateActions();
}

void TVantoDesigneesForm::PositionOn(int designeeID)
{
  // An inactive table or ID 0 is ignored. A designee that GotoID does not find leaves the grid
  // selection and details as they were.
  if (!fDesignees.Active() || designeeID == 0)
    return;
  // Any pending edit is settled through CheckBrowseMode before the table moves to another record.
  fDesignees.CheckBrowseMode();
  if (fDesignees.GotoID(designeeID)) {
    fGrid->selectRow(fDesignees.CurrentRow());
    fDetails->ShowRow();
  }
}

void TVantoDesigneesForm::RowChosen(int row)
{
  // Clicking the current row again does nothing, so an edit in progress is not disturbed by a
  // click on its own row.
  if (!fDesignees.Active() || row == fDesignees.CurrentRow())
    return;
  fDesignees.CheckBrowseMode();
  // Record numbers are 1-based while grid rows are 0-based: grid row 0 is record 1.
  fDesignees.SetRecNo(row + 1);
  fDetails->ShowRow();
  UpdateActions();
}

void TVantoDesigneesForm::SaveChanges()
{
  if (fDesignees.Active())
    fDesignees.PostIfEditing();
  fDetails->ShowRow();
  UpdateActions();
}

void TVantoDesigneesForm::CancelChanges()
{
  if (fDesignees.Active() && fDesignees.IsEditing())
    fDesignees.Cancel();
  fDetails->ShowRow();
  UpdateActions();
}

void TVantoDesigneesForm::UpdateActions()
{
  // Save and Cancel are enabled only while an edit with modifications is in progress. New Designee
  // needs a module and a session allowed to manage designees.
  const bool modified = fDesignees.Active() && fDesignees.IsEditing() && fDesignees.Modified();
  fSaveAction->setEnabled(modified);
  fCancelAction->setEnabled(modified);
  fNewDesigneeAction->setEnabled(fModule && VantoDesigneeRules::SessionMayManageDesignees());
}

bool TVantoDesigneesForm::CloseQuery()
{
  // No question is asked when nothing is modified.
  if (!fDesignees.Active() || !fDesignees.IsEditing() || !fDesignees.Modified())
    return true;
  // Yes saves and No discards, and both let the form close. Cancel, or dismissing the prompt,
  // keeps the form open.
  switch (KivPrompter().Question(this, tr("Would you like to save changes?"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
  case QMessageBox::Yes: SaveChanges(); return true;
  case QMessageBox::No: CancelChanges(); return true;
  default: return false;
  }
}

// Registers the form for translation with an instance built without module or callback, which
// never opens the table.
KIV_TRANSLATABLE_FORM(TVantoDesigneesForm, [] { return new TVantoDesigneesForm(nullptr, nullptr); })
