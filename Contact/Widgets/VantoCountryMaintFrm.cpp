/*
 * Edits the rows of the Contact module's country table. The list on the left shows countries
 * sorted by name, and the right side shows one country's fields and three format memos. Choosing a
 * list row loads that record into fCurrent and the editors. Any edit sets fModified, and Post
 * saves the edited row through VantoCountryEdits, refills the list and reselects the saved
 * country. fLoading guards programmatic changes to the list and editors, so they neither mark the
 * form modified nor reload a country. Closing asks about unsaved changes and then applies pending
 * format changes.
 */
#include "Contact/Widgets/VantoCountryMaintFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "Contact/VantoApplyFormatChanges.h"
#include "Contact/VantoContact.h"
#include "Contact/VantoCountryEdits.h"
#include "Contact/Widgets/VantoFormatEditFrm.h"
#include "Contact/Widgets/VantoMemoText.h"
#include "Contact/Widgets/VantoNewCountryFrm.h"
#include "Data/VantoConnection.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivPrompter.h"
#include "KivVCL/KivExceptionDisplay.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

namespace {

// Creates a line edit with an object name, limited to maxLength characters.
QLineEdit *NamedEdit(const char *name, int maxLength)
{
  auto *edit = new QLineEdit;
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  return edit;
}

// Maps a format kind to the matching text of Row; the empty result after the switch is reached
// only for a value outside the three kinds.
QString FormatOf(const TGCMCountryRow &row, TGCMFormatKind kind)
{
  switch (kind) {
  case TGCMFormatKind::Greeting: return row.GreetingFormat;
  case TGCMFormatKind::FullName: return row.FullNameFormat;
  case TGCMFormatKind::Address: return row.AddressFormat;
  }
  return {};
}

} // namespace

