#pragma once

#include "Shell/Widgets/VantoModulePropFrm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// The Security module's settings: the tab "Security" with the SQL Server security
// verifier (the two lock-downs, the day's unlock and the "sa" password of the day) and its
// help panel; and the password expiration (whether passwords expire, after how many days).
class TVantoSecurityModulePropForm : public TVantoModulePropFormWidget
{
  Q_OBJECT

public:
  explicit TVantoSecurityModulePropForm(TVantoModule *module);

  void LoadSettings() override;
  void SaveSettings() override;
  bool IsSetupComplete() override { return true; }

  QWidget *SecuritySheet() const { return fSecuritySheet; }
  QCheckBox *LockDatabaseCheckBox() const { return fLockDatabaseCheckBox; }
  QCheckBox *LockServerCheckBox() const { return fLockServerCheckBox; }
  QLabel *BackupWarningLbl() const { return fBackupWarningLbl; }
  QLabel *SaPasswordLbl() const { return fSaPasswordLbl; }
  QPushButton *UnlockServerBtn() const { return fUnlockServerBtn; }
  QPushButton *ShowHelpBtn() const { return fShowHelpBtn; }
  QPlainTextEdit *HelpMemo() const { return fHelpMemo; }
  QCheckBox *ExpirationEnabledBox() const { return fExpirationEnabledBox; }
  QSpinBox *ExpirationDaysEdit() const { return fExpirationDaysEdit; }
  QLabel *DaysLbl() const { return fDaysLbl; }

  void UnlockServerBtnClick();

private:
  void ShowSwitch(QCheckBox *box, bool on, bool suspended);
  void RefreshSaPassword();
  bool UnlockedToday();

  QWidget *fSecuritySheet;
  QGroupBox *fVerifierGroup;
  QCheckBox *fLockDatabaseCheckBox, *fLockServerCheckBox;
  QLabel *fBackupWarningLbl, *fSaPasswordLbl;
  QPushButton *fUnlockServerBtn, *fShowHelpBtn;
  QPlainTextEdit *fHelpMemo;
  QGroupBox *fPasswordGroup;
  QCheckBox *fExpirationEnabledBox;
  QSpinBox *fExpirationDaysEdit;
  QLabel *fDaysLbl;
};
