/*
 * Builds the Donation tab of a module's property form and moves the donation settings between that
 * tab and the database. The constructor lays out seven code combo boxes, three check boxes and an
 * interval box. LoadSettings opens and refreshes the RC and COA tables and refills the boxes from
 * them. Only after that does it select the stored codes, because a code can only be selected once
 * it is listed. Settings reads the page back and SaveSettings stores that result, while
 * IsSetupComplete judges the stored settings rather than the page.
 */
#include "Donation/Widgets/VantoDonationModulePropFrm.h"

#include "Accounting/VantoAccountingScreens.h"
#include "Data/VantoConnection.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/KivUserInterface.h"
#include "Shell/VantoSecurityManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Fills Box with the codes of Codes as "Code; Description", sorted, each with its code as data.
void FillCodeBox(QComboBox &box, TVantoListCodeTable &codes)
{
  // The blank first item carries empty data, so SelectedCode answers an empty code when nothing is
  // chosen and SelectCode has an item to fall back to.
  box.clear();
  box.addItem(QString(), QString());
  // Pairs of code and display text; collecting them first lets them be sorted before any item is
  // added.
  QList<QPair<QString, QString>> entries;
  for (codes.First(); !codes.Eof(); codes.Next())
    entries.append({codes.GetCode(), codes.GetCode() + QStringLiteral("; ") + codes.GetDescription()});
  // Sorting is by display text ignoring case, and since the text starts with the code, "A02; …"
  // lists before "b01; …".
  std::sort(entries.begin(), entries.end(),
            [](const auto &a, const auto &b) { return a.second.compare(b.second, Qt::CaseInsensitive) < 0; });
  for (const auto &entry : entries)
    box.addItem(entry.second, entry.first);
}

void SelectCode(QComboBox &box, const QString &code)
{
  // findData answers -1 for a code not in the box, and qMax turns that into 0, the blank item.
  // MatchFixedString ignores case, so a stored "abc" selects the item of "ABC".
  box.setCurrentIndex(qMax(0, box.findData(code, Qt::UserRole, Qt::MatchFixedString)));
}

// Empty for the blank item.
QString SelectedCode(const QComboBox &box) { return box.currentData().toString(); }

QComboBox *NewCodeBox(const char *name)
{
  auto *box = new QComboBox;
  box->setObjectName(QString::fromLatin1(name));
  // Not editable, so the user can only pick a listed code or the blank item.
  box->setEditable(false);
  return box;
}

} // namespace

TVantoDonationModulePropForm::TVantoDonationModulePropForm(TVantoModule *module)
    : TVantoModulePropFormWidget(module), fSheet(new QWidget), fSuspenseRCBox(NewCodeBox("SuspenseRCBox")),
      fSuspenseCOABox(NewCodeBox("SuspenseCOABox")), fClearingRcBox(NewCodeBox("ClearingRcBox")),
      fClearingCoaBox(NewCodeBox("ClearingCoaBox")), fAssessmentCoaBox(NewCodeBox("AssessmentCoaBox")),
      fAutoResolveRCBox(NewCodeBox("AutoResolveRCBox")), fAutoResolveCOABox(NewCodeBox("AutoResolveCOABox")),
      fPostInDetailBox(new QCheckBox(tr("Post journals in detail"))), fAllowConsolidate(new QCheckBox(tr("Allow consolidation"))),
      fRequireEvery(new QCheckBox(tr("Require every:"))), fForceInterval(new QComboBox),
      fManageRcCoaLink(new QLabel(QStringLiteral("<a href=\"#\">") + tr("(Manage RC/COA List)") + QStringLiteral("</a>")))
{
  // These object names are the ones KivTranslatableProps refers to, e.g.
  // "PostInDetailBox.Caption"; renaming one means updating that list too.
  setObjectName(QStringLiteral("VantoDonationModulePropForm"));
  fSheet->setObjectName(QStringLiteral("DonationSheet"));
  fPostInDetailBox->setObjectName(QStringLiteral("PostInDetailBox"));
  fAllowConsolidate->setObjectName(QStringLiteral("Rcpt_AllowConsolidate"));
  fRequireEvery->setObjectName(QStringLiteral("Rcpt_RequireEvery"));
  fForceInterval->setObjectName(QStringLiteral("Recpt_ForceInterval"));
  KivTranslatableProps = {QStringLiteral("PostInDetailBox.Caption"), QStringLiteral("Rcpt_AllowConsolidate.Caption"),
                          QStringLiteral("Rcpt_RequireEvery.Caption")};

  // Each name labels the interval value at the same index of ForcedReceiptingIntervals; the item's
  // data, not its text, is what Settings stores.
  const QString intervalNames[] = {tr("Week"), tr("Batch"), tr("Period"), tr("Quarter"), tr("Six Months"), tr("Year")};
  for (int i = 0; i < int(std::size(VantoDonationSettings::ForcedReceiptingIntervals)); ++i)
    fForceInterval->addItem(intervalNames[i], VantoDonationSettings::ForcedReceiptingIntervals[i]);

  auto *codes = new QFormLayout;
  codes->addRow(tr("Suspense RC"), fSuspenseRCBox);
  codes->addRow(tr("Suspense COA"), fSuspenseCOABox);
  codes->addRow(tr("Clearing RC"), fClearingRcBox);
  codes->addRow(tr("Clearing COA"), fClearingCoaBox);
  codes->addRow(tr("Assessment COA"), fAssessmentCoaBox);
  codes->addRow(tr("Auto-Resolve to RC"), fAutoResolveRCBox);
  codes->addRow(tr("Auto-Resolve to COA"), fAutoResolveCOABox);
  codes->addRow(QString(), fManageRcCoaLink);
  auto *receipting = new QGroupBox(tr("Receipting"));
  auto *receiptingLayout = new QVBoxLayout(receipting);
  receiptingLayout->addWidget(fAllowConsolidate);
  auto *every = new QHBoxLayout;
  every->addWidget(fRequireEvery);
  every->addWidget(fForceInterval);
  every->addStretch(1);
  receiptingLayout->addLayout(every);
  auto *sheet = new QVBoxLayout(fSheet);
  sheet->addLayout(codes);
  sheet->addWidget(fPostInDetailBox);
  sheet->addWidget(receipting);
  sheet->addStretch(1);
  PageControl1()->addTab(fSheet, tr("Donation"));

  // The toggled signal fires only on a change, so the interval box's starting enabled state is set
  // by hand below.
  connect(fRequireEvery, &QCheckBox::toggled, fForceInterval, &QWidget::setEnabled);
  // The label's link calls ManageRcCoas.
  KivConnect(fManageRcCoaLink, &QLabel::linkActivated, this, [this] { ManageRcCoas(); });
  fForceInterval->setEnabled(fRequireEvery->isChecked());
}