TVantoCountryMaintForm::TVantoCountryMaintForm(TVantoContactModule &module, bool asDialog)
    : fModule(module), fAsDialog(asDialog), fCountryList(new QListWidget), fIDEdit(NamedEdit("IDEdit", 11)),
      fCodeEdit(NamedEdit("CodeEdit", 3)), fAlpha2Edit(NamedEdit("Alpha2Edit", 2)), fAOAEdit(NamedEdit("AOAEdit", 3)),
      fDescriptionEdit(NamedEdit("DescriptionEdit", 50)), fAltNameEdit(NamedEdit("AltNameEdit", 50)),
      fAndWordEdit(NamedEdit("AndWordEdit", 15)), fPhoneCodeEdit(new QSpinBox), fObsoleteCheck(new QCheckBox(tr("Obsolete"))),
      fCustomCheck(new QCheckBox(tr("Custom"))), fFormatPages(new QTabWidget)
{
  if (asDialog) {
    // A window of its own: taken out of the MDI area the base put it in.
    if (QMdiSubWindow *sub = SubWindow()) {
      // The form leaves the sub-window before it is scheduled for deletion. setParent below runs
      // before deleteLater takes effect, so the form is no longer its child when it goes.
      sub->setWidget(nullptr);
      sub->mdiArea()->removeSubWindow(sub);
      sub->deleteLater();
    }
    // No parent and the Dialog flag make the form a top-level window.
    setParent(nullptr, Qt::Dialog);
    SetFormStyle(fsNormal);
  }
  setObjectName(QStringLiteral("VantoCountryMaintForm"));
  setWindowTitle(tr("Country Info"));
  resize(760, 520);

  // Save and Cancel call Post and CancelEdit directly; UpdateButtons enables them only while
  // fModified is set.
  fNewAction = ChildToolBar()->addAction(tr("New"), this, &TVantoCountryMaintForm::NewActionExecute);
  fNewAction->setObjectName(QStringLiteral("NewAction"));
  fDeleteAction = ChildToolBar()->addAction(tr("Delete"), this, &TVantoCountryMaintForm::DeleteActionExecute);
  fDeleteAction->setObjectName(QStringLiteral("DeleteAction"));
  fSaveAction = ChildToolBar()->addAction(tr("Save"), this, &TVantoCountryMaintForm::Post);
  fSaveAction->setObjectName(QStringLiteral("SaveAction"));
  fCancelAction = ChildToolBar()->addAction(tr("Cancel"), this, &TVantoCountryMaintForm::CancelEdit);
  fCancelAction->setObjectName(QStringLiteral("CancelAction"));
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("NewAction.Caption"), QStringLiteral("DeleteAction.Caption"),
                          QStringLiteral("SaveAction.Caption"), QStringLiteral("CancelAction.Caption")};

  fCountryList->setObjectName(QStringLiteral("CountryList"));
  // The ID is shown but cannot be typed; EditedRow keeps the loaded row's ID.
  fIDEdit->setReadOnly(true);
  fPhoneCodeEdit->setObjectName(QStringLiteral("PhoneCodeEdit"));
  fPhoneCodeEdit->setRange(0, std::numeric_limits<int>::max());
  // Obsolete and Custom are display-only: they come from fCurrent, and EditedRow does not read
  // them.
  for (QCheckBox *check : {fObsoleteCheck, fCustomCheck})
    check->setEnabled(false);
  fObsoleteCheck->setObjectName(QStringLiteral("ObsoleteCheck"));
  fCustomCheck->setObjectName(QStringLiteral("CustomCheck"));

  auto *fields = new QFormLayout;
  fields->addRow(tr("Country ID"), fIDEdit);
  fields->addRow(tr("Code"), fCodeEdit);
  fields->addRow(tr("ISO 3166 Alpha-2 Code"), fAlpha2Edit);
  fields->addRow(tr("AOA"), fAOAEdit);
  fields->addRow(tr("Name"), fDescriptionEdit);
  fields->addRow(tr("Alternative Name"), fAltNameEdit);
  fields->addRow(tr("Phone Country Code"), fPhoneCodeEdit);
  fields->addRow(tr("And Word"), fAndWordEdit);
  auto *flags = new QHBoxLayout;
  flags->addWidget(fObsoleteCheck);
  flags->addWidget(fCustomCheck);
  flags->addStretch(1);
  fields->addRow(QString(), flags);

  fFormatPages->setObjectName(QStringLiteral("FormatPages"));
  BuildFormatPage(TGCMFormatKind::Greeting, tr("Greeting Format"));
  BuildFormatPage(TGCMFormatKind::FullName, tr("Full Name Format"));
  BuildFormatPage(TGCMFormatKind::Address, tr("Address Format"));

  auto *editor = new QWidget;
  auto *editorLayout = new QVBoxLayout(editor);
  editorLayout->addLayout(fields);
  editorLayout->addWidget(fFormatPages, 1);
  auto *splitter = new QSplitter;
  splitter->addWidget(fCountryList);
  splitter->addWidget(editor);
  splitter->setStretchFactor(1, 1);
  ClientLayout()->addWidget(splitter);

  // textEdited fires only on typing, not on setText, so filling these editors never marks the
  // form.
  for (QLineEdit *edit : {fCodeEdit, fAlpha2Edit, fAOAEdit, fDescriptionEdit, fAltNameEdit, fAndWordEdit})
    KivConnect(edit, &QLineEdit::textEdited, this, &TVantoCountryMaintForm::MarkModified);
  // valueChanged also fires on setValue, so only fLoading keeps LoadCurrent from marking the form
  // here.
  KivConnect(fPhoneCodeEdit, &QSpinBox::valueChanged, this, &TVantoCountryMaintForm::MarkModified);
  KivConnect(fCountryList, &QListWidget::currentRowChanged, this, &TVantoCountryMaintForm::CountryListCurrentRowChanged);

  // The first ID from GetAllIDs is preselected; with no countries, 0 is passed and the list stays
  // empty.
  const QList<int> countryIDs = fModule.CountryTable().GetAllIDs();
  FillList(countryIDs.isEmpty() ? 0 : countryIDs.first());
}

