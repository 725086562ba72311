/*
 * Builds the Contact module's settings pages and connects their buttons to the country
 * maintenance. LoadSettings refreshes the module's country table, refills both combos sorted by
 * name and selects the countries stored on the connection. SaveSettings passes both selected IDs
 * to the module. Of the three country buttons, the maintenance window and the file merge refill
 * the combos afterwards; applying format changes does not. The Contact page's buttons each open
 * one pick list's editor on the module's connection.
 */
#include "Contact/Widgets/VantoContactPropFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "Contact/VantoApplyFormatChanges.h"
#include "Contact/VantoContact.h"
#include "Contact/VantoContactListTables.h"
#include "Contact/VantoCountryMerge.h"
#include "Contact/Widgets/VantoCountryMaintFrm.h"
#include "Data/VantoConnection.h"
#include "KivGCM/KivGCMCountryLookup.h"
#include "KivGCM/KivGCMCountryUpdateTable.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/KivUserInterface.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TVantoContactPropForm::TVantoContactPropForm(TVantoContactModule *module)
    : TVantoModulePropFormWidget(module), fInternationalSheet(new QWidget), fCountryInfoGroup(new QGroupBox(tr("Country Info"))),
      fDefaultCountryCombo(new QComboBox), fMailingFromCountryCombo(new QComboBox),
      fManualEditBtn(new QPushButton(tr("Manually Edit Country Info..."))),
      fUpdateFromFileBtn(new QPushButton(tr("Update Country Info from File..."))),
      fApplyChangesBtn(new QPushButton(tr("Apply Country Format Changes")))
{
  setObjectName(QStringLiteral("VantoContactPropForm"));
  fInternationalSheet->setObjectName(QStringLiteral("InternationalSheet"));
  fCountryInfoGroup->setObjectName(QStringLiteral("CountryInfoGroup"));
  fDefaultCountryCombo->setObjectName(QStringLiteral("DefaultCountryCombo"));
  fMailingFromCountryCombo->setObjectName(QStringLiteral("MailingFromCountryCombo"));
  fManualEditBtn->setObjectName(QStringLiteral("ManualEditBtn"));
  fUpdateFromFileBtn->setObjectName(QStringLiteral("UpdateFromFileBtn"));
  fApplyChangesBtn->setObjectName(QStringLiteral("ApplyChangesBtn"));
  // These captions are reached by object name, so each listed object gets that name here or in
  // CreateContactSheet.
  KivTranslatableProps = {
      QStringLiteral("CountryInfoGroup.Caption"), QStringLiteral("ManualEditBtn.Caption"),   QStringLiteral("UpdateFromFileBtn.Caption"),
      QStringLiteral("ApplyChangesBtn.Caption"),  QStringLiteral("ListTablesGroup.Caption"), QStringLiteral("UserDomain1Btn.Caption"),
      QStringLiteral("UserDomain2Btn.Caption"),   QStringLiteral("UserDomain3Btn.Caption"),  QStringLiteral("UserDomain4Btn.Caption"),
      QStringLiteral("OrgTypeBtn.Caption"),       QStringLiteral("GenderBtn.Caption"),       QStringLiteral("MaritalStatusBtn.Caption")};

  auto *group = new QFormLayout(fCountryInfoGroup);
  group->addRow(tr("Default Country"), fDefaultCountryCombo);
  group->addRow(tr("Mailing From Country"), fMailingFromCountryCombo);
  // The empty label puts each button in the field column under the two combos.
  for (QPushButton *button : {fManualEditBtn, fUpdateFromFileBtn, fApplyChangesBtn})
    group->addRow(QString(), button);
  auto *sheet = new QVBoxLayout(fInternationalSheet);
  sheet->addWidget(fCountryInfoGroup);
  sheet->addStretch(1);
  // International is added before Contact, so it comes first of the two.
  PageControl1()->addTab(fInternationalSheet, tr("International"));
  PageControl1()->addTab(CreateContactSheet(), tr("Contact"));

  // Kept as a replaceable function so the file can be chosen without the dialog; an empty result
  // makes UpdateFromFileBtnClick return at once.
  ChooseUpdateFile = [this] {
    return QFileDialog::getOpenFileName(this, tr("Update Country Info from File"), QString(), tr("CSV files (*.csv);;All files (*)"));
  };
  KivConnect(fManualEditBtn, &QPushButton::clicked, this, &TVantoContactPropForm::ManualEditBtnClick);
  KivConnect(fUpdateFromFileBtn, &QPushButton::clicked, this, &TVantoContactPropForm::UpdateFromFileBtnClick);
  KivConnect(fApplyChangesBtn, &QPushButton::clicked, this, &TVantoContactPropForm::ApplyChangesBtnClick);
}

namespace {

// Opens the list editor of pick list T on Connection.
template <class T> void EditListTable(TVantoConnection *connection)
{
  // A form without a module passes null here, and the button then does nothing.
  if (!connection)
    return;
  // A new table for each click, destroyed once EditList returns.
  T table;
  table.SetConnection(connection);
  table.Open();
  table.EditList();
}

} // namespace

