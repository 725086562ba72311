/*
 * Builds the New Country dialog: eight editors, some prefilled from the row the new country starts
 * from, and a label naming that row. Row merges the editor values into a copy of that row, so
 * every field the form does not show, the formats included, comes from it. OK hands that row to
 * VantoCountryEdits::AddCountry and sets mrOk only afterwards. AddCountryDialog reports the new
 * CountryID.
 */
#include "Contact/Widgets/VantoNewCountryFrm.h"

#include "Contact/VantoCountryTable.h"
#include "KivTranslate/Widgets/KivFormClasses.h"

#include "Contact/VantoCountryEdits.h"
#include "KivVCL/KivFormat.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivButtonRow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace {

QLineEdit *NamedEdit(const char *name, const QString &text, int maxLength)
{
  auto *edit = new QLineEdit(text);
  edit->setObjectName(QLatin1String(name));
  // MaxLength caps what can be typed: 3 for Code and AOA, 2 for Alpha2, 50 for the names and 15
  // for the and word.
  edit->setMaxLength(maxLength);
  return edit;
}

QSpinBox *NamedSpin(const char *name, int value)
{
  auto *spin = new QSpinBox;
  spin->setObjectName(QLatin1String(name));
  // Any non-negative int may be entered; negative IDs and phone codes cannot.
  spin->setRange(0, std::numeric_limits<int>::max());
  spin->setValue(value);
  return spin;
}

} // namespace

// The ID starts one above the base row's (based on 44 it shows 45). Code, Alpha2, Name and AltName
// start empty, while AOA, phone code and and word are copied from the base row.
TVantoNewCountryForm::TVantoNewCountryForm(TVantoCountryTable &table, const TGCMCountryRow &basedOn, QWidget *parent)
    : TKivTranslatableForm(parent, Qt::Dialog), fTable(table), fBasedOn(basedOn),
      fIDEdit(NamedSpin("IDEdit", basedOn.CountryID + 1)), fCodeEdit(NamedEdit("CodeEdit", QString(), 3)),
      fAlpha2Edit(NamedEdit("Alpha2Edit", QString(), 2)), fAOAEdit(NamedEdit("AOAEdit", basedOn.AOA, 3)),
      fNameEdit(NamedEdit("NameEdit", QString(), 50)), fAltNameEdit(NamedEdit("AltNameEdit", QString(), 50)),
      fPhoneCodeEdit(NamedSpin("PhoneCodeEdit", basedOn.PhoneCountryCode)),
      fAndWordEdit(NamedEdit("AndWordEdit", basedOn.AndWord, 15)), fBasedOnLabel(new QLabel),
      fOKBtn(new QPushButton(tr("OK"))), fCancelBtn(new QPushButton(tr("Cancel")))
{
  setObjectName(QStringLiteral("VantoNewCountryForm"));
  setWindowTitle(tr("New Country"));
  KivTranslatableProps = {QStringLiteral("Caption"), QStringLiteral("OKBtn.Caption"), QStringLiteral("CancelBtn.Caption")};
  fBasedOnLabel->setObjectName(QStringLiteral("BasedOnLabel"));
  fBasedOnLabel->setText(KivFormat(tr("Formats based on: %s"), {basedOn.Description}));

  auto *fields = new QFormLayout;
  fields->addRow(tr("Country ID"), fIDEdit);
  fields->addRow(tr("Code"), fCodeEdit);
  fields->addRow(tr("ISO 3166 Alpha-2 Code"), fAlpha2Edit);
  fields->addRow(tr("AOA"), fAOAEdit);
  fields->addRow(tr("Name"), fNameEdit);
  fields->addRow(tr("Alternative Name"), fAltNameEdit);
  fields->addRow(tr("Phone Country Code"), fPhoneCodeEdit);
  fields->addRow(tr("And Word"), fAndWordEdit);
  fOKBtn->setObjectName(QStringLiteral("OKBtn"));
  fOKBtn->setDefault(true);
  fCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  QHBoxLayout *buttons = KivButtonRow({fOKBtn, fCancelBtn});
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(fBasedOnLabel);
  layout->addLayout(buttons);

  KivConnect(fOKBtn, &QPushButton::clicked, this, &TVantoNewCountryForm::OKBtnClick);
  KivConnect(fCancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

TGCMCountryRow TVantoNewCountryForm::Row() const
{
  // Starting from the whole base row keeps its format texts and any other field not on the form.
  TGCMCountryRow row = fBasedOn;
  row.CountryID = fIDEdit->value();
  row.Code = fCodeEdit->text();
  row.ISO3166Alpha2Code = fAlpha2Edit->text();
  row.AOA = fAOAEdit->text();
  row.Description = fNameEdit->text();
  row.AltName = fAltNameEdit->text();
  row.PhoneCountryCode = fPhoneCodeEdit->value();
  row.AndWord = fAndWordEdit->text();
  return row;
}

void TVantoNewCountryForm::OKBtnClick()
{
  // A refused country leaves the dialog open.
  VantoCountryEdits::AddCountry(fTable, Row());
  // Reached only when AddCountry returns; if it throws, mrOk is never set.
  SetModalResult(mrOk);
}

int AddCountryDialog(TVantoCountryTable &table, const TGCMCountryRow &basedOn, QWidget *parent)
{
  TVantoNewCountryForm form(table, basedOn, parent);
  // Row is read again from the closed form's editors, which still hold what was added; 0 means
  // cancelled.
  return form.ShowModal() == mrOk ? form.Row().CountryID : 0;
}

KIV_TRANSLATABLE_FORM(TVantoNewCountryForm, [] {
  // The factory's form needs a table reference that outlives it, so it uses a function-local
  // static table.
  static TVantoCountryTable table;
  return new TVantoNewCountryForm(table, TGCMCountryRow());
})