void TVantoCountryMaintForm::BuildFormatPage(TGCMFormatKind kind, const QString &caption)
{
  // fFormats is indexed by the kind's integer value, so each kind owns exactly one page.
  TFormatPage &page = fFormats[int(kind)];
  auto *sheet = new QWidget;
  page.memo = new QPlainTextEdit;
  page.memo->setObjectName(QStringLiteral("FormatMemo%1").arg(int(kind)));
  page.editBtn = new QPushButton(tr("Edit..."));
  page.restoreBtn = new QPushButton(tr("Restore Default"));
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(page.editBtn);
  buttons->addWidget(page.restoreBtn);
  buttons->addStretch(1);
  auto *layout = new QVBoxLayout(sheet);
  layout->addWidget(page.memo, 1);
  layout->addLayout(buttons);
  fFormatPages->addTab(sheet, caption);
  // textChanged also fires on setPlainText, so only fLoading keeps a load from marking the form.
  KivConnect(page.memo, &QPlainTextEdit::textChanged, this, &TVantoCountryMaintForm::MarkModified);
  KivConnect(page.editBtn, &QPushButton::clicked, this, [this, kind] { EditFormatBtnClick(kind); });
  KivConnect(page.restoreBtn, &QPushButton::clicked, this, [this, kind] { RestoreDefaultBtnClick(kind); });
}

void TVantoCountryMaintForm::FillList(int selectCountryID)
{
  // The guard keeps clear() and the inserts away from CountryListCurrentRowChanged. The selection
  // is made after the guard is lifted, so it loads the chosen country.
  fLoading = true;
  fCountryList->clear();
  for (const TGCMCountryRecord &record : fModule.CountryTable().Records()) {
    auto *item = new QListWidgetItem(record.Row.Description, fCountryList);
    item->setData(Qt::UserRole, record.Row.CountryID);
  }
  // Sorted by description, so list positions do not follow table order; items are found by the ID
  // in Qt::UserRole.
  fCountryList->sortItems();
  fLoading = false;
  SelectCountry(selectCountryID);
  // The wanted country was not found (or a save moved the form elsewhere), so the first row is
  // taken; an empty list stays without a selection.
  if (fCountryList->currentRow() < 0 && fCountryList->count() > 0)
    fCountryList->setCurrentRow(0);
}

// True only when the country is found and the form ends up showing it. A save refused while
// leaving the current country moves the list back, and the result is then false.
bool TVantoCountryMaintForm::SelectCountry(int countryID)
{
  for (int i = 0; i < fCountryList->count(); ++i)
    if (fCountryList->item(i)->data(Qt::UserRole).toInt() == countryID) {
      fCountryList->setCurrentRow(i);
      return CurrentCountryID() == countryID;
    }
  return false;
}

void TVantoCountryMaintForm::CountryListCurrentRowChanged()
{
  // Ignores row changes made while the list is filled or moved back.
  if (fLoading)
    return;
  QListWidgetItem *item = fCountryList->currentItem();
  const int countryID = item ? item->data(Qt::UserRole).toInt() : 0;
  // Landing on the country already shown does nothing; for example, FillList reselecting the
  // country that Post just saved.
  if (item && fHasCurrent && countryID == CurrentCountryID())
    return;
  if (fModified) {
    // Storing refills the list on the country being left; then move on. A refusal is shown
    // here, not thrown through the list's change of its current row, and the list goes back.
    if (KivRunShowingErrors([this] { Post(); })) {
      // fModified is now false, so this second move loads the target country normally.
      SelectCountry(countryID);
    } else {
      fLoading = true;
      // Moved back by ID with the guard on, so the unsaved edits stay in the editors.
      for (int i = 0; i < fCountryList->count(); ++i)
        if (fCountryList->item(i)->data(Qt::UserRole).toInt() == CurrentCountryID())
          fCountryList->setCurrentRow(i);
      fLoading = false;
    }
    return;
  }
  TVantoCountryTable &table = fModule.CountryTable();
  // A country no longer in the table leaves fHasCurrent false and an empty record, so the editors
  // are cleared.
  fHasCurrent = item && table.LocateCountryID(countryID);
  fCurrent = fHasCurrent ? table.Record() : TGCMCountryRecord{};
  LoadCurrent();
}