QWidget *TVantoContactPropForm::CreateContactSheet()
{
  auto *sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("ContactSheet"));
  auto *group = new QGroupBox(tr("List Tables"), sheet);
  group->setObjectName(QStringLiteral("ListTablesGroup"));
  auto *buttons = new QVBoxLayout(group);
  // Each entry holds the object name that KivTranslatableProps refers to, the caption, and the
  // editor the button opens.
  const std::initializer_list<std::tuple<const char *, QString, void (*)(TVantoConnection *)>> lists = {
      {"UserDomain1Btn", tr("User Domain 1..."), EditListTable<TContactUserDomain1Table>},
      {"UserDomain2Btn", tr("User Domain 2..."), EditListTable<TContactUserDomain2Table>},
      {"UserDomain3Btn", tr("User Domain 3..."), EditListTable<TContactUserDomain3Table>},
      {"UserDomain4Btn", tr("User Domain 4..."), EditListTable<TContactUserDomain4Table>},
      {"OrgTypeBtn", tr("Organization Type..."), EditListTable<TOrgTypeTable>},
      {"GenderBtn", tr("Gender..."), EditListTable<TGenderTable>},
      {"MaritalStatusBtn", tr("Marital Status..."), EditListTable<TMaritalStatusTable>}};
  for (const auto &[name, caption, edit] : lists) {
    auto *button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    buttons->addWidget(button);
    // Module() is read at click time, not when the button is made, so a form built without a
    // module passes null.
    KivConnect(button, &QPushButton::clicked, this, [this, edit] { edit(Module() ? Module()->Connection() : nullptr); });
  }
  auto *layout = new QVBoxLayout(sheet);
  layout->addWidget(group);
  layout->addStretch(1);
  return sheet;
}

// Treats the constructor's module as a TVantoContactModule; Module() must be non-null here.
TVantoContactModule &TVantoContactPropForm::ContactModule() const { return *static_cast<TVantoContactModule *>(Module()); }

void TVantoContactPropForm::LoadSettings()
{
  // Read again so the combos show countries changed since the last load.
  ContactModule().CountryTable().Refresh();
  FillCountryCombos();
  TVantoConnection &connection = *Module()->Connection();
  // findData gives -1 for an ID not in the list, which leaves the combo without a selection;
  // SelectedCountryID then reports it as 0.
  SelectCountryID(fDefaultCountryCombo, connection.GetIntProp(vpDefaultCountryID));
  SelectCountryID(fMailingFromCountryCombo, connection.GetIntProp(vpMailingFromCountryID));
}

void TVantoContactPropForm::SaveSettings()
{
  // A combo with no selection passes 0.
  ContactModule().SaveCountrySettings(SelectedCountryID(fDefaultCountryCombo), SelectedCountryID(fMailingFromCountryCombo));
}

bool TVantoContactPropForm::IsSetupComplete() { return ContactModule().IsCountrySetupComplete(); }

void TVantoContactPropForm::FillCountryCombos()
{
  QList<KivGCMCountryLookup::TCountryPickEntry> entries = KivGCMCountryLookup::CountryPickList(ContactModule().CountryTable());
  // Case-insensitive by name; stable_sort keeps the pick list's order among names that are equal
  // when case is ignored.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto &a, const auto &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
  for (QComboBox *combo : {fDefaultCountryCombo, fMailingFromCountryCombo}) {
    // The choice is taken before clear() and reselected by ID, so a refill keeps it while the
    // country still exists and leaves no selection once it is gone.
    const int selected = SelectedCountryID(combo);
    combo->clear();
    for (const KivGCMCountryLookup::TCountryPickEntry &entry : entries)
      combo->addItem(entry.name, entry.countryID);
    SelectCountryID(combo, selected);
  }
}

int TVantoContactPropForm::SelectedCountryID(const QComboBox *combo)
{
  // No selection gives 0; otherwise the item's data is the country ID stored by addItem.
  return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

void TVantoContactPropForm::SelectCountryID(QComboBox *combo, int countryID) { combo->setCurrentIndex(combo->findData(countryID)); }

void TVantoContactPropForm::ManualEditBtnClick()
{
  ExecuteCountryMaintenance(ContactModule());
  // Refilled after the modal window returns, because countries may have been added, renamed or
  // deleted there.
  FillCountryCombos();
}

void TVantoContactPropForm::UpdateFromFileBtnClick()
{
  const QString path = ChooseUpdateFile();
  // A cancelled file choice stops here, before anything is read.
  if (path.isEmpty())
    return;
  // The whole file is read into rows first; the merge then runs on the connection with the
  // module's contact recheck.
  const QList<TGCMCountryRow> update = KivGCMCountryUpdateTable::FromFile(path);
  KivBusyCursor busy;
  UpdateCountriesFrom(*Module()->Connection(), update, ContactModule().ContactRecheck());
  // The module's table is read again so that the combos list the merged countries.
  ContactModule().CountryTable().Refresh();
  FillCountryCombos();
}

void TVantoContactPropForm::ApplyChangesBtnClick()
{
  KivBusyCursor busy;
  // Works on the connection alone; the combos are left as they are.
  ApplyPendingFormatChanges(*Module()->Connection(), ContactModule().ContactRecheck());
}

// The factory builds the form with no module, so only the widgets made in the constructor are
// usable there; the settings and country buttons dereference the module.
KIV_TRANSLATABLE_FORM(TVantoContactPropForm, [] { return new TVantoContactPropForm(nullptr); })
