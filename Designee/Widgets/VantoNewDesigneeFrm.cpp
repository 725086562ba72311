/*
 * Collects the values for a new designee of one contact and inserts it. Start checks or picks the
 * contact, refills the combos through Clear, and shows the contact's name and the proposed
 * defaults. Both OK buttons stay disabled until VantoNewDesignee::IsComplete accepts Values and
 * any typed type matches the list. OK inserts and closes. OK and New inserts, clears and runs
 * Start again with the picker.
 */
#include "Designee/Widgets/VantoNewDesigneeFrm.h"

#include "Data/VantoConnection.h"
#include "Designee/Widgets/VantoDesigneeCombos.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/KivQuery.h"
#include "KivVCL/Widgets/KivButtonRow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace VantoDesigneeCombos;

TVantoNewDesigneeForm::TVantoNewDesigneeForm(TVantoConnection *connection, TPickContact pickContact, QWidget *parent)
    : TKivTranslatableForm(parent, Qt::Dialog), fConnection(connection), fPickContact(std::move(pickContact)), fContactEdit(new QLineEdit),
      fRcCombo(new QComboBox), fCoaCombo(new QComboBox), fSchemeCombo(new QComboBox), fTypeCombo(new QComboBox),
      fGlobalCodeEdit(new QLineEdit), fOKBtn(new QPushButton(tr("OK"))), fOKAndNewBtn(new QPushButton(tr("OK and New"))),
      fCancelBtn(new QPushButton(tr("Cancel")))
{
  setObjectName(QStringLiteral("VantoNewDesigneeForm"));
  setWindowTitle(tr("New Designee"));
  const QList<std::pair<QWidget *, const char *>> named = {{fContactEdit, "ContactEdit"},
                                                           {fRcCombo, "RcCombo"},
                                                           {fCoaCombo, "CoaCombo"},
                                                           {fSchemeCombo, "SchemeCombo"},
                                                           {fTypeCombo, "TypeCombo"},
                                                           {fGlobalCodeEdit, "GlobalCodeEdit"},
                                                           {fOKBtn, "OKBtn"},
                                                           {fOKAndNewBtn, "OKAndNewBtn"},
                                                           {fCancelBtn, "CancelBtn"}};
  for (const auto &[widget, name] : named)
    widget->setObjectName(QString::fromLatin1(name));
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("OKBtn.Caption"), QStringLiteral("OKAndNewBtn.Caption"),
                          QStringLiteral("CancelBtn.Caption")};
  // The contact is only shown, since it comes from Start. The type combo is editable, so its text
  // can be typed and is matched back to a list item in Values.
  fContactEdit->setReadOnly(true);
  fTypeCombo->setEditable(true);
  auto *fields = new QFormLayout;
  fields->addRow(tr("Contact"), fContactEdit);
  fields->addRow(tr("RC"), fRcCombo);
  fields->addRow(tr("Default Donation COA"), fCoaCombo);
  fields->addRow(tr("Assessment Scheme"), fSchemeCombo);
  fields->addRow(tr("Designee Type"), fTypeCombo);
  fields->addRow(tr("Global Designee Code"), fGlobalCodeEdit);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(KivButtonRow({fOKBtn, fOKAndNewBtn, fCancelBtn}));
  fOKBtn->setDefault(true);

  // Each change of a selection, or of the typed type, re-evaluates the buttons.
  for (QComboBox *combo : {fRcCombo, fCoaCombo, fSchemeCombo})
    KivConnect(combo, &QComboBox::currentIndexChanged, this, &TVantoNewDesigneeForm::UpdateButtons);
  KivConnect(fTypeCombo, &QComboBox::editTextChanged, this, &TVantoNewDesigneeForm::UpdateButtons);
  // If Save throws, the modal result and close are skipped and the dialog stays open with its
  // values.
  KivConnect(fOKBtn, &QPushButton::clicked, this, [this] {
    Save();
    SetModalResult(mrOk);
    close();
  });
  KivConnect(fOKAndNewBtn, &QPushButton::clicked, this, &TVantoNewDesigneeForm::OKAndNew);
  KivConnect(fCancelBtn, &QPushButton::clicked, this, [this] {
    SetModalResult(mrCancel);
    close();
  });
  UpdateButtons();
}

