#pragma once

#include "KivGCM/KivGCMCountryInfoExHelper.h"
#include "KivGCM/KivGCMFormatLang.h"
#include "KivVCL/Widgets/KivMdiChildFrm.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TVantoContactModule;

// The country maintenance window: every country in a list beside an editor of the chosen
// one, with a page per format ("Edit..." opens the format editor, "Restore Default" takes
// the shipped format back). Moving to another country stores the changes; closing with
// changes asks first. Once it is closed, the changes are applied to the contacts.
class TVantoCountryMaintForm : public TKivMdiChildForm
{
  Q_OBJECT

public:
  // AsDialog: a window of its own for ShowModal (from the System Setup dialog), not an MDI child.
  explicit TVantoCountryMaintForm(TVantoContactModule &module, bool asDialog = false);

  QListWidget *CountryList() const { return fCountryList; }
  QLineEdit *DescriptionEdit() const { return fDescriptionEdit; }
  QLineEdit *AndWordEdit() const { return fAndWordEdit; }
  QSpinBox *PhoneCodeEdit() const { return fPhoneCodeEdit; }
  QTabWidget *FormatPages() const { return fFormatPages; }
  QPlainTextEdit *FormatMemo(TGCMFormatKind kind) const { return fFormats[int(kind)].memo; }
  QPushButton *EditFormatBtn(TGCMFormatKind kind) const { return fFormats[int(kind)].editBtn; }
  QPushButton *RestoreDefaultBtn(TGCMFormatKind kind) const { return fFormats[int(kind)].restoreBtn; }
  QAction *NewAction() const { return fNewAction; }
  QAction *DeleteAction() const { return fDeleteAction; }
  QAction *SaveAction() const { return fSaveAction; }

  int CurrentCountryID() const { return fCurrent.Row.CountryID; }
  bool Modified() const { return fModified; }
  // Makes CountryID current (storing pending changes first); false when that failed.
  bool SelectCountry(int countryID);
  // Stores the changes of the current country; a refusal throws, the changes staying in the editor.
  void Post();
  // Drops the changes of the current country and shows it as stored now.
  void CancelEdit();

  void NewActionExecute();
  void DeleteActionExecute();
  void EditFormatBtnClick(TGCMFormatKind kind);
  void RestoreDefaultBtnClick(TGCMFormatKind kind);

protected:
  bool CloseQuery() override;
  void FormClose(TCloseAction &action) override;

private:
  struct TFormatPage {
    QPlainTextEdit *memo = nullptr;
    QPushButton *editBtn = nullptr;
    QPushButton *restoreBtn = nullptr;
  };
  void BuildFormatPage(TGCMFormatKind kind, const QString &caption);
  void FillList(int selectCountryID);
  void LoadCurrent();
  TGCMCountryRow EditedRow() const;
  QString FormatText(TGCMFormatKind kind) const;
  void SetFormatText(TGCMFormatKind kind, const QString &text);
  void MarkModified();
  void UpdateButtons();
  void CountryListCurrentRowChanged();

  TVantoContactModule &fModule;
  bool fAsDialog;
  TCountryInfoExHelper fReference;  // the shipped data
  TGCMCountryRecord fCurrent;
  bool fHasCurrent = false;
  bool fModified = false;
  bool fLoading = false;
  QListWidget *fCountryList;
  QLineEdit *fIDEdit, *fCodeEdit, *fAlpha2Edit, *fAOAEdit, *fDescriptionEdit, *fAltNameEdit, *fAndWordEdit;
  QSpinBox *fPhoneCodeEdit;
  QCheckBox *fObsoleteCheck, *fCustomCheck;
  QTabWidget *fFormatPages;
  TFormatPage fFormats[3];
  QAction *fNewAction, *fDeleteAction, *fSaveAction, *fCancelAction;
};

// Opens the window from the System Setup dialog, modally.
void ExecuteCountryMaintenance(TVantoContactModule &module);
