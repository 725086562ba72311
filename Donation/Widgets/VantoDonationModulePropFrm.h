/*
 * Declares the Donation settings page, a module property form whose combo boxes and check boxes
 * are built once in the constructor and exposed through read-only accessors. The RC and COA tables
 * behind the code lists are members, opened on first use.
 */
#pragma once

#include "Accounting/VantoTable_RcCoa.h"
#include "Donation/VantoDonationSettings.h"
#include "Shell/Widgets/VantoModulePropFrm.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The Donation module's settings: the "Donation" page with the suspense, clearing,
// assessment and auto-resolve codes, journal detail and the receipting rules.
class TVantoDonationModulePropForm : public TVantoModulePropFormWidget
{
  Q_OBJECT

public:
  explicit TVantoDonationModulePropForm(TVantoModule *module);

  void LoadSettings() override;
  void SaveSettings() override;
  bool IsSetupComplete() override;

  QComboBox *SuspenseRCBox() const { return fSuspenseRCBox; }
  QComboBox *SuspenseCOABox() const { return fSuspenseCOABox; }
  QComboBox *ClearingRcBox() const { return fClearingRcBox; }
  QComboBox *ClearingCoaBox() const { return fClearingCoaBox; }
  QComboBox *AssessmentCoaBox() const { return fAssessmentCoaBox; }
  QComboBox *AutoResolveRCBox() const { return fAutoResolveRCBox; }
  QComboBox *AutoResolveCOABox() const { return fAutoResolveCOABox; }
  QCheckBox *PostInDetailBox() const { return fPostInDetailBox; }
  QCheckBox *AllowConsolidate() const { return fAllowConsolidate; }
  QCheckBox *RequireEvery() const { return fRequireEvery; }
  QComboBox *ForceInterval() const { return fForceInterval; }
  QLabel *ManageRcCoaLink() const { return fManageRcCoaLink; }

  // The settings as the page shows them.
  TDonationSettings Settings() const;

private:
  // Opens fRcs and fCoas on the module's connection when not yet active; LoadSettings and
  // IsSetupComplete call it first.
  void OpenCodeTables();
  void ManageRcCoas();

  // Owned by the form; fRcs fills the three RC boxes, fCoas the four COA boxes, and both go to the
  // setup check.
  TVantoRcTable fRcs;
  TVantoCoaTable fCoas;
  // The Donation tab's page; the widget pointers below are created in the constructor and end up
  // inside it through its layouts.
  QWidget *fSheet;
  QComboBox *fSuspenseRCBox, *fSuspenseCOABox, *fClearingRcBox, *fClearingCoaBox, *fAssessmentCoaBox, *fAutoResolveRCBox,
      *fAutoResolveCOABox;
  QCheckBox *fPostInDetailBox, *fAllowConsolidate, *fRequireEvery;
  QComboBox *fForceInterval;
  QLabel *fManageRcCoaLink;
};
