/*
 * Builds the Donor tab of a contact window and drives it from one donor row. Load opens fDonor for
 * the contact's DonorID, sets the active check and the redirect link, and FillRelatedList reads
 * the relation group from the module's actions. UpdateControls then enables widgets from the row's
 * state and from CanChange. Every change button goes through RunAction, which posts pending edits,
 * calls a donor action and reloads on any failure. The donor code edit and fCodeLink mirror each
 * other, and fFilling keeps list rebuilds from being taken as user ticks.
 */
#include "Donor/Widgets/VantoDonorTabFrm.h"

#include "Data/VantoConnection.h"
#include "Donor/VantoDonor.h"
#include "Donor/VantoDonorScreens.h"
#include "KivVCL/KivFormat.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/KivQuery.h"
#include "Shell/VantoSessionRights.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column indexes of the related list, in the same order as the header labels set in the
// constructor.
enum TRelatedColumn { rcMaster, rcContactID, rcName };

} // namespace

TVantoDonorContactInfoTabFrame::TVantoDonorContactInfoTabFrame(TVantoDonorModule *module, TPickContact pickContact, QWidget *parent)
    : TVantoContactInfoTab(module, tiDonor, parent), fModule(module), fPickContact(std::move(pickContact)),
      fActivationGroup(new QGroupBox(tr("Activation"))), fRelatedGroup(new QGroupBox(tr("Related Contacts"))),
      fCodeGroup(new QGroupBox(tr("Global Donor Code"))), fActiveCheck(new QCheckBox(tr("Active"))),
      fRedirectLbl(new QLabel(tr("Redirect activity to:"))), fActiveDonorLink(new QLabel),
      fRedirectBtn(new QPushButton(tr("Redirect activity..."))), fAddBtn(new QPushButton(tr("Add..."))),
      fRemoveBtn(new QPushButton(tr("Remove"))), fRemoveAllBtn(new QPushButton(tr("Remove All"))), fRelatedList(new QTreeWidget),
      fGlobalDonorCodeEdit(new QLineEdit), fMakeDonorAction(new QAction(tr("Make a donor..."), this))
{
  // These object names match the prefixes of the KivTranslatableProps entries below, which name
  // each widget's caption and the related list's three column captions.
  setObjectName(QStringLiteral("VantoDonorContactInfoTabFrame"));
  const QList<std::pair<QObject *, const char *>> named = {{fActivationGroup, "ActivationGroup"},
                                                           {fRelatedGroup, "RelatedGroup"},
                                                           {fCodeGroup, "CodeGroup"},
                                                           {fActiveCheck, "ActiveCheck"},
                                                           {fRedirectLbl, "RedirectLbl"},
                                                           {fActiveDonorLink, "ActiveDonorLink"},
                                                           {fRedirectBtn, "RedirectBtn"},
                                                           {fAddBtn, "AddBtn"},
                                                           {fRemoveBtn, "RemoveBtn"},
                                                           {fRemoveAllBtn, "RemoveAllBtn"},
                                                           {fRelatedList, "RelatedList"},
                                                           {fGlobalDonorCodeEdit, "GlobalDonorCodeEdit"},
                                                           {fMakeDonorAction, "MakeDonorAction"}};
  for (const auto &[object, name] : named)
    object->setObjectName(QString::fromLatin1(name));
  KivTranslatableProps = {QStringLiteral("ActivationGroup.Caption"),
                          QStringLiteral("RelatedGroup.Caption"),
                          QStringLiteral("CodeGroup.Caption"),
                          QStringLiteral("ActiveCheck.Caption"),
                          QStringLiteral("RedirectLbl.Caption"),
                          QStringLiteral("RedirectBtn.Caption"),
                          QStringLiteral("AddBtn.Caption"),
                          QStringLiteral("RemoveBtn.Caption"),
                          QStringLiteral("RemoveAllBtn.Caption"),
                          QStringLiteral("RelatedList.Columns[0].Caption"),
                          QStringLiteral("RelatedList.Columns[1].Caption"),
                          QStringLiteral("RelatedList.Columns[2].Caption"),
                          QStringLiteral("MakeDonorAction.Caption")};

  fRelatedList->setRootIsDecorated(false);
  fRelatedList->setHeaderLabels({tr("Master"), tr("ContactID"), tr("Name")});
  fActiveDonorLink->setTextInteractionFlags(Qt::TextBrowserInteraction);

  auto *activation = new QHBoxLayout(fActivationGroup);
  for (QWidget *widget :
       {static_cast<QWidget *>(fActiveCheck), static_cast<QWidget *>(fRedirectLbl), static_cast<QWidget *>(fActiveDonorLink)})
    activation->addWidget(widget);
  activation->addStretch(1);
  activation->addWidget(fRedirectBtn);
  auto *buttons = new QHBoxLayout;
  for (QPushButton *button : {fAddBtn, fRemoveBtn, fRemoveAllBtn})
    buttons->addWidget(button);
  buttons->addStretch(1);
  auto *related = new QVBoxLayout(fRelatedGroup);
  related->addLayout(buttons);
  related->addWidget(fRelatedList);
  auto *code = new QVBoxLayout(fCodeGroup);
  code->addWidget(fGlobalDonorCodeEdit);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(fActivationGroup);
  layout->addWidget(fRelatedGroup, 1);
  layout->addWidget(fCodeGroup);

  // One Donor row joined to its Contact for FileAs; Load binds $1 to the DonorID, so an unknown
  // donor yields an empty dataset.
  fDonor.SetCommandText(QStringLiteral("SELECT D.*, P.FileAs FROM Donor D INNER JOIN Contact P ON D.ContactID = P.ContactID"
                                       " WHERE D.DonorID = $1"));
  fCodeLink.SetFieldName(QStringLiteral("GlobalDonorCode"));
  fCodeLink.SetDataSet(&fDonor);
  // Comparing first leaves the edit's text and cursor alone when it already shows the field's
  // value.
  fCodeLink.OnDataChange = [this](TKivFieldDataLink &link) {
    const QString text = link.Value().toString();
    if (fGlobalDonorCodeEdit->text() != text)
      fGlobalDonorCodeEdit->setText(text);
  };
  // textEdited fires only for user edits, not for the setText above, so showing a row never writes
  // it back; edits are dropped while no row is open.
  KivConnect(fGlobalDonorCodeEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
    if (fDonor.Active())
      fCodeLink.UpdateRecord(text);
  });
  KivConnect(fActiveCheck, &QCheckBox::clicked, this, &TVantoDonorContactInfoTabFrame::ActiveClicked);
  KivConnect(fRedirectBtn, &QPushButton::clicked, this, &TVantoDonorContactInfoTabFrame::Redirect);
  KivConnect(fAddBtn, &QPushButton::clicked, this, &TVantoDonorContactInfoTabFrame::AddRelated);
  KivConnect(fRemoveBtn, &QPushButton::clicked, this, &TVantoDonorContactInfoTabFrame::RemoveSelected);
  KivConnect(fRemoveAllBtn, &QPushButton::clicked, this, &TVantoDonorContactInfoTabFrame::RemoveAll);
  KivConnect(fRelatedList, &QTreeWidget::itemChanged, this, &TVantoDonorContactInfoTabFrame::RelatedItemChanged);
  KivConnect(fRelatedList, &QTreeWidget::currentItemChanged, this, &TVantoDonorContactInfoTabFrame::UpdateControls);
  KivConnect(fMakeDonorAction, &QAction::triggered, this, &TVantoDonorContactInfoTabFrame::MakeDonor);
  // Before any Load fDonor is closed, so the check box and the change buttons start disabled.
  UpdateControls();
}

