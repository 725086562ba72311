#include "Contact/Widgets/VantoContactPropFrm.h"

#include "KivTranslate/Widgets/KivFormClasses.h"

#include "Contact/VantoApplyFormatChanges.h"
#include "Contact/VantoContact.h"
#include "Contact/Widgets/VantoCountryMaintFrm.h"
#include "Contact/VantoCountryMerge.h"
#include "Data/VantoConnection.h"
#include "KivGCM/KivGCMCountryLookup.h"
#include "KivGCM/KivGCMCountryUpdateTable.h"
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
  KivTranslatableProps = {QStringLiteral("CountryInfoGroup.Caption"), QStringLiteral("ManualEditBtn.Caption"),
                          QStringLiteral("UpdateFromFileBtn.Caption"), QStringLiteral("ApplyChangesBtn.Caption")};

  auto *group = new QFormLayout(fCountryInfoGroup);
  group->addRow(tr("Default Country"), fDefaultCountryCombo);
  group->addRow(tr("Mailing From Country"), fMailingFromCountryCombo);
  for (QPushButton *button : {fManualEditBtn, fUpdateFromFileBtn, fApplyChangesBtn})
    group->addRow(QString(), button);
  auto *sheet = new QVBoxLayout(fInternationalSheet);
  sheet->addWidget(fCountryInfoGroup);
  sheet->addStretch(1);
  PageControl1()->addTab(fInternationalSheet, tr("International"));

  ChooseUpdateFile = [this] {
    return QFileDialog::getOpenFileName(this, tr("Update Country Info from File"), QString(), tr("CSV files (*.csv);;All files (*)"));
  };
  connect(fManualEditBtn, &QPushButton::clicked, this, &TVantoContactPropForm::ManualEditBtnClick);
  connect(fUpdateFromFileBtn, &QPushButton::clicked, this, &TVantoContactPropForm::UpdateFromFileBtnClick);
  connect(fApplyChangesBtn, &QPushButton::clicked, this, &TVantoContactPropForm::ApplyChangesBtnClick);
}

TVantoContactModule &TVantoContactPropForm::ContactModule() const { return *static_cast<TVantoContactModule *>(Module()); }

void TVantoContactPropForm::LoadSettings()
{
  ContactModule().CountryTable().Refresh();
  FillCountryCombos();
  TVantoConnection &connection = *Module()->Connection();
  SelectCountryID(fDefaultCountryCombo, connection.GetIntProp(vpDefaultCountryID));
  SelectCountryID(fMailingFromCountryCombo, connection.GetIntProp(vpMailingFromCountryID));
}

void TVantoContactPropForm::SaveSettings()
{
  ContactModule().SaveCountrySettings(SelectedCountryID(fDefaultCountryCombo), SelectedCountryID(fMailingFromCountryCombo));
}

bool TVantoContactPropForm::IsSetupComplete() { return ContactModule().IsCountrySetupComplete(); }

void TVantoContactPropForm::FillCountryCombos()
{
  QList<KivGCMCountryLookup::TCountryPickEntry> entries = KivGCMCountryLookup::CountryPickList(ContactModule().CountryTable());
  std::stable_sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
  for (QComboBox *combo : {fDefaultCountryCombo, fMailingFromCountryCombo}) {
    const int selected = SelectedCountryID(combo);
    combo->clear();
    for (const KivGCMCountryLookup::TCountryPickEntry &entry : entries)
      combo->addItem(entry.name, entry.countryID);
    SelectCountryID(combo, selected);
  }
}

int TVantoContactPropForm::SelectedCountryID(const QComboBox *combo) { return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt(); }

void TVantoContactPropForm::SelectCountryID(QComboBox *combo, int countryID) { combo->setCurrentIndex(combo->findData(countryID)); }

void TVantoContactPropForm::ManualEditBtnClick()
{
  ExecuteCountryMaintenance(ContactModule());
  FillCountryCombos();
}

void TVantoContactPropForm::UpdateFromFileBtnClick()
{
  const QString path = ChooseUpdateFile();
  if (path.isEmpty())
    return;
  const QList<TGCMCountryRow> update = KivGCMCountryUpdateTable::FromFile(path);
  KivBusyCursor busy;
  UpdateCountriesFrom(*Module()->Connection(), update, ContactModule().ContactRecheck());
  ContactModule().CountryTable().Refresh();
  FillCountryCombos();
}

void TVantoContactPropForm::ApplyChangesBtnClick()
{
  KivBusyCursor busy;
  ApplyPendingFormatChanges(*Module()->Connection(), ContactModule().ContactRecheck());
}

KIV_TRANSLATABLE_FORM(TVantoContactPropForm, [] { return new TVantoContactPropForm(nullptr); })
