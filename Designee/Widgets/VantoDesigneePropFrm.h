#pragma once

#include "Shell/Widgets/VantoModulePropFrm.h"

class QComboBox;
class QLabel;

// The Designee module's settings: the "Designee" page with the default assessment schemes
// and donation COAs proposed for new staff and non-staff designees.
class TVantoDesigneeModulePropForm : public TVantoModulePropFormWidget
{
  Q_OBJECT

public:
  explicit TVantoDesigneeModulePropForm(TVantoModule *module);

  void LoadSettings() override;
  void SaveSettings() override;
  bool IsSetupComplete() override;

  QComboBox *StaffSchemeCombo() const { return fStaffSchemeCombo; }
  QComboBox *NonStaffSchemeCombo() const { return fNonStaffSchemeCombo; }
  QComboBox *StaffCoaCombo() const { return fStaffCoaCombo; }
  QComboBox *NonStaffCoaCombo() const { return fNonStaffCoaCombo; }
  QLabel *ManageSchemesLink() const { return fManageSchemesLink; }

private:
  void ManageSchemes();

  QWidget *fSheet;
  QComboBox *fStaffSchemeCombo, *fNonStaffSchemeCombo, *fStaffCoaCombo, *fNonStaffCoaCombo;
  QLabel *fManageSchemesLink, *fManageCoasLink;
};