// Opens each of the RC and COA tables on the module's connection the first time it is needed; a
// table already active is left open and untouched.
void TVantoDonationModulePropForm::OpenCodeTables()
{
  for (TVantoListCodeTable *codes : {static_cast<TVantoListCodeTable *>(&fRcs), static_cast<TVantoListCodeTable *>(&fCoas)}) {
    if (!codes->Active()) {
      codes->SetConnection(Module()->Connection());
      codes->Open();
    }
  }
}

void TVantoDonationModulePropForm::LoadSettings()
{
  OpenCodeTables();
  // Both tables are refreshed on every load, so the boxes are rebuilt from the tables' current
  // rows.
  fRcs.Refresh();
  fCoas.Refresh();
  for (QComboBox *box : {fSuspenseRCBox, fClearingRcBox, fAutoResolveRCBox})
    FillCodeBox(*box, fRcs);
  for (QComboBox *box : {fSuspenseCOABox, fClearingCoaBox, fAssessmentCoaBox, fAutoResolveCOABox})
    FillCodeBox(*box, fCoas);
  // The boxes must be filled before this, since SelectCode only finds listed codes; a stored code
  // missing from its table shows as blank and Settings would then answer it as empty.
  const TDonationSettings settings = VantoDonationSettings::Load(*Module()->Connection());
  SelectCode(*fSuspenseRCBox, settings.SuspenseRc);
  SelectCode(*fSuspenseCOABox, settings.SuspenseCoa);
  SelectCode(*fClearingRcBox, settings.ClearingRc);
  SelectCode(*fClearingCoaBox, settings.ClearingCoa);
  SelectCode(*fAssessmentCoaBox, settings.AssessmentCoa);
  SelectCode(*fAutoResolveRCBox, settings.AutoResolveRc);
  SelectCode(*fAutoResolveCOABox, settings.AutoResolveCoa);
  fPostInDetailBox->setChecked(settings.PostInDetail);
  fAllowConsolidate->setChecked(settings.AllowCombinedReceipts);
  fRequireEvery->setChecked(settings.ForcedReceipting);
  // setChecked emits toggled only when the state changes, so the enabled state is set directly as
  // well.
  fForceInterval->setEnabled(settings.ForcedReceipting);
  // An interval not among the items selects the first one, whose data Settings then answers.
  fForceInterval->setCurrentIndex(qMax(0, fForceInterval->findData(settings.ForcedReceiptingInterval)));
}

TDonationSettings TVantoDonationModulePropForm::Settings() const
{
  // Every value comes from the widgets; nothing is read from the database here.
  TDonationSettings settings;
  settings.SuspenseRc = SelectedCode(*fSuspenseRCBox);
  settings.SuspenseCoa = SelectedCode(*fSuspenseCOABox);
  settings.ClearingRc = SelectedCode(*fClearingRcBox);
  settings.ClearingCoa = SelectedCode(*fClearingCoaBox);
  settings.AssessmentCoa = SelectedCode(*fAssessmentCoaBox);
  settings.AutoResolveRc = SelectedCode(*fAutoResolveRCBox);
  settings.AutoResolveCoa = SelectedCode(*fAutoResolveCOABox);
  settings.PostInDetail = fPostInDetailBox->isChecked();
  settings.AllowCombinedReceipts = fAllowConsolidate->isChecked();
  settings.ForcedReceipting = fRequireEvery->isChecked();
  // The data of the chosen item, taken even when Require every is unticked.
  settings.ForcedReceiptingInterval = fForceInterval->currentData().toInt();
  return settings;
}

void TVantoDonationModulePropForm::SaveSettings() { VantoDonationSettings::Save(*Module()->Connection(), Settings()); }

bool TVantoDonationModulePropForm::IsSetupComplete()
{
  // The tables are opened if needed, but the check uses the stored settings, so unsaved changes on
  // the page do not count.
  OpenCodeTables();
  return VantoDonationSettings::IsSetupComplete(VantoDonationSettings::Load(*Module()->Connection()), fRcs, fCoas);
}

void TVantoDonationModulePropForm::ManageRcCoas()
{
  // With no security manager no screen opens; the message is shown either way.
  if (IVantoSecurityManager *manager = SecurityManager())
    manager->OpenScreen(VantoAccountingScreens::ManageRcCoas);
  KivUi().ShowMessage(QString(), tr("You need to close this system setup window to see the \"Manage RC/COA\" screen."));
}

// The factory builds the form without a module; this constructor's body uses neither Module() nor
// a connection.
KIV_TRANSLATABLE_FORM(TVantoDonationModulePropForm, [] { return new TVantoDonationModulePropForm(nullptr); })
