#pragma once

#include "Accounting/VantoRcCoaEdits.h"
#include "KivVCL/Widgets/KivTranslatableFrm.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class TCoolComboBox;
class TVantoConnection;
class TVantoListCodeTable;

// "Copy Valid Combinations": gives another RC (or COA) every partner the source code has,
// optionally removing the target's own first. OK copies in one transaction.
class TVantoRcCoaComboCopyForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  // Without a connection the lists stay empty (the build renders it so).
  TVantoRcCoaComboCopyForm(TVantoConnection *connection, TRcCoaKind kind, const QString &source);
  ~TVantoRcCoaComboCopyForm() override;

  TCoolComboBox *FromBox() const { return fFromBox; }
  TCoolComboBox *ToBox() const { return fToBox; }
  QLabel *MainLbl() const { return fMainLbl; }
  QCheckBox *RemoveExtraCombinationsBox() const { return fRemoveExtraBox; }
  QPushButton *OKBtn() const { return fOKBtn; }
  // Copies to the chosen target and closes with mrOk; a failure leaves everything as it was.
  void OKBtnClick();

private:
  void UpdateOK();

  TVantoConnection *fConnection;
  TRcCoaKind fKind;
  QString fSource;
  std::unique_ptr<TVantoListCodeTable> fCodes;
  QLabel *fMainLbl;
  TCoolComboBox *fFromBox, *fToBox;
  QCheckBox *fRemoveExtraBox;
  QPushButton *fOKBtn, *fCancelBtn;
};

// The copy dialog for Source of Kind, modal; whether combinations were copied.
bool CopyValidCombinationsDialog(TVantoConnection &connection, TRcCoaKind kind, const QString &source);