bool TVantoNewDesigneeForm::Start(int contactID)
{
  // A contact given by the caller is passed to CheckNotDesignee. With 0, the picker opens and
  // leaves out contacts that are already designees; a picked 0 means the user cancelled.
  if (contactID != 0) {
    VantoNewDesignee::CheckNotDesignee(*fConnection, contactID);
  } else {
    contactID = fPickContact(tr("Please select the contact to base the new designee upon."),
                             VantoNewDesignee::ExistingDesigneeIDs(*fConnection));
    if (contactID == 0)
      return false;
  }
  // Clear resets fContactID to 0, so the contact is stored only after it.
  Clear();
  fContactID = contactID;
  // A contact without a row gives the empty default, so the edit shows nothing.
  fContactEdit->setText(
      QueryOptionalValue(*fConnection, QStringLiteral("SELECT FileAs FROM Contact WHERE ContactID = $1"), QString(), {contactID})
          .toString());
  TNewDesigneeValues values;
  values.ContactID = contactID;
  // Only the proposed COA and scheme are applied. An empty COA code or scheme 0 is passed as a
  // null QVariant, so nothing is selected.
  VantoNewDesignee::ProposeDefaults(*fConnection, values);
  Select(fCoaCombo, values.DefaultDonationCoaCode.isEmpty() ? QVariant() : QVariant(values.DefaultDonationCoaCode));
  Select(fSchemeCombo, values.AssessmentSchemeID == 0 ? QVariant() : QVariant(values.AssessmentSchemeID));
  UpdateButtons();
  return true;
}

void TVantoNewDesigneeForm::Execute(int contactID)
{
  if (Start(contactID))
    ShowModal();
}

void TVantoNewDesigneeForm::Clear()
{
  fContactID = 0;
  fContactEdit->clear();
  // The combos are refilled on every Clear, so each start sees the current lookup rows. All four
  // are then left without a selection.
  Fill(fRcCombo, *fConnection, RcSql(), false);
  Fill(fCoaCombo, *fConnection, DonationCoaSql(), false);
  Fill(fSchemeCombo, *fConnection, SchemeSql(), false);
  Fill(fTypeCombo, *fConnection, DesigneeTypeSql(), true);
  for (QComboBox *combo : {fRcCombo, fCoaCombo, fSchemeCombo, fTypeCombo})
    combo->setCurrentIndex(-1);
  fTypeCombo->setEditText(QString());
  fGlobalCodeEdit->clear();
}

TNewDesigneeValues TVantoNewDesigneeForm::Values() const
{
  TNewDesigneeValues values;
  values.ContactID = fContactID;
  values.RcCode = Key(fRcCombo).toString();
  values.DefaultDonationCoaCode = Key(fCoaCombo).toString();
  values.AssessmentSchemeID = Key(fSchemeCombo).toInt();
  // The typed type is matched to an item without regard to case (MatchFixedString). For example,
  // if the list holds "Staff", typing "staff" gives Staff's item data, while text not in the list
  // gives 0.
  const int typeIndex = fTypeCombo->findText(fTypeCombo->currentText(), Qt::MatchFixedString);
  values.DesigneeTypeID = typeIndex < 0 ? 0 : fTypeCombo->itemData(typeIndex).toInt();
  values.GlobalDesigneeCode = fGlobalCodeEdit->text();
  return values;
}

bool TVantoNewDesigneeForm::TypeIsValid() const
{
  // Empty text counts as valid, so the type may be left out. Text that matches no item disables
  // both OK buttons.
  return fTypeCombo->currentText().isEmpty() || fTypeCombo->findText(fTypeCombo->currentText(), Qt::MatchFixedString) >= 0;
}

void TVantoNewDesigneeForm::UpdateButtons()
{
  const bool ready = VantoNewDesignee::IsComplete(Values()) && TypeIsValid();
  fOKBtn->setEnabled(ready);
  fOKAndNewBtn->setEnabled(ready);
}

void TVantoNewDesigneeForm::Save()
{
  // Save refuses with EKivAbort while OK is disabled, so values that UpdateButtons rejected are
  // never inserted.
  if (!fOKBtn->isEnabled())
    throw EKivAbort();
  VantoNewDesignee::Insert(*fConnection, Values());
}

void TVantoNewDesigneeForm::OKAndNew()
{
  // If Save throws, the dialog is not cleared and keeps what was typed.
  Save();
  Clear();
  UpdateButtons();
  // If the picker is cancelled after a designee was inserted, the dialog still closes with mrOk.
  if (!Start(0)) {
    SetModalResult(mrOk);
    close();
  }
}

// Registers the form for translation with an instance that has no connection or picker.
KIV_TRANSLATABLE_FORM(TVantoNewDesigneeForm, [] { return new TVantoNewDesigneeForm(nullptr, nullptr); })