void TVantoCountryMaintForm::LoadCurrent()
{
  fLoading = true;
  const TGCMCountryRow &row = fCurrent.Row;
  fIDEdit->setText(QString::number(row.CountryID));
  fCodeEdit->setText(row.Code);
  fAlpha2Edit->setText(row.ISO3166Alpha2Code);
  fAOAEdit->setText(row.AOA);
  fDescriptionEdit->setText(row.Description);
  fAltNameEdit->setText(row.AltName);
  fPhoneCodeEdit->setValue(row.PhoneCountryCode);
  fAndWordEdit->setText(row.AndWord);
  fObsoleteCheck->setChecked(fCurrent.Obsolete);
  fCustomCheck->setChecked(fCurrent.Custom);
  for (TGCMFormatKind kind : {TGCMFormatKind::Greeting, TGCMFormatKind::FullName, TGCMFormatKind::Address})
    fFormats[int(kind)].memo->setPlainText(MemoTextFromStored(FormatOf(row, kind)));
  fModified = false;
  fLoading = false;
  // Runs after the guard is lifted and compares the memos with the shipped formats of the newly
  // loaded country.
  UpdateButtons();
}

TGCMCountryRow TVantoCountryMaintForm::EditedRow() const
{
  // Starts from the loaded row, so fields without an editor, such as the ID, keep their stored
  // values.
  TGCMCountryRow row = fCurrent.Row;
  row.Code = fCodeEdit->text();
  row.ISO3166Alpha2Code = fAlpha2Edit->text();
  row.AOA = fAOAEdit->text();
  row.Description = fDescriptionEdit->text();
  row.AltName = fAltNameEdit->text();
  row.PhoneCountryCode = fPhoneCodeEdit->value();
  row.AndWord = fAndWordEdit->text();
  row.GreetingFormat = FormatText(TGCMFormatKind::Greeting);
  row.FullNameFormat = FormatText(TGCMFormatKind::FullName);
  row.AddressFormat = FormatText(TGCMFormatKind::Address);
  return row;
}

QString TVantoCountryMaintForm::FormatText(TGCMFormatKind kind) const
{
  // An untouched memo gives back the stored text exactly.
  const QString shown = fFormats[int(kind)].memo->toPlainText();
  const QString stored = FormatOf(fCurrent.Row, kind);
  // The memo is compared with the converted stored text, so an unchanged memo never depends on the
  // two conversions being exact inverses.
  return shown == MemoTextFromStored(stored) ? stored : StoredTextFromMemo(shown);
}

void TVantoCountryMaintForm::SetFormatText(TGCMFormatKind kind, const QString &text)
{
  // Not guarded, so a restored or edited format marks the form modified through textChanged.
  fFormats[int(kind)].memo->setPlainText(MemoTextFromStored(text));
}

void TVantoCountryMaintForm::MarkModified()
{
  if (fLoading)
    return;
  fModified = true;
  UpdateButtons();
}

void TVantoCountryMaintForm::UpdateButtons()
{
  const bool hasRow = fCountryList->currentItem() != nullptr;
  // Null when the reference data has no row for this country; Restore Default then stays disabled.
  const TGCMCountryRow *shipped = fReference.ReferenceRow(CurrentCountryID());
  for (TGCMFormatKind kind : {TGCMFormatKind::Greeting, TGCMFormatKind::FullName, TGCMFormatKind::Address}) {
    fFormats[int(kind)].editBtn->setEnabled(hasRow);
    // Restore Default is enabled only when the shipped format differs from what the memo would
    // store, so it turns off once the memo matches the default.
    fFormats[int(kind)].restoreBtn->setEnabled(hasRow && shipped && FormatOf(*shipped, kind) != FormatText(kind));
  }
  fDeleteAction->setEnabled(hasRow);
  fSaveAction->setEnabled(fModified);
  fCancelAction->setEnabled(fModified);
  setWindowModified(fModified);
}

