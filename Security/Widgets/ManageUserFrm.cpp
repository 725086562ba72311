/*
 * Builds the dialog that edits one user's role memberships and screen permissions, kept in step
 * with a TVantoUserPermissions model. Ticking a role or choosing a permission in the grid changes
 * the model, after which the grid is refilled or the row re-read, and Apply is enabled only while
 * the model reports changes. Clicking a role name rather than its tick box makes it the grid's
 * filter role, and Show All clears the filter. Apply saves and reloads, OK saves only when
 * something changed, and Cancel saves nothing.
 */
#include "Security/Widgets/ManageUserFrm.h"

#include "KivVCL/KivFormat.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivButtonRow.h"
#include "Security/VantoUserManagement.h"
#include "Security/Widgets/ScreenPermissionGrid.h"
#include "KivVCL/KivNamed.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {


// The button mirrors Action and shows only its text, so the action's enabled state also governs
// the button.
QToolButton *ActionButton(QAction *action, const char *name)
{
  auto *button = new QToolButton;
  button->setObjectName(QLatin1String(name));
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

} // namespace

// With Users null no model is built: fPermissions stays empty, and only the layout and the
// actions' states are set up.
TManageUserForm::TManageUserForm(TVantoUserManagement *users, const QString &userName, QWidget *parent)
    : TKivTranslatableForm(parent, Qt::Dialog), fRoleList(new QListWidget), fRoleFilterBox(new QComboBox),
      fScreenGrid(new TScreenPermissionGrid), fShowAllAction(KivNamed(new QAction(tr("Show All"), this), "ShowAllAction")),
      fOkAction(KivNamed(new QAction(tr("OK"), this), "OkAction")), fApplyAction(KivNamed(new QAction(tr("Apply"), this), "ApplyAction"))
{
  setObjectName(QStringLiteral("ManageUserForm"));
  setWindowTitle(tr("Permissions for: %s"));
  resize(520, 460);
  KivTranslatableProps = {
      QStringLiteral("Caption"),           QStringLiteral("RoleGroup.Caption"),     QStringLiteral("ScreenGroup.Caption"),
      QStringLiteral("FilterLbl.Caption"), QStringLiteral("ShowAllAction.Caption"), QStringLiteral("ShowAllAction.Hint"),
      QStringLiteral("OkAction.Caption"),  QStringLiteral("ApplyAction.Caption"),   QStringLiteral("CancelBtn.Caption")};
  // One translatable caption per grid column, from 0 up to and including RolesCol.
  for (int col = 0; col <= TScreenPermissionGrid::RolesCol; ++col)
    KivTranslatableProps << QStringLiteral("ScreenGrid.Columns[%1].Caption").arg(col);
  fRoleList->setObjectName(QStringLiteral("RoleList"));
  fRoleFilterBox->setObjectName(QStringLiteral("RoleFilterBox"));
  fShowAllAction->setToolTip(tr("Show All"));
  fShowAllAction->setStatusTip(tr("Show All"));

  auto *roleGroup = new QGroupBox(tr("Role Membership"));
  roleGroup->setObjectName(QStringLiteral("RoleGroup"));
  (new QVBoxLayout(roleGroup))->addWidget(fRoleList);
  auto *screenGroup = new QGroupBox(tr("Screen Permissions"));
  screenGroup->setObjectName(QStringLiteral("ScreenGroup"));
  auto *filterLbl = new QLabel(tr("Filter by role:"));
  filterLbl->setObjectName(QStringLiteral("FilterLbl"));
  auto *filterRow = new QHBoxLayout;
  filterRow->addWidget(filterLbl);
  filterRow->addWidget(fRoleFilterBox, 1);
  filterRow->addWidget(ActionButton(fShowAllAction, "ShowAllBtn"));
  auto *screenLayout = new QVBoxLayout(screenGroup);
  screenLayout->addLayout(filterRow);
  screenLayout->addWidget(fScreenGrid, 1);
  auto *cancelBtn = new QPushButton(tr("Cancel"));
  cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  auto *okBtn = new QPushButton;
  okBtn->setObjectName(QStringLiteral("OkBtn"));
  okBtn->setDefault(true);
  auto *applyBtn = new QPushButton;
  applyBtn->setObjectName(QStringLiteral("ApplyBtn"));
  // Each push button copies its action's text and enabled state and triggers it when clicked, so
  // enabling Apply in UpdateActions also enables its button.
  for (const auto &[shownButton, shownAction] : {std::pair{okBtn, fOkAction}, std::pair{applyBtn, fApplyAction}}) {
    QPushButton *button = shownButton;
    QAction *action = shownAction;
    button->setText(action->text());
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    KivConnect(action, &QAction::changed, button, [button, action] {
      button->setText(action->text());
      button->setEnabled(action->isEnabled());
    });
  }
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(roleGroup);
  layout->addWidget(screenGroup, 1);
  layout->addLayout(KivButtonRow({okBtn, applyBtn, cancelBtn}));

  KivConnect(cancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  KivConnect(fOkAction, &QAction::triggered, this, &TManageUserForm::OkActionExecute);
  KivConnect(fApplyAction, &QAction::triggered, this, &TManageUserForm::ApplyActionExecute);
  // An index of -1 clears the filter; the index change then runs RoleFilterBoxChange, which
  // refills the grid with no filter role.
  KivConnect(fShowAllAction, &QAction::triggered, this, [this] { fRoleFilterBox->setCurrentIndex(-1); });
  KivConnect(fRoleList, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { RoleListItemChanged(fRoleList->row(item)); });
  KivConnect(fRoleList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { RoleListItemClicked(fRoleList->row(item)); });
  KivConnect(fRoleFilterBox, &QComboBox::currentIndexChanged, this, &TManageUserForm::RoleFilterBoxChange);
  // After the model takes the chosen permission, the row is re-read from it, so the grid shows
  // what the model made of the choice rather than the text picked.
  fScreenGrid->OnPermissionChosen = [this](int row, const QString &screenName, const QString &text) {
    fPermissions->SetPermission(screenName, ScreenPermissionOfText(text));
    const TScreenInfoRow *screen = fPermissions->ScreenTable().Find({screenName});
    fScreenGrid->SetRowRights(row, screen->Allow, screen->ScreenPermission);
    UpdateActions();
  };

  if (!users) {
    UpdateActions();
    return;
  }
  fPermissions = std::make_unique<TVantoUserPermissions>(*users, userName);
  for (const QString &role : fPermissions->Roles()) {
    auto *item = new QListWidgetItem(role);
    // A role item is enabled only when the model allows that role to be changed.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    if (fPermissions->IsRoleEnabled(role))
      flags |= Qt::ItemIsEnabled;
    item->setFlags(flags);
    // Every item starts unchecked; Load sets the ticks from the model.
    item->setCheckState(Qt::Unchecked);
    fRoleList->addItem(item);
  }
  fRoleFilterBox->addItems(fPermissions->Roles());
  // addItems made the first role current and filled the grid with it as the filter; this clears
  // that, so the grid starts unfiltered and Show All disabled.
  fRoleFilterBox->setCurrentIndex(-1);
  Load();
}

TManageUserForm::~TManageUserForm() = default;

// The roles are ticked with fLoading set, so those item changes are not taken as the user ticking
// them; the grid is refilled last.
void TManageUserForm::Load()
{
  setWindowTitle(KivFormat(tr("Permissions for: %s"), {fPermissions->UserName()}));
  fPermissions->Load();
  fLoading = true;
  for (int row = 0; row < fRoleList->count(); ++row) {
    QListWidgetItem *item = fRoleList->item(row);
    item->setCheckState(fPermissions->IsRoleTicked(item->text()) ? Qt::Checked : Qt::Unchecked);
  }
  fLoading = false;
  FillGrid();
}

void TManageUserForm::FillGrid()
{
  if (!fPermissions)
    return;
  // The filter role is handed to the model before its rows are read, so the grid shows the rows
  // for the current filter.
  fPermissions->SetFilterRole(fRoleFilterBox->currentText());
  fScreenGrid->SetRows(fPermissions->Rows());
  UpdateActions();
}

void TManageUserForm::UpdateActions()
{
  fApplyAction->setEnabled(fPermissions && fPermissions->Changed());
  fShowAllAction->setEnabled(fRoleFilterBox->currentIndex() >= 0);
}

void TManageUserForm::RoleListItemChanged(int row)
{
  if (fLoading || !fPermissions)
    return;
  QListWidgetItem *item = fRoleList->item(row);
  // fTicking marks that this change came from a tick box, so the click signal that comes after it
  // is not taken as choosing a filter role.
  fTicking = true;
  fPermissions->SetRoleTicked(item->text(), item->checkState() == Qt::Checked);
  FillGrid();
}

void TManageUserForm::RoleListItemClicked(int row)
{
  // After a tick, the list's selection goes back to the filter role instead of staying on the
  // ticked row; a plain click makes the clicked role the filter.
  if (fTicking) {
    fTicking = false;
    SelectFilterRoleInList();
    return;
  }
  fRoleFilterBox->setCurrentIndex(fRoleFilterBox->findText(fRoleList->item(row)->text()));
}

void TManageUserForm::RoleFilterBoxChange()
{
  SelectFilterRoleInList();
  FillGrid();
}

void TManageUserForm::SelectFilterRoleInList()
{
  const QList<QListWidgetItem *> found = fRoleList->findItems(fRoleFilterBox->currentText(), Qt::MatchExactly);
  // No row is selected when no filter is set or the text matches no role.
  fRoleList->setCurrentItem(found.isEmpty() || fRoleFilterBox->currentIndex() < 0 ? nullptr : found.first());
}

void TManageUserForm::ApplyActionExecute()
{
  // Apply is disabled before saving, and Load re-reads the model so the form shows what was saved.
  fApplyAction->setEnabled(false);
  fPermissions->Save();
  Load();
}

void TManageUserForm::OkActionExecute()
{
  // OK on an unchanged form writes nothing.
  if (fPermissions && fPermissions->Changed())
    fPermissions->Save();
  SetModalResult(mrOk);
}

void ShowUserPermissions(TVantoUserManagement &users, const QString &userName, QWidget *parent)
{
  TManageUserForm form(&users, userName, parent);
  // The dialog's result is not needed: OK has already saved and Cancel does not save.
  form.ShowModal();
}

// The lambda builds the form with no model and no user name.
KIV_TRANSLATABLE_FORM(TManageUserForm, [] { return new TManageUserForm(nullptr, QString()); })
