#pragma once

#include "Designee/VantoNewDesignee.h"
#include "KivVCL/Widgets/KivTranslatableFrm.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TVantoConnection;

// "New Designee": a contact becomes a designee with its RC, default donation COA,
// assessment scheme, type and global code. Without a contact the contact picker opens
// first; "OK and New" saves and starts again with the picker.
class TVantoNewDesigneeForm : public TKivTranslatableForm
{
  Q_OBJECT

public:
  // PickContact lets the user pick a contact (caption, contacts left out; 0: cancelled).
  using TPickContact = std::function<int(const QString &caption, const QList<int> &excluded)>;
  TVantoNewDesigneeForm(TVantoConnection *connection, TPickContact pickContact, QWidget *parent = nullptr);

  // Starts with ContactID, or with the picker when it is 0; false when the picker was
  // cancelled.
  bool Start(int contactID);
  // Start, then the dialog until it is closed.
  void Execute(int contactID);

  TNewDesigneeValues Values() const;
  QLineEdit *ContactEdit() const { return fContactEdit; }
  QComboBox *RcCombo() const { return fRcCombo; }
  QComboBox *CoaCombo() const { return fCoaCombo; }
  QComboBox *SchemeCombo() const { return fSchemeCombo; }
  QComboBox *TypeCombo() const { return fTypeCombo; }
  QLineEdit *GlobalCodeEdit() const { return fGlobalCodeEdit; }
  QPushButton *OKBtn() const { return fOKBtn; }
  QPushButton *OKAndNewBtn() const { return fOKAndNewBtn; }
  QPushButton *CancelBtn() const { return fCancelBtn; }

private:
  void Clear();
  void UpdateButtons();
  // Whether the typed designee type is empty or one of the list.
  bool TypeIsValid() const;
  void Save();
  void OKAndNew();

  TVantoConnection *fConnection;
  TPickContact fPickContact;
  int fContactID = 0;
  QLineEdit *fContactEdit;
  QComboBox *fRcCombo, *fCoaCombo, *fSchemeCombo, *fTypeCombo;
  QLineEdit *fGlobalCodeEdit;
  QPushButton *fOKBtn, *fOKAndNewBtn, *fCancelBtn;
};
