/*
 * Builds the Security tab of a module's property form and moves its values between the widgets and
 * the module's connection. The constructor lays out the password-expiration group, the verifier
 * group and a hidden help memo, then wires the buttons. LoadSettings fills the two verifier boxes
 * through ShowSwitch, which shows a switch that is on but suspended by today's unlock as a greyed
 * (partially checked) box. SaveSettings writes the expiration properties and passes the switches
 * to VantoVerifierSettings::Apply, where a greyed box counts as no switch. RefreshSaPassword keeps
 * the backup warning and the sa-password label in step with the server box.
 */
#include "Security/Widgets/VantoSecurityModulePropFrm.h"

#include "Data/VantoConnection.h"
#include "Data/VantoServerAdmin.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/KivUserInterface.h"
#include "KivVCL/Widgets/KivPrompter.h"
#include "Security/VantoSecurityVerifier.h"
#include "Security/VantoVerifierSettings.h"
#include "Shell/VantoSecurityManager.h"
#include "KivVCL/KivNamed.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A box that is not greyed holds a switch the page may store.
std::optional<bool> SwitchOf(const QCheckBox *box)
{
  // A greyed box gives nullopt, so Apply receives no value for it; otherwise checked gives true
  // and unchecked gives false.
  if (box->checkState() == Qt::PartiallyChecked)
    return std::nullopt;
  return box->checkState() == Qt::Checked;
}

} // namespace

TVantoSecurityModulePropForm::TVantoSecurityModulePropForm(TVantoModule *module)
    : TVantoModulePropFormWidget(module), fSecuritySheet(KivNamed(new QWidget, "SecuritySheet")),
      fVerifierGroup(KivNamed(new QGroupBox(tr("SQL Server Security Verifier")), "VerifierGroup")),
      fLockDatabaseCheckBox(KivNamed(new QCheckBox(tr("Verify Database Security")), "LockDatabaseCheckBox")),
      fLockServerCheckBox(KivNamed(new QCheckBox(tr("Verify Server Security")), "LockServerCheckBox")),
      fBackupWarningLbl(KivNamed(new QLabel(tr("NOTE: Scheduled backups will be disabled.")), "BackupWarningLbl")),
      fSaPasswordLbl(KivNamed(new QLabel, "SaPasswordLbl")),
      fUnlockServerBtn(KivNamed(new QPushButton(tr("Unlock SQL Server for Maintance...")), "UnlockServerBtn")),
      fShowHelpBtn(KivNamed(new QPushButton(tr("Show Help")), "ShowHelpBtn")), fHelpMemo(KivNamed(new QPlainTextEdit, "HelpMemo")),
      fPasswordGroup(KivNamed(new QGroupBox(tr("Password Expiration")), "PasswordGroup")),
      fExpirationEnabledBox(KivNamed(new QCheckBox(tr("Enabled")), "ExpirationEnabledBox")),
      fExpirationDaysEdit(KivNamed(new QSpinBox, "ExpirationDaysEdit")), fDaysLbl(KivNamed(new QLabel(tr("Days")), "DaysLbl"))
{
  setObjectName(QStringLiteral("VantoSecurityModulePropForm"));
  KivTranslatableProps = {QStringLiteral("VerifierGroup.title"),       QStringLiteral("LockDatabaseCheckBox.text"),
                          QStringLiteral("LockServerCheckBox.text"),   QStringLiteral("BackupWarningLbl.text"),
                          QStringLiteral("UnlockServerBtn.text"),      QStringLiteral("PasswordGroup.title"),
                          QStringLiteral("ExpirationEnabledBox.text"), QStringLiteral("DaysLbl.text")};
  // Stepped only, never typed into.
  fExpirationDaysEdit->setRange(30, 400);
  fExpirationDaysEdit->findChild<QLineEdit *>()->setReadOnly(true);
  auto *password = new QHBoxLayout(fPasswordGroup);
  password->addWidget(fExpirationEnabledBox);
  password->addWidget(fExpirationDaysEdit);
  password->addWidget(fDaysLbl);
  password->addStretch();
  fHelpMemo->setReadOnly(true);
  // The help lines are joined with newlines into one text; the memo starts hidden and is toggled
  // by fShowHelpBtn.
  fHelpMemo->setPlainText(VantoVerifierSettings::HelpLines().join(QLatin1Char('\n')));
  fHelpMemo->hide();

  auto *group = new QVBoxLayout(fVerifierGroup);
  group->addWidget(fLockDatabaseCheckBox);
  group->addWidget(fLockServerCheckBox);
  group->addWidget(fBackupWarningLbl);
  auto *unlock = new QHBoxLayout;
  unlock->addWidget(fUnlockServerBtn);
  unlock->addWidget(fSaPasswordLbl, 1);
  group->addLayout(unlock);
  group->addWidget(fShowHelpBtn, 0, Qt::AlignLeft);
  auto *sheet = new QVBoxLayout(fSecuritySheet);
  sheet->addWidget(fPasswordGroup);
  sheet->addWidget(fVerifierGroup);
  sheet->addWidget(fHelpMemo, 1);
  sheet->addStretch();
  // The sheet becomes a tab titled Security in the page control supplied by the base form.
  PageControl1()->addTab(fSecuritySheet, tr("Security"));

  // Only user clicks emit clicked, so LoadSettings and UnlockServerBtnClick call RefreshSaPassword
  // themselves. This handler is connected before the loop below, so Qt runs it first on a click.
  KivConnect(fLockServerCheckBox, &QCheckBox::clicked, this, [this] { RefreshSaPassword(); });
  // Only a change emits toggled, which is why LoadSettings also sets the enabled state itself.
  KivConnect(fExpirationEnabledBox, &QCheckBox::toggled, this, [this](bool on) {
    fExpirationDaysEdit->setEnabled(on);
    fDaysLbl->setEnabled(on);
  });
  KivConnect(fUnlockServerBtn, &QPushButton::clicked, this, &TVantoSecurityModulePropForm::UnlockServerBtnClick);
  KivConnect(fShowHelpBtn, &QPushButton::clicked, this, [this] {
    // isHidden is read before the toggle to pick the new visibility, and again after it to pick
    // the button text.
    fHelpMemo->setVisible(fHelpMemo->isHidden());
    fShowHelpBtn->setText(fHelpMemo->isHidden() ? tr("Show Help") : tr("Hide Help"));
  });
  // A greyed box that is clicked becomes an ordinary one again.
  for (QCheckBox *box : {fLockDatabaseCheckBox, fLockServerCheckBox})
    KivConnect(box, &QCheckBox::clicked, this, [box](bool checked) {
      // Once tristate is cleared, the state is set again from the click's own value, so the box
      // stays a plain two-state box afterwards.
      box->setTristate(false);
      box->setChecked(checked);
    });
}

