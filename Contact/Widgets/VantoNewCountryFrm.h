#pragma once

#include "KivGCM/KivGCMCountryRow.h"
#include "KivVCL/Widgets/KivTranslatableFrm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TVantoCountryTable;

// "New Country": a country made by the user, its formats taken over from the row it
// starts from. OK adds the row to the Country table; a CountryID in use is refused and
// the form stays open.
class TVantoNewCountryForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  TVantoNewCountryForm(TVantoCountryTable &table, const TGCMCountryRow &basedOn, QWidget *parent = nullptr);

  // The row as entered.
  TGCMCountryRow Row() const;

  QSpinBox *IDEdit() const { return fIDEdit; }
  QLineEdit *CodeEdit() const { return fCodeEdit; }
  QLineEdit *Alpha2Edit() const { return fAlpha2Edit; }
  QLineEdit *AOAEdit() const { return fAOAEdit; }
  QLineEdit *NameEdit() const { return fNameEdit; }
  QLineEdit *AltNameEdit() const { return fAltNameEdit; }
  QSpinBox *PhoneCodeEdit() const { return fPhoneCodeEdit; }
  QLineEdit *AndWordEdit() const { return fAndWordEdit; }
  QLabel *BasedOnLabel() const { return fBasedOnLabel; }
  QPushButton *OKBtn() const { return fOKBtn; }
  QPushButton *CancelBtn() const { return fCancelBtn; }

  void OKBtnClick();

private:
  TVantoCountryTable &fTable;
  TGCMCountryRow fBasedOn;
  QSpinBox *fIDEdit;
  QLineEdit *fCodeEdit, *fAlpha2Edit, *fAOAEdit, *fNameEdit, *fAltNameEdit;
  QSpinBox *fPhoneCodeEdit;
  QLineEdit *fAndWordEdit;
  QLabel *fBasedOnLabel;
  QPushButton *fOKBtn, *fCancelBtn;
};

// Shows the form starting from BasedOn; the new CountryID, or 0 when cancelled.
int AddCountryDialog(TVantoCountryTable &table, const TGCMCountryRow &basedOn, QWidget *parent = nullptr);