void TVantoCountryMaintForm::Post()
{
  // With nothing to save it returns at once, so NewActionExecute and CloseQuery can call it
  // unconditionally.
  if (!fModified)
    return;
  // SaveCountry receives the record as loaded and the edited row. If it throws, fModified stays
  // set and the edits remain. Its result becomes fCurrent before the refill, so the list reselects
  // the saved country's ID.
  fCurrent = VantoCountryEdits::SaveCountry(fModule.CountryTable(), fCurrent, EditedRow());
  fModified = false;
  FillList(CurrentCountryID());
}

void TVantoCountryMaintForm::CancelEdit()
{
  // The country is read again: after a save refused because another user changed it, the
  // user starts again from what is stored now.
  fModified = false;
  // Cleared so the reselect in FillList is not skipped as the same country, and the record is read
  // again from the refreshed table.
  fHasCurrent = false;
  fModule.CountryTable().Refresh();
  FillList(CurrentCountryID());
}

void TVantoCountryMaintForm::NewActionExecute()
{
  // Pending edits are saved first; if that save throws, the new-country dialog does not open.
  Post();
  const int countryID = AddCountryDialog(fModule.CountryTable(), fCurrent.Row, this);
  // 0 means no country was added, and the list is left as it is.
  if (!countryID)
    return;
  FillList(countryID);
}

void TVantoCountryMaintForm::DeleteActionExecute()
{
  if (!fCountryList->currentItem())
    return;
  if (KivPrompter().Question(this, tr("Are you sure you want to delete?"), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  VantoCountryEdits::DeleteCountry(fModule.CountryTable(), CurrentCountryID());
  fModified = false;
  // The old position is kept so the selection moves to the row that takes its place. Deleting
  // index 4 of 5 leaves 4 rows, and qMin(4, 3) selects index 3; an emptied list gets -1, which
  // clears the selection.
  const int row = fCountryList->currentRow();
  fCurrent = {};
  fHasCurrent = false;
  // fCurrent and fHasCurrent are cleared first, so the row FillList selects loads its own country
  // instead of being taken for the deleted one.
  FillList(0);
  fCountryList->setCurrentRow(qMin(row, fCountryList->count() - 1));
}

void TVantoCountryMaintForm::EditFormatBtnClick(TGCMFormatKind kind)
{
  // The editor starts from the text that would be stored, with the And Word edit's current text.
  // The memo is changed only when the editor returns true.
  QString text = FormatText(kind);
  if (EditCountryFormat(kind, fAndWordEdit->text(), text, this))
    SetFormatText(kind, text);
}

void TVantoCountryMaintForm::RestoreDefaultBtnClick(TGCMFormatKind kind)
{
  // Does nothing when the country has no reference row.
  if (const TGCMCountryRow *shipped = fReference.ReferenceRow(CurrentCountryID()))
    SetFormatText(kind, FormatOf(*shipped, kind));
}

bool TVantoCountryMaintForm::CloseQuery()
{
  if (!fModified)
    return true;
  // Yes saves (a throwing save leaves without returning true); No discards the edits by reading
  // the country again; Cancel or dismissing the question keeps the window open.
  switch (KivPrompter().Question(this, tr("Do you want to save changes?"), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
  case QMessageBox::Yes: Post(); return true;
  case QMessageBox::No: CancelEdit(); return true;
  default: return false;
  }
}

void TVantoCountryMaintForm::FormClose(TCloseAction & /*action*/)
{
  // The window closes even when the changes fail to apply; they stay pending for the next time.
  KivRunShowingErrors([this] {
    ApplyPendingFormatChanges(*fModule.Connection(), fModule.ContactRecheck());
  });
  if (fAsDialog)
    SetModalResult(mrOk);
}

void ExecuteCountryMaintenance(TVantoContactModule &module)
{
  // The form lives on the stack and is destroyed when ShowModal returns.
  TVantoCountryMaintForm form(module, true);
  form.ShowModal();
}

KIV_TRANSLATABLE_FORM(TVantoCountryMaintForm, [] {
  // One static module, made on the first call, backs every form this factory creates.
  static TVantoContactModule module;
  return new TVantoCountryMaintForm(module);
})
