#pragma once

#include "Shell/Widgets/VantoModulePropFrm.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QPushButton;
class TVantoContactModule;

// The Contact module's settings: the "International" page with the default and
// mailing-from countries and the ways to maintain the country data, and the "Contact" page
// whose buttons open the editors of the contacts' pick lists.
class TVantoContactPropForm : public TVantoModulePropFormWidget
{
  Q_OBJECT

public:
  explicit TVantoContactPropForm(TVantoContactModule *module);

  void LoadSettings() override;
  // Stores both countries, then applies pending format changes.
  void SaveSettings() override;
  // Both countries name existing rows.
  bool IsSetupComplete() override;

  QWidget *InternationalSheet() const { return fInternationalSheet; }
  QComboBox *DefaultCountryCombo() const { return fDefaultCountryCombo; }
  QComboBox *MailingFromCountryCombo() const { return fMailingFromCountryCombo; }
  QPushButton *ManualEditBtn() const { return fManualEditBtn; }
  QPushButton *UpdateFromFileBtn() const { return fUpdateFromFileBtn; }
  QPushButton *ApplyChangesBtn() const { return fApplyChangesBtn; }

  void ManualEditBtnClick();
  void UpdateFromFileBtnClick();
  void ApplyChangesBtnClick();

  // Asks for the country file to merge ("" when cancelled); a file dialog unless replaced.
  std::function<QString()> ChooseUpdateFile;

private:
  TVantoContactModule &ContactModule() const;
  void FillCountryCombos();
  static int SelectedCountryID(const QComboBox *combo);
  static void SelectCountryID(QComboBox *combo, int countryID);

  // The "Contact" page: one button per pick list.
  QWidget *CreateContactSheet();

  QWidget *fInternationalSheet;
  QGroupBox *fCountryInfoGroup;
  QComboBox *fDefaultCountryCombo, *fMailingFromCountryCombo;
  QPushButton *fManualEditBtn, *fUpdateFromFileBtn, *fApplyChangesBtn;
};