QString TVantoDonorContactInfoTabFrame::TabCaption() { return tr("Donor"); }

// False without a module or connection, as for the instance built by the form registration at the
// end of this file.
bool TVantoDonorContactInfoTabFrame::IsDonor() { return fModule && fModule->Connection() && fModule->Actions().IsDonor(ContactID()); }

void TVantoDonorContactInfoTabFrame::Reevaluate()
{
  // A non-donor hides the tab. A donor with unposted edits keeps its open row and only has its
  // group list refreshed; every other case drops the row and reloads once the tab is visible.
  const bool donor = IsDonor();
  SetTabShown(donor);
  if (donor && fDonor.Active() && fDonor.Modified()) {
    // Keep the user's typing; the group may have changed all the same.
    FillRelatedList();
  } else {
    fDonor.Close();
    fRelatedList->clear();
    if (donor)
      LoadOnceVisible();
  }
  UpdateControls();
}

void TVantoDonorContactInfoTabFrame::Load()
{
  fDonor.Close();
  fDonor.SetConnection(fModule->Connection());
  fDonor.SetParameters({DonorID()});
  fDonor.SetReadOnly(!SessionAllowsScreen(VantoDonorScreens::ManageDonors));
  fDonor.Open();
  // A missing Donor row counts as active for itself. Example: DonorID 12 with ActiveDonorID 40
  // leaves the box unchecked and shows "40 - " plus contact 40's FileAs; with ActiveDonorID 12 the
  // link is empty.
  const int activeID = fDonor.IsEmpty() ? DonorID() : fDonor.GetActiveDonorID();
  fActiveCheck->setChecked(activeID == DonorID());
  fActiveDonorLink->setText(
      activeID == DonorID()
          ? QString()
          : KivFormat(tr("%d - %s"), {activeID, QueryOptionalValue(*fModule->Connection(),
                                                                   QStringLiteral("SELECT FileAs FROM Contact WHERE ContactID = $1"),
                                                                   QString(), {activeID})
                                                    .toString()}));
  // FileAs comes from the join in the query; with no row the name part is empty.
  fRemoveAllBtn->setToolTip(KivFormat(tr("Disassociate %s (%d) from all others."),
                                      {fDonor.IsEmpty() ? QString() : fDonor.FieldByName(QStringLiteral("FileAs")).AsString(), DonorID()}));
  FillRelatedList();
  UpdateControls();
}

