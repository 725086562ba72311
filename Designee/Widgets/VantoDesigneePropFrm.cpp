/*
 * Adds a Designee page to the module's settings form, holding the default assessment schemes and
 * donation COAs for staff and non-staff. LoadSettings fills each list with an empty item first and
 * selects the stored connection properties, and SaveSettings writes the chosen keys back. These
 * four properties are what VantoNewDesignee::ProposeDefaults reads to prefill a new designee.
 * IsSetupComplete defers to VantoDesigneeRules.
 */
#include "Designee/Widgets/VantoDesigneePropFrm.h"

#include "Accounting/VantoAccountingScreens.h"
#include "Data/VantoConnection.h"
#include "Designee/VantoDesigneeRules.h"
#include "Designee/Widgets/VantoDesigneeCombos.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/KivUserInterface.h"
#include "Shell/VantoSessionRights.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace VantoDesigneeCombos;

namespace {

QLabel *NewLink(const QString &text)
{
  // The text is HTML-escaped because it goes inside a rich-text anchor; the href value is not read
  // by the handler.
  auto *link = new QLabel(QStringLiteral("<a href=\"manage\">") + text.toHtmlEscaped() + QStringLiteral("</a>"));
  return link;
}

} // namespace

TVantoDesigneeModulePropForm::TVantoDesigneeModulePropForm(TVantoModule *module)
    : TVantoModulePropFormWidget(module), fSheet(new QWidget), fStaffSchemeCombo(new QComboBox), fNonStaffSchemeCombo(new QComboBox),
      fStaffCoaCombo(new QComboBox), fNonStaffCoaCombo(new QComboBox), fManageSchemesLink(NewLink(tr("(Manage Schemes)"))),
      fManageCoasLink(NewLink(tr("(Manage Schemes)")))
{
  setObjectName(QStringLiteral("VantoDesigneeModulePropForm"));
  fSheet->setObjectName(QStringLiteral("DesigneeSheet"));
  const QList<std::pair<QWidget *, const char *>> named = {
      {fStaffSchemeCombo, "StaffSchemeCombo"}, {fNonStaffSchemeCombo, "NonStaffSchemeCombo"}, {fStaffCoaCombo, "StaffCoaCombo"},
      {fNonStaffCoaCombo, "NonStaffCoaCombo"}, {fManageSchemesLink, "ManageSchemesLink"},     {fManageCoasLink, "ManageCoasLink"}};
  for (const auto &[widget, name] : named)
    widget->setObjectName(QString::fromLatin1(name));
  auto *schemes = new QGroupBox(tr("Default Assessment Scheme"));
  auto *schemesLayout = new QFormLayout(schemes);
  schemesLayout->addRow(tr("Staff"), fStaffSchemeCombo);
  schemesLayout->addRow(tr("Non-Staff"), fNonStaffSchemeCombo);
  schemesLayout->addRow(QString(), fManageSchemesLink);
  auto *coas = new QGroupBox(tr("Default Donation COA"));
  auto *coasLayout = new QFormLayout(coas);
  coasLayout->addRow(tr("Staff"), fStaffCoaCombo);
  coasLayout->addRow(tr("Non-Staff"), fNonStaffCoaCombo);
  coasLayout->addRow(QString(), fManageCoasLink);
  auto *sheet = new QVBoxLayout(fSheet);
  sheet->addWidget(schemes);
  sheet->addWidget(coas);
  sheet->addStretch(1);
  // The page goes onto the tab control inherited from the settings form base.
  PageControl1()->addTab(fSheet, tr("Designee"));
  // Both links call ManageSchemes.
  for (QLabel *link : {fManageSchemesLink, fManageCoasLink})
    KivConnect(link, &QLabel::linkActivated, this, &TVantoDesigneeModulePropForm::ManageSchemes);
}

void TVantoDesigneeModulePropForm::LoadSettings()
{
  TVantoConnection &connection = *Module()->Connection();
  // The empty item lets an unset property show as no choice rather than as the first scheme or
  // account.
  Fill(fStaffSchemeCombo, connection, SchemeSql(), true);
  Fill(fNonStaffSchemeCombo, connection, SchemeSql(), true);
  Fill(fStaffCoaCombo, connection, DonationCoaSql(), true);
  Fill(fNonStaffCoaCombo, connection, DonationCoaSql(), true);
  // A stored value that matches no item, such as 0 or an empty code, selects the empty item.
  Select(fStaffSchemeCombo, connection.GetIntProp(vpDefaultStaffAssessmentSchemeID));
  Select(fNonStaffSchemeCombo, connection.GetIntProp(vpDefaultNonStaffAssessmentSchemeID));
  Select(fStaffCoaCombo, connection.GetStrProp(vpDefaultStaffDonationCoa));
  Select(fNonStaffCoaCombo, connection.GetStrProp(vpDefaultNonStaffDonationCoa));
}

void TVantoDesigneeModulePropForm::SaveSettings()
{
  TVantoConnection &connection = *Module()->Connection();
  // The empty item saves as 0 or an empty string. ProposeDefaults copies that into a new designee
  // and IsComplete rejects it, so OK stays disabled until a choice is made.
  connection.SetIntProp(vpDefaultStaffAssessmentSchemeID, Key(fStaffSchemeCombo).toInt());
  connection.SetIntProp(vpDefaultNonStaffAssessmentSchemeID, Key(fNonStaffSchemeCombo).toInt());
  connection.SetStrProp(vpDefaultStaffDonationCoa, Key(fStaffCoaCombo).toString());
  connection.SetStrProp(vpDefaultNonStaffDonationCoa, Key(fNonStaffCoaCombo).toString());
}

bool TVantoDesigneeModulePropForm::IsSetupComplete() { return VantoDesigneeRules::IsSetupComplete(*Module()->Connection()); }

void TVantoDesigneeModulePropForm::ManageSchemes()
{
  // Without the right to the Manage Assessments screen, the click is abandoned by throwing
  // EKivAbort. With the right, the user is only told to close setup, because the screen is not
  // opened from here.
  if (!SessionAllowsScreen(VantoAccountingScreens::ManageAssessments))
    throw EKivAbort();
  KivUi().ShowMessage(QString(), tr("You need to close this system setup window to see the \"Manage Assessment Schemes\" screen."));
}

KIV_TRANSLATABLE_FORM(TVantoDesigneeModulePropForm, [] { return new TVantoDesigneeModulePropForm(nullptr); })
