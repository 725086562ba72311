/*
 * Shows a modal prompt with a title and a prompt built from the typed name, above a drop-down of
 * candidate countries whose item data is each CountryID. Execute builds the form on the stack and
 * runs it modally. Only when it closes with OK does Execute copy the chosen CountryID out through
 * its reference argument.
 */
#include "Contact/Widgets/VantoFindCountryFrm.h"

#include "KivVCL/KivFormat.h"
#include "KivTranslate/Widgets/KivFormClasses.h"
#include "KivVCL/KivConnect.h"
#include "KivVCL/Widgets/KivButtonRow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TVantoFindCountryForm::TVantoFindCountryForm(const QString &typedName, const QList<KivGCMCountryLookup::TCountryPickEntry> &choices,
                                             int preselected, QWidget *parent)
    : TKivTranslatableForm(parent, Qt::Dialog), fPromptLabel(new QLabel), fCountryCombo(new QComboBox),
      fOKBtn(new QPushButton(tr("OK"))), fCancelBtn(new QPushButton(tr("Cancel")))
{
  setObjectName(QStringLiteral("VantoFindCountryForm"));
  setWindowTitle(KivFormat(tr("Find %s"), {typedName}));
  fPromptLabel->setObjectName(QStringLiteral("PromptLabel"));
  fPromptLabel->setText(KivFormat(tr("Find %s in the list."), {typedName}));
  fCountryCombo->setObjectName(QStringLiteral("CountryCombo"));
  for (const KivGCMCountryLookup::TCountryPickEntry &choice : choices)
    fCountryCombo->addItem(choice.name, choice.countryID);
  // Preselected is an index into Choices, not a CountryID; -1 leaves no entry chosen, as the
  // registered factory does.
  fCountryCombo->setCurrentIndex(preselected);
  fOKBtn->setObjectName(QStringLiteral("OKBtn"));
  fOKBtn->setDefault(true);
  fCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  KivTranslatableProps = {QStringLiteral("OKBtn.Caption"), QStringLiteral("CancelBtn.Caption")};

  QHBoxLayout *buttons = KivButtonRow({fOKBtn, fCancelBtn});
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(fPromptLabel);
  layout->addWidget(fCountryCombo);
  layout->addLayout(buttons);

  // With no entry chosen (currentIndex -1), OK sets mrNone rather than mrOk, so Execute cannot
  // report a pick without a country.
  KivConnect(fOKBtn, &QPushButton::clicked, this, [this] { SetModalResult(fCountryCombo->currentIndex() >= 0 ? mrOk : mrNone); });
  KivConnect(fCancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Reads the item data stored by addItem; with no current entry the QVariant is invalid and toInt
// gives 0.
int TVantoFindCountryForm::CountryID() const { return fCountryCombo->currentData().toInt(); }

bool TVantoFindCountryPrompt::Execute(const QString &typedName, const QList<KivGCMCountryLookup::TCountryPickEntry> &choices,
                                      int preselected, int &countryID)
{
  TVantoFindCountryForm form(typedName, choices, preselected);
  // CountryID is written only after an OK close; on cancel the caller's variable keeps its value.
  if (form.ShowModal() != mrOk)
    return false;
  countryID = form.CountryID();
  return true;
}

KIV_TRANSLATABLE_FORM(TVantoFindCountryForm, [] { return new TVantoFindCountryForm(QString(), {}, -1); })