void TVantoDonorContactInfoTabFrame::FillRelatedList()
{
  // setCheckState below emits itemChanged; fFilling makes RelatedItemChanged ignore those, so a
  // rebuild never starts a master change.
  fFilling = true;
  fRelatedList->clear();
  for (const TDonorGroupMember &member : fModule->Actions().GroupOf(DonorID())) {
    auto *item = new QTreeWidgetItem(fRelatedList);
    // The ID is stored as display data so that RemoveSelected and RelatedItemChanged can read it
    // back with toInt.
    item->setData(rcContactID, Qt::DisplayRole, member.DonorID);
    item->setText(rcName, member.FileAs);
    item->setCheckState(rcMaster, member.IsMaster ? Qt::Checked : Qt::Unchecked);
  }
  fFilling = false;
}

// True only with an open row and the module's consent for this donor; RunAction and UpdateControls
// both rely on it.
bool TVantoDonorContactInfoTabFrame::CanChange() { return fDonor.Active() && fModule->Actions().CanChange(DonorID()); }

void TVantoDonorContactInfoTabFrame::UpdateControls()
{
  const bool canChange = fModule && fModule->Connection() && CanChange();
  QTreeWidgetItem *current = fRelatedList->currentItem();
  fActiveCheck->setEnabled(canChange);
  // The redirect label and link show only while the donor is not active, that is, while its
  // activity goes elsewhere.
  fRedirectLbl->setVisible(!fActiveCheck->isChecked());
  fActiveDonorLink->setVisible(!fActiveCheck->isChecked());
  fRedirectBtn->setEnabled(canChange);
  fAddBtn->setEnabled(canChange);
  // The first row is never removable. Remove All needs at least two rows.
  fRemoveBtn->setEnabled(canChange && current && fRelatedList->indexOfTopLevelItem(current) > 0);
  fRemoveAllBtn->setEnabled(canChange && fRelatedList->topLevelItemCount() > 1);
  fRelatedList->setEnabled(fDonor.Active());
  fGlobalDonorCodeEdit->setReadOnly(!canChange);
  // Make a donor is offered only for a contact with a nonzero ID that has no open donor row and is
  // not yet a donor, and only when the session holds the ManageDonors right.
  fMakeDonorAction->setEnabled(fModule && fModule->Connection() && ContactID() != 0 && !fDonor.Active()
                               && SessionAllowsScreen(VantoDonorScreens::ManageDonors) && !IsDonor());
}