// The leading :: calls the free function on the module's connection rather than this member.
bool TVantoSecurityModulePropForm::UnlockedToday() { return ::UnlockedToday(*Module()->Connection()); }

void TVantoSecurityModulePropForm::ShowSwitch(QCheckBox *box, bool on, bool suspended)
{
  // Only a switch that is both on and suspended gets a third state. For example, on=true and
  // suspended=true shows greyed, on=true and suspended=false shows checked, and on=false shows
  // unchecked whatever suspended is.
  box->setTristate(on && suspended);
  box->setCheckState(!on ? Qt::Unchecked : suspended ? Qt::PartiallyChecked : Qt::Checked);
}

void TVantoSecurityModulePropForm::LoadSettings()
{
  // One Load supplies both switches and a single UnlockedToday flag, so both boxes show the same
  // suspension.
  const TVerifierSwitches switches = VantoVerifierSettings::Load(*Module()->Connection());
  ShowSwitch(fLockDatabaseCheckBox, switches.LockDatabase, switches.UnlockedToday);
  ShowSwitch(fLockServerCheckBox, switches.LockServer, switches.UnlockedToday);
  RefreshSaPassword();
  // The days control and its label are enabled here directly, because toggled does not fire when
  // the box keeps its old value.
  fExpirationEnabledBox->setChecked(Module()->Connection()->GetBoolProp(vpPasswordExpirationEnabled));
  fExpirationDaysEdit->setValue(Module()->Connection()->GetIntProp(vpPasswordExpirationDays));
  fExpirationDaysEdit->setEnabled(fExpirationEnabledBox->isChecked());
  fDaysLbl->setEnabled(fExpirationEnabledBox->isChecked());
}

void TVantoSecurityModulePropForm::SaveSettings()
{
  Module()->Connection()->SetBoolProp(vpPasswordExpirationEnabled, fExpirationEnabledBox->isChecked());
  Module()->Connection()->SetIntProp(vpPasswordExpirationDays, fExpirationDaysEdit->value());
  // When no security manager is set, an empty user name is passed.
  VantoVerifierSettings::Apply(*Module()->Connection(), SwitchOf(fLockDatabaseCheckBox), SwitchOf(fLockServerCheckBox),
                               SecurityManager() ? SecurityManager()->LastUser() : QString());
}

void TVantoSecurityModulePropForm::RefreshSaPassword()
{
  // A greyed box counts as checked, so a suspended server lock still shows the warning and the
  // password text.
  const bool serverChecked = fLockServerCheckBox->checkState() != Qt::Unchecked;
  fBackupWarningLbl->setVisible(serverChecked);
  fSaPasswordLbl->setText(VantoVerifierSettings::SaPasswordText(serverChecked, UnlockedToday()));
}

void TVantoSecurityModulePropForm::UnlockServerBtnClick()
{
  // Both No and Cancel leave everything unchanged.
  if (KivPrompter().Question(this, tr("Are you sure you want to temporarily unlock SQL Server?"),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
      != QMessageBox::Yes)
    return;
  // Only boxes that are fully checked are greyed; an unchecked box stays as it is.
  for (QCheckBox *box : {fLockDatabaseCheckBox, fLockServerCheckBox})
    if (box->checkState() == Qt::Checked)
      ShowSwitch(box, true, true);
  // The busy cursor lasts until the method returns.
  const KivBusyCursor busy;
  TVantoServerAdmin server;
  // The unlock runs over its own admin connection, opened as the auditor on the module's server.
  server.ConnectAsAuditor(Module()->Connection()->Server());
  UnlockServer(server, *Module()->Connection(), SecurityManager() ? SecurityManager()->LastUser() : QString());
  // The label is refreshed after the unlock so it reflects the new UnlockedToday state.
  RefreshSaPassword();
}