void TVantoDonorContactInfoTabFrame::RunAction(const std::function<void()> &action)
{
  if (!CanChange())
    throw EKivAbort();
  try {
    // Pending edits, such as the donor code, are posted first so that the action works on the
    // stored row.
    Post();
    action();
  } catch (...) {
    // Any failure, an aborted pick included, restores the stored state so that the check box and
    // the list drop the rejected change; the exception is then passed on.
    Load();
    throw;
  }
}

void TVantoDonorContactInfoTabFrame::ActiveClicked(bool checked)
{
  // Ticking reactivates the donor. Unticking asks for a redirect target, and cancelling that
  // aborts inside RunAction, so Load ticks the box again.
  if (checked)
    RunAction([this] { fModule->Actions().Reactivate(DonorID()); });
  else
    Redirect();
}

void TVantoDonorContactInfoTabFrame::Redirect()
{
  RunAction([this] {
    TVantoDonorActions actions = fModule->Actions();
    const int target = fPickContact(tr("Redirect activity to"), actions.RedirectExclusions(DonorID()));
    // Cancelling the pick aborts, so RunAction reloads and the check box returns to its stored
    // state.
    if (target == 0)
      throw EKivAbort();
    actions.Redirect(DonorID(), target);
  });
}

void TVantoDonorContactInfoTabFrame::AddRelated()
{
  RunAction([this] {
    TVantoDonorActions actions = fModule->Actions();
    const int picked = fPickContact(tr("Relate to"), actions.RelateExclusions(DonorID()));
    // Unlike Redirect, a cancelled pick simply returns without a reload.
    if (picked != 0)
      actions.Relate(DonorID(), picked);
  });
}

void TVantoDonorContactInfoTabFrame::RemoveSelected()
{
  QTreeWidgetItem *current = fRelatedList->currentItem();
  if (!current)
    return;
  // The ID is read before RunAction, because its Load may clear the list and delete this item.
  const int selectedID = current->data(rcContactID, Qt::DisplayRole).toInt();
  RunAction([this, selectedID] { fModule->Actions().Remove(DonorID(), selectedID); });
}

void TVantoDonorContactInfoTabFrame::RemoveAll()
{
  RunAction([this] { fModule->Actions().RemoveAll(DonorID()); });
}

void TVantoDonorContactInfoTabFrame::RelatedItemChanged(QTreeWidgetItem *item, int column)
{
  // Rows rebuilt by FillRelatedList and changes to other columns are ignored.
  if (fFilling || column != rcMaster)
    return;
  if (item->checkState(rcMaster) == Qt::Checked) {
    // Queued: the change reloads the list, which must not happen while the list is still
    // telling of this item.
    const int masterID = item->data(rcContactID, Qt::DisplayRole).toInt();
    QMetaObject::invokeMethod(
        this, KivGuarded([this, masterID] { RunAction([this, masterID] { fModule->Actions().ChangeMaster(DonorID(), masterID); }); }),
        Qt::QueuedConnection);
  } else {
    // The master stays ticked until another row is ticked.
    fFilling = true;
    // Ticking the row again under fFilling keeps this call from re-entering itself through
    // itemChanged.
    item->setCheckState(rcMaster, Qt::Checked);
    fFilling = false;
  }
}

void TVantoDonorContactInfoTabFrame::MakeDonor()
{
  // Triggering the action while it is disabled is refused with EKivAbort.
  if (!fMakeDonorAction->isEnabled())
    throw EKivAbort();
  fModule->MakeDonor(ContactID());
}

// The registered instance has no module and no picker; IsDonor and UpdateControls check fModule
// before they use it.
KIV_TRANSLATABLE_FORM(TVantoDonorContactInfoTabFrame, [] { return new TVantoDonorContactInfoTabFrame(nullptr, nullptr); })
